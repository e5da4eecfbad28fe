#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class SdlEventTranslatorTest : public test::EngineTest {
 protected:
  SdlEventTranslator translator_{engine().input(), engine().app()};

  void Send(SDL_Event e) { translator_.Translate(e); }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    Send(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
    }
    Send(e);
  }
};

TEST_F(SdlEventTranslatorTest, TouchesArriveInPixelsFromTheBottomWithSmallFingerNumbers) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 540));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(640, 0));
  // The first finger lifts; a new one takes the lowest free number.
  Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
  Step();
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 360));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventTranslatorTest, TheMouseCountsInDrawablePixelsAndTouchMadeMouseIsIgnored) {
  translator_.SetPixelsPerPoint({2.0f, 2.0f});  // a high-density screen of 640 x 360 points
  Mouse(SDL_MOUSEMOTION, 100, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 10);
  Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID);
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec3(200, 700, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollAxis), -0.2f);
}

TEST_F(SdlEventTranslatorTest, KeysTextEditingKeysResizeAndQuit) {
  Key(SDL_KEYDOWN, SDLK_a);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "aä");
  Send(text);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);  // held: repeats type again
  Key(SDL_KEYDOWN, SDLK_KP_ENTER);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(Input::inputString(), "aä\b\b\n");
  Key(SDL_KEYUP, SDLK_a);
  Key(SDL_KEYDOWN, SDLK_AC_BACK);  // a phone's back key
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  translator_.SetPixelsPerPoint({2.0f, 2.0f});
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 540;
  resize.window.data2 = 960;
  Send(resize);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SdlEventTranslatorTest, AnInputMethodsCompositionShowsUntilItsTextIsCommitted) {
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::strcpy(edit.edit.text, "にほ");
  Send(edit);
  Step();
  EXPECT_EQ(Input::compositionString(), "にほ");
  EXPECT_EQ(Input::inputString(), "");
  Step();
  EXPECT_EQ(Input::compositionString(), "にほ") << "it lasts until the input method changes it";
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "日本");
  Send(text);
  Step();
  EXPECT_EQ(Input::compositionString(), "");
  EXPECT_EQ(Input::inputString(), "日本");
}

// The clipboard lives in SDL's video subsystem; its dummy driver keeps one of its own.
TEST_F(SdlEventTranslatorTest, CtrlVTypesTheClipboardsTextOnOneLine) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText("Hill\ntop\t2"), 0);
  Key(SDL_KEYDOWN, SDLK_v);
  Key(SDL_KEYUP, SDLK_v);
  Step();
  EXPECT_EQ(Input::inputString(), "") << "V alone";
  Key(SDL_KEYDOWN, SDLK_v, 0, KMOD_LCTRL);
  Step();
  EXPECT_EQ(Input::inputString(), "Hill top 2");
  SDL_VideoQuit();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  Key(SDL_KEYDOWN, SDLK_v, 0, KMOD_RCTRL);
  Step();
  EXPECT_EQ(Input::inputString(), "") << "no clipboard, nothing typed";
}

}  // namespace
}  // namespace lm
