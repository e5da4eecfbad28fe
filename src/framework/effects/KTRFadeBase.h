#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Color.h"

namespace lm {

// The fading of opacity through a scripted list of steps (+1 in towards alphaMax, -1 out
// towards alphaMin), optionally looping or holding after each step, shared by the fade of a
// material colour and the fade of a sprite's tint. Only alpha changes; every step and the
// whole sequence always end, whatever the set-up.
class KTRFadeBase : public Component {
  LM_ABSTRACT_COMPONENT(KTRFadeBase, Component)

 public:
  float fadeTimePerDirection = 1.0f;  // seconds for a full 0-to-1 change of alpha
  std::vector<int> fadeDirections;
  int directionIndex = 0;
  bool autoAdvance = true;  // false: hold after each finished step until resumed
  Color startColor{1.0f, 1.0f, 1.0f, 0.0f};
  int alphaMin = 0;    // of 255
  int alphaMax = 255;  // of 255
  bool isLoop = false;
  bool hideOnStop = false;
  bool playOnAwake = false;
  bool isPlaying = false;
  bool fadePaused = false;  // held by Pause() or by a finished step without auto advance
  bool isPaused = false;    // held by the scene pause

  static void DeclareMessages(MessageTable::Builder<KTRFadeBase>& m) {
    m.Add("OnScenePause", &KTRFadeBase::OnScenePause);
  }

  // From the first step and the start colour, with the renderer on.
  void Play();
  // Goes on from the current step and colour, with the renderer on.
  void PlayFromCurrentState();
  void Stop();
  void Pause() { fadePaused = true; }
  void Resume() { fadePaused = false; }
  // The first step and the start colour, with the renderer on; playing or not stays.
  void reset();
  bool getIsPlaying() const { return isPlaying; }
  virtual Color getCurrentColor() const = 0;
  virtual void setCurrentColor(const Color& useColor) = 0;
  void setStartColor(const Color& useColor) { startColor = useColor; }
  void setAlphaMax(int useVal) { alphaMax = useVal; }
  // The step `useIndex` when there is one, else the first.
  void setDirectionIndex(int useIndex);
  // Moves the step on (or back); a step outside the list becomes the first.
  void incrementDirectionIndex(int incrementCount);
  void OnScenePause(bool state) { isPaused = state; }

 protected:
  KTRFadeBase() = default;
  KTRFadeBase(const KTRFadeBase&) = default;

  // Before the first frame: the target is found, then the fade stops or starts.
  void Start() override;
  void Update() override;

  virtual void FindTarget() = 0;
  virtual void SetRendererOn(bool on) = 0;
  // Seconds of the step for a full 0-to-1 change.
  virtual float StepTime(int index) const;
  // The sequence ran to its end without looping.
  virtual void OnSequenceDone() {}

 private:
  void FinishStep();
};

}  // namespace lm
