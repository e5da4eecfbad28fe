#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "play/Character.h"
#include "play/CharacterSounds.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Holds the jump button for the character every frame before it moves; it goes with it.
class JumpPad : public Component {
  LM_COMPONENT(JumpPad, Component)

 public:
  Ref<Character> character;
  bool jump = false;

 protected:
  void Update() override { character->OnJumpInput(jump); }
};

// Each frame notes which sounds started (or started again) since the frame before.
struct Ears {
  struct Heard {
    bool playing = false;
    float time = 0.0f;
    int starts = 0;
  };
  std::map<std::string, Ref<KTRAudioTransmitter>> emitters;
  std::map<std::string, Heard> heard;

  void Listen() {
    for (auto& [name, e] : emitters) {
      if (!e) continue;  // gone with its character
      Heard& h = heard[name];
      const AudioSource& s = *e->audioTrack;
      if (s.isPlaying() && (!h.playing || s.time() <= h.time)) ++h.starts;
      h.playing = s.isPlaying();
      h.time = s.time();
    }
  }
  int Starts(const std::string& name) { return heard[name].starts; }
  bool Playing(const std::string& name) { return emitters.at(name)->getIsPlaying(); }
  // The names of the sounds started, each as often as it started.
  std::vector<std::string> All() {
    std::vector<std::string> out;
    for (auto& [name, h] : heard)
      out.insert(out.end(), static_cast<size_t>(h.starts), name);
    return out;
  }
};

class CharacterSoundsTest : public test::EngineTest {
 protected:
  CharacterSoundsTest() {
    Global::KTRPersistentDataPath = dataDir().string();
    settings = CreateGameObject("settings")->AddComponent<KTRGameSettings>();
    settings->volumeSFX = 0.8f;
    Global::gameSettings = settings;
  }

  void Ground(glm::vec2 center, glm::vec2 size) { test::TaggedBox("Ground", center, size); }

  KTRAudioTransmitter* Emitter(Transform& parent, const char* name, bool loop = false) {
    GameObject* o = CreateGameObject(name, &parent);
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create(name, 1, 8000, std::vector<float>(80000, 0.1f)));
    auto* e = o->AddComponent<KTRAudioTransmitter>();
    e->audioTrack = source;
    e->isLoop = loop;
    source->loop = loop;
    ears.emitters[name] = e;
    return e;
  }

  // A moving character with its feet at `start`, heard by the sounds under test.
  void Spawn(glm::vec3 start) {
    SpawnBatch batch;
    GameObject* root = CreateGameObject("character");
    root->transform().SetPosition(start);
    pad = root->AddComponent<JumpPad>();  // before the character, so that it moves with it
    hero = root->AddComponent<Character>();
    hero->moveSRT = &root->transform();
    pad->character = hero;
    sounds = root->AddComponent<CharacterSounds>();
    sounds->character = hero;
    Transform& at = root->transform();
    sounds->audioJump = Emitter(at, "jump");
    sounds->audioLand = Emitter(at, "land");
    sounds->audioSlide = Emitter(at, "slide", true);
    sounds->audioFall = Emitter(at, "fall");
    sounds->audioRespawn = Emitter(at, "respawn");
    hero->SetMovementActiveState(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      ears.Listen();
    }
  }
  // Steps until the sound has started, at most `limit` frames; false if it never did.
  bool Until(const std::string& name, int limit = 600) {
    const int before = ears.Starts(name);
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (ears.Starts(name) > before) return true;
    }
    return false;
  }

  KTRGameSettings* settings;
  Character* hero = nullptr;
  JumpPad* pad = nullptr;
  CharacterSounds* sounds = nullptr;
  Ears ears;
};

TEST_F(CharacterSoundsTest, AHeldJumpPlaysOneJumpAndItsLandingOneLanding) {
  Ground({0.0f, -0.5f}, {40.0f, 1.0f});
  Spawn({0.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_TRUE(ears.All().empty()) << "standing at the start is silent";
  pad->jump = true;
  Frames(20);  // held: the jump grows, and is still one jump
  pad->jump = false;
  ASSERT_TRUE(Until("land"));
  Frames(30);
  EXPECT_EQ(ears.All(), (std::vector<std::string>{"jump", "land"}));

  pad->jump = true;  // a fresh press jumps again
  Frames(1);
  EXPECT_EQ(ears.Starts("jump"), 2);
}

TEST_F(CharacterSoundsTest, LandingsGrowLouderWithTheFallSpeedUpToTheSoundEffectVolume) {
  // Drops from these heights, each onto its own ground.
  const float heights[] = {0.3f, 2.0f, 6.0f, 40.0f};
  std::vector<float> volumes;
  for (size_t i = 0; i < std::size(heights); ++i) {
    const float x = 100.0f * static_cast<float>(i);
    Ground({x, -0.5f}, {4.0f, 1.0f});
    ears = {};
    Spawn({x, heights[i], 0.0f});
    ASSERT_TRUE(Until("land")) << "from " << heights[i];
    volumes.push_back(sounds->audioLand->audioTrack->volume);
    Destroy(&hero->gameObject());
    Frames(1);
  }
  for (size_t i = 1; i < volumes.size(); ++i)
    EXPECT_GT(volumes[i], volumes[i - 1]) << "from " << heights[i];
  EXPECT_GT(volumes.front(), 0.0f);
  EXPECT_FLOAT_EQ(volumes.back(), 0.8f) << "the fastest fall plays at the full volume";
}

TEST_F(CharacterSoundsTest, AStepOffALowLedgeLandsSilently) {
  Ground({0.0f, -0.5f}, {4.0f, 1.0f});
  Spawn({0.0f, 0.02f, 0.0f});
  Frames(30);
  EXPECT_TRUE(hero->GetIsOnGround());
  EXPECT_EQ(ears.Starts("land"), 0);
}

// Each way a slide down a wall ends stops its loop at once.
TEST_F(CharacterSoundsTest, TheSlideLoopsWhileTheCharacterSlidesAndStopsWhenTheSlideEnds) {
  enum class End { Landing, WallJump, Stopped };
  for (const End end : {End::Landing, End::WallJump, End::Stopped}) {
    SCOPED_TRACE(static_cast<int>(end));
    const float x = 100.0f * static_cast<float>(end);
    Ground({x + 1.0f, 20.0f}, {1.0f, 40.0f});   // a wall touching the body on the right
    Ground({x - 10.0f, -0.5f}, {30.0f, 1.0f});  // the ground at its foot
    ears = {};
    Spawn({x, 8.0f, 0.0f});
    ASSERT_TRUE(Until("slide", 60));
    Frames(40);  // longer than a frame's sound: the loop goes on
    EXPECT_TRUE(ears.Playing("slide"));
    EXPECT_EQ(ears.Starts("slide"), 1);
    switch (end) {
      case End::Landing:
        for (int i = 0; i < 600 && !hero->GetIsOnGround(); ++i)
          Frames(1);
        break;
      case End::WallJump:
        pad->jump = true;
        Frames(1);
        ASSERT_FALSE(hero->GetIsOnWall());
        break;
      case End::Stopped:
        hero->SetMovementActiveState(false);
        break;
    }
    Frames(1);
    EXPECT_FALSE(ears.Playing("slide"));
    Destroy(&hero->gameObject());
    Frames(1);
  }
}

// The level manager puts a fallen character back at the start, perhaps after holding it still
// for the fall's own effects.
TEST_F(CharacterSoundsTest, AFallWhistlesOnceAndTheReturnToTheStartChimesOnce) {
  for (const bool heldStill : {false, true}) {
    SCOPED_TRACE(heldStill ? "held still before the return" : "put back at once");
    const float x = 100.0f * static_cast<float>(heldStill);
    Ground({x, -0.5f}, {2.0f, 1.0f});
    ears = {};
    Spawn({x + 5.0f, 0.0f, 0.0f});  // beside the ground, over nothing
    sounds->fallLine = -5.0f;
    ASSERT_TRUE(Until("fall", 120));
    EXPECT_LT(hero->transform().position().y, -5.0f);
    Frames(20);
    EXPECT_EQ(ears.Starts("fall"), 1);
    if (heldStill) {
      hero->SetMovementActiveState(false);
      Frames(5);
    }
    hero->PlaceAt({x, 0.0f, 0.0f});
    Frames(1);
    if (heldStill) hero->SetMovementActiveState(true);
    Frames(30);
    EXPECT_EQ(ears.All(), (std::vector<std::string>{"fall", "respawn"}))
        << "no landing at the start";
    Destroy(&hero->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace lm
