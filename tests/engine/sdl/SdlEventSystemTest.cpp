#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/sdl/SdlPlatform.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// A headless run's back end, as the game sets it up: SDL's event queue read by the engine's
// event system each frame.
class SdlEventSystemTest : public test::EngineTest {
 protected:
  SdlEventSystemTest() { platform_.Attach(engine(), {1280, 720}, "test"); }
  ~SdlEventSystemTest() override {
    // The engine's systems go while SDL is still up.
    driver_.reset();
    engine_.reset();
  }

  SdlPlatform platform_{SdlPlatform::Mode::Headless};
};

// A finger of a touchscreen: its device, its id there and the fraction of the screen's width
// it stays at, so that a touch tells which finger it is.
struct DeviceFinger {
  SDL_TouchID device;
  SDL_FingerID id;
  float x;
};

const std::map<char, DeviceFinger> kFingers = {
    {'a', {3, 9001, 0.1f}},
    {'b', {3, 42, 0.2f}},
    {'c', {3, 7, 0.3f}},
    {'d', {3, 1234567, 0.4f}},
    {'e', {3, 5, 0.5f}},
    // Another device whose finger ids start over.
    {'f', {8, 42, 0.6f}},
};

// One frame's events: "+a" puts finger a down, "~a" moves it, "-a" lifts it.
void PushEvents(const std::vector<std::string>& events, int frame) {
  for (const std::string& e : events) {
    const DeviceFinger& f = kFingers.at(e[1]);
    SDL_Event event{};
    event.type = e[0] == '+' ? SDL_FINGERDOWN : e[0] == '~' ? SDL_FINGERMOTION : SDL_FINGERUP;
    event.tfinger.touchId = f.device;
    event.tfinger.fingerId = f.id;
    event.tfinger.x = f.x;
    event.tfinger.y = 0.05f * static_cast<float>(frame % 10);  // fingers wander up and down
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
}

// The touches the game sees, in its order: "a0+" is finger a as number 0, just down; "=" is
// held still, "~" moved, "-" lifted.
std::string Seen() {
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    char name = '?';
    for (const auto& [n, f] : kFingers) {
      if (std::abs(t.position.x - f.x * 1280.0f) < 0.5f) name = n;
    }
    const char phase = t.phase == TouchPhase::Began      ? '+'
                       : t.phase == TouchPhase::Moved    ? '~'
                       : t.phase == TouchPhase::Ended    ? '-'
                       : t.phase == TouchPhase::Canceled ? 'x'
                                                         : '=';
    out += (out.empty() ? "" : " ") + std::string(1, name) + std::to_string(t.fingerId) + phase;
  }
  return out;
}

TEST_F(SdlEventSystemTest, FingersKeepTheirNumbersFromDownToUpWhateverFrameTheyLandIn) {
  struct Frame {
    std::vector<std::string> events;
    std::string seen;
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const std::vector<Case> cases = {
      {"two fingers a frame apart, the first lifted first",
       {{{"+a"}, "a0+"},
        {{"+b"}, "a0= b1+"},
        {{"~b"}, "a0= b1~"},
        {{"-a"}, "a0- b1="},
        {{}, "b1="},
        {{"-b"}, "b1-"},
        {{}, ""}}},
      {"two fingers, the second lifted first while the first moves",
       {{{"+a"}, "a0+"},
        {{}, "a0="},
        {{"+b"}, "a0= b1+"},
        {{"-b", "~a"}, "a0~ b1-"},
        {{"~a"}, "a0~"},
        {{"-a"}, "a0-"}}},
      {"three fingers, lifted middle, last, first; new ones take the lowest free number",
       {{{"+a"}, "a0+"},
        {{"+b"}, "a0= b1+"},
        {{"+c"}, "a0= b1= c2+"},
        {{"-b"}, "a0= b1- c2="},
        {{"+d"}, "a0= c2= d1+"},
        {{"-c", "~a"}, "a0~ c2- d1="},
        {{"-a"}, "a0- d1="},
        {{"+e"}, "d1= e0+"},
        {{"+c"}, "d1= e0= c2+"},
        {{"-d", "-e", "-c"}, "d1- e0- c2-"}}},
      {"fingers landing in one batch, and two devices with the same finger id",
       {{{"+b", "+f"}, "b0+ f1+"},
        {{"-b"}, "b0- f1="},
        {{"+a"}, "f1= a0+"},
        {{"-a", "-f"}, "f1- a0-"}}},
      {"a finger that never went down (its press went elsewhere) takes no number",
       {{{"~c"}, ""},
        {{"+a"}, "a0+"},
        {{"-c"}, "a0="},
        {{"+b"}, "a0= b1+"},
        {{"-a", "-b"}, "a0- b1-"}}},
  };
  for (const Case& c : cases) {
    int frame = 0;
    for (const Frame& f : c.frames) {
      PushEvents(f.events, ++frame);
      Step();
      EXPECT_EQ(Seen(), f.seen) << c.name << ", frame " << frame;
    }
    Step();
    ASSERT_EQ(Input::touchCount(), 0) << c.name << ": every finger is up";
  }
}

// Records the touches the game saw each frame, as Seen() shows them.
class TouchRecorder : public Component {
  LM_COMPONENT(TouchRecorder, Component)

 public:
  std::map<int, std::vector<Touch>> frames;

 protected:
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i)
      frames[Time::frameCount()].push_back(Input::GetTouch(i));
  }
};

TEST_F(SdlEventSystemTest, AScriptsFingersArriveAsTouchesInTheFrameOfTheirCommand) {
  auto* recorder = CreateGameObject("rec")->AddComponent<TouchRecorder>();
  ScriptRunner& runner = engine().AddSystem<ScriptRunner>(
      Script::Parse("finger 7 down 128 36\n"       // frame 1
                    "frames 1\n"                   //
                    "finger 3 down 640 360\n"      // frame 2
                    "finger 7 move 256 72\n"       //
                    "frames 1\n"                   //
                    "finger 7 up\n"                // frame 3: lifts where it last was
                    "frames 1\n"                   //
                    "finger 0 down 1280 720\n"     // frame 4: the lowest free number again
                    "frames 1\n"                   //
                    "finger 3 up\nfinger 0 up\n",  // frame 5
                    "fingers.txt"));
  driver().StepUntil([&] { return runner.finished(); }, 20);
  Step();
  ASSERT_FALSE(runner.failed()) << runner.error();
  const auto at = [&](int frame, size_t i) {
    const auto& touches = recorder->frames.at(frame);
    if (i >= touches.size()) throw std::out_of_range("no such touch");
    return touches[i];
  };
  struct Expected {
    int frame;
    size_t index;
    int number;
    glm::vec2 position;  // pixels from the lower-left corner
    TouchPhase phase;
  };
  for (const Expected& e : {Expected{1, 0, 0, {128, 684}, TouchPhase::Began},
                            {2, 0, 0, {256, 648}, TouchPhase::Moved},
                            {2, 1, 1, {640, 360}, TouchPhase::Began},
                            {3, 0, 0, {256, 648}, TouchPhase::Ended},
                            {3, 1, 1, {640, 360}, TouchPhase::Stationary},
                            {4, 0, 1, {640, 360}, TouchPhase::Stationary},
                            {4, 1, 0, {1280, 0}, TouchPhase::Began},
                            {5, 0, 1, {640, 360}, TouchPhase::Ended},
                            {5, 1, 0, {1280, 0}, TouchPhase::Ended}}) {
    const Touch t = at(e.frame, e.index);
    EXPECT_EQ(t.fingerId, e.number) << "frame " << e.frame << ", touch " << e.index;
    EXPECT_NEAR(t.position.x, e.position.x, 0.01f) << "frame " << e.frame;
    EXPECT_NEAR(t.position.y, e.position.y, 0.01f) << "frame " << e.frame;
    EXPECT_EQ(t.phase, e.phase) << "frame " << e.frame << ", touch " << e.index;
  }
  EXPECT_EQ(recorder->frames.at(2).size(), 2u);
  EXPECT_EQ(recorder->frames.count(6), 0u) << "nothing is down after the script";
}

}  // namespace
}  // namespace lm
