#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "framework/effects/KTRAnimWrapMode.h"
#include "framework/services/KTRAudioTransmitter.h"

namespace lm {

class AudioClip;
class GameObject;
struct Sprite;

// Plays a list of images on a sprite renderer at a fixed frame rate (once, looping or back and
// forth), on the fixed step so that its speed does not follow the drawing rate; optionally
// after a delay, with one random sound from a given frame on, and with a notice when a single
// run has ended. A running animation never shows the last image: author it as the closing
// frame of a loop.
class KTRAnimatedSprite : public Component {
  LM_COMPONENT(KTRAnimatedSprite, Component)

 public:
  int frameRate = 30;      // images per second
  int baseFrameRate = 30;  // the configured rate, for callers that change frameRate for a while
  bool deactivateOnAwake = false;
  KTRAnimWrapMode wrapMode = KTRAnimWrapMode::once;
  int playDirection = 1;  // +1 forwards, -1 backwards; only ping-pong turns it
  Ref<SpriteRenderer> srSprite;
  std::vector<std::shared_ptr<Sprite>> animImages;
  bool isPlaying = false;
  bool isPaused = false;  // held by the scene pause
  int activeFrame = 0;
  float timeSinceLastFrame = 0.0f;  // may go below 0 when a step count was rounded up
  // Authoring: SortImagesByName orders animImages by the numbers after baseName in their names.
  bool sortByName = false;
  std::string baseName;
  bool playOnAwake = false;
  bool hideOnStop = true;
  bool onEndCallback = false;     // send "OnAnimationEnded" when a single run ends
  Ref<GameObject> callbackOnObj;  // its receiver; the own object when none
  std::vector<std::shared_ptr<AudioClip>> sfxClips;
  int sfxPlayFrame = 0;  // the sound is due from this frame on
  Ref<KTRAudioTransmitter> audioEffect;
  bool sfxClipPlayed = false;  // in the current pass

  static void DeclareMessages(MessageTable::Builder<KTRAnimatedSprite>& m) {
    m.Add("OnScenePause", &KTRAnimatedSprite::OnScenePause);
  }

  void Play(int startFrame) { Play(startFrame, 0.0f); }
  // Starts at `startFrame` (kept within the images) after `timeOffset` seconds of game time; on
  // an inactive object it does nothing.
  void Play(int startFrame, float timeOffset);
  void Stop();
  // Makes `frameIndex` current when there is such an image, then shows the current one.
  void setFrame(int frameIndex);
  void setFrameRate(int newFrameRate, bool updateBaseFrameRate);
  void setWrapMode(KTRAnimWrapMode useMode) { wrapMode = useMode; }
  bool getIsPlaying() const { return isPlaying; }
  int getFrame() const { return activeFrame; }
  int getFrameCount() const { return static_cast<int>(animImages.size()); }
  void OnScenePause(bool state) { isPaused = state; }

  // The authoring step, for templates while they are built: when sortByName is set, puts at
  // each index i the first image whose name, with its leading characters that occur in baseName
  // taken off, reads as the number i. An index that no image names keeps its image.
  void SortImagesByName();

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  Routine PlayOffset(float timeOffset);
  void Wrap();
  void ShowFrame();
  void CheckSound();
  void SendEnded();
};

}  // namespace lm
