#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "levelscene/LevelAssetUI.h"
#include "levelscene/LevelSceneFixture.h"
#include "play/CharacterSounds.h"

namespace lm {
namespace {

using test::LevelOf;

// The level screen's sounds heard after every frame of touches, on a phone.
class LevelSoundsTest : public test::LevelSceneFixture {
 protected:
  // The emitters listened to.
  std::vector<Ref<KTRAudioTransmitter>> emitters;

  void ListenToTheEditor() {
    emitters = {Editor().audioPlace,  Editor().audioMove,  Editor().audioDelete,
                Editor().audioRefuse, History().audioUndo, History().audioRedo,
                History().audioRefuse};
  }

  // The sounds started (or started again) since the last call, by name.
  std::map<std::string, int> Heard() { return std::exchange(starts, {}); }
  bool Started(const std::string& name) const { return starts.count(name) != 0; }

  void Frame() {
    Step();
    for (const Ref<KTRAudioTransmitter>& e : emitters) {
      ASSERT_TRUE(e && e->audioTrack && e->audioTrack->clip());
      const AudioSource& s = *e->audioTrack;
      Last& last = lasts[&s];
      if (s.isPlaying() && (!last.playing || s.time() <= last.time)) ++starts[s.clip()->name()];
      last = {s.isPlaying(), s.time()};
    }
  }
  void Finger(glm::vec2 world, TouchPhase phase) {
    Touch(0, glm::vec2(LevelCamera().WorldToScreenPoint({world, 0.0f})), phase);
    Frame();
  }
  void TapAt(glm::vec2 world) {
    Finger(world, TouchPhase::Began);
    Finger(world, TouchPhase::Ended);
  }
  void Drop(PieceId id, glm::vec2 world) {
    for (LevelAssetUI* entry : FindObjectsOfType<LevelAssetUI>()) {
      if (entry->levelAssetPrefab->assetId == static_cast<int32_t>(id)) entry->OnSelected();
    }
    TapAt(world);
  }
  void Press(const std::string& function) {
    KTRButton3D& b = Button(function);
    b.OnInputDownReceived(true);
    Frame();
    b.OnInputUpReceived(true);
    Frame();
  }

 private:
  struct Last {
    bool playing = false;
    float time = 0.0f;
  };
  std::map<const AudioSource*, Last> lasts;
  std::map<std::string, int> starts;
};

using Sounds = std::map<std::string, int>;

TEST_F(LevelSoundsTest, EachEditPlaysItsSoundOnceAndARefusalItsOwn) {
  // Two starts, as an old file may hold: the first one's delete cannot be undone.
  Open(LevelOf({{PieceId::LevelStart, 0, 0}, {PieceId::LevelStart, 4, 0}}), false);
  ListenToTheEditor();
  Frame();
  Heard();

  TapAt({0, 0});
  TapAt({0, 0});
  EXPECT_EQ(Heard(), (Sounds{{"delete", 1}})) << "a double tap";
  Press("OnBtnUndo");
  EXPECT_EQ(Heard(), (Sounds{{"refuse", 1}})) << "an undo skipped with its reason";
  Drop(PieceId::LevelStart, {-3, 0});
  EXPECT_EQ(Heard(), (Sounds{{"refuse", 1}})) << "a second start";

  Drop(PieceId::Crate, {-6, 0});
  EXPECT_EQ(Heard(), (Sounds{{"place", 1}}));
  Finger({-6, 0}, TouchPhase::Began);
  Finger({-5, 0}, TouchPhase::Moved);
  Finger({-4, 0}, TouchPhase::Moved);
  Finger({-4.2f, 0.1f}, TouchPhase::Moved);  // within the same cell
  Finger({-4, 0}, TouchPhase::Ended);
  EXPECT_EQ(Heard(), (Sounds{{"move", 2}})) << "one for each cell crossed";
  Drop(PieceId::StoneBlock, {-3, 0});
  EXPECT_EQ(Heard(), (Sounds{{"place", 1}}));
  Finger({-4, 0}, TouchPhase::Began);
  Finger({-3, 0}, TouchPhase::Moved);  // the stone's cell: the crate stays
  Finger({-3, 0}, TouchPhase::Ended);
  EXPECT_EQ(Heard(), Sounds{}) << "a drag held back makes no sound";

  Press("OnBtnUndo");
  EXPECT_EQ(Heard(), (Sounds{{"undo", 1}}));
  Press("OnBtnRedo");
  EXPECT_EQ(Heard(), (Sounds{{"redo", 1}}));
  Press("OnBtnRedo");
  EXPECT_EQ(Heard(), Sounds{}) << "nothing to redo";
}

// The character of a played level, run right into the gap of the ground.
TEST_F(LevelSoundsTest, ACharacterThatRunsOffTheGroundWhistlesDownAndChimesBackAtTheStart) {
  Open(test::GapLevel(), true);
  const CharacterSounds* sounds = Hero()->GetComponent<CharacterSounds>();
  ASSERT_NE(sounds, nullptr);
  emitters = {sounds->audioJump, sounds->audioLand, sounds->audioSlide, sounds->audioFall,
              sounds->audioRespawn};
  const glm::vec3 start = Feet();
  Hold(0, *Screen().charInputMoveR);
  for (int i = 0; i < 300 && !Started("fall"); ++i)
    Frame();
  ASSERT_TRUE(Started("fall"));
  Lift(0, *Screen().charInputMoveR);
  for (int i = 0; i < 120; ++i)
    Frame();
  EXPECT_EQ(Feet(), start) << "back at the start";
  const Sounds heard = Heard();
  EXPECT_EQ(heard.count("fall"), 1u);
  EXPECT_EQ(heard.count("respawn"), 1u);
  EXPECT_EQ(heard.count("land"), 0u) << "no landing at the start";
}

}  // namespace
}  // namespace lm
