#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/AnimatorState.h"
#include "engine/render/SpriteRenderer.h"

namespace lm {

struct AnimatorTransition;

// A small state machine of sprite animations. Game code sets bool parameters (by name or by
// the hash of the name) and plays states by name; after the frame's updates the animator
// advances the current state on frame time, follows the first transition whose conditions
// hold, and shows the current frame on its sprite renderer and the state's scale, if it has one,
// on its object. While no camera may see the sprite renderer, its frames wait: the renderer
// gets the current one just before it is drawn again.
class Animator : public Component, public DrawPreparer {
  LM_COMPONENT(Animator, Component)

 public:
  // The id of a parameter or state name, the same on every run.
  static int StringToHash(std::string_view name);

  // Where the frames go; none: the sprite renderer on this object.
  Ref<SpriteRenderer> spriteRenderer;

  // The first state added is the one the animator starts in.
  void AddState(AnimatorState state);
  void AddTransition(const AnimatorTransition& transition);
  // While the named state runs, the animator's object is scaled from `from` to `to` over the
  // state's length (a box that grows open and shrinks away); other states leave the scale alone.
  void AddScaleChange(std::string_view stateName, const glm::vec3& from, const glm::vec3& to);

  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;  // false until set
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  // Switches to the state and starts it from its beginning (also when it is the current one).
  void Play(int stateHash);
  void Play(std::string_view stateName);

  // The current state: none ("", 0) before a state is added.
  const std::string& currentStateName() const;
  int currentStateHash() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  // Time in the current state over its length: 1 and more once its time is over (a looping
  // state counts its rounds).
  float normalizedTime() const;

  void PrepareDraw(Renderer& renderer) override;
  void PreparationDropped() override;

 protected:
  void LateUpdate() override;

 private:
  struct Transition {
    bool fromAny;
    int from;
    int to;
    std::vector<std::pair<int, bool>> conditions;
  };
  struct ScaleChange {
    int state;
    glm::vec3 from;
    glm::vec3 to;
  };
  static constexpr size_t kNoState = static_cast<size_t>(-1);

  size_t IndexOf(int stateHash) const;
  void Enter(size_t index);
  // Learns whether the current state is steady (see steady_).
  void Settle();
  void FollowTransitions();
  // An asleep animator looks at its target again once in so many frames.
  static constexpr uint32_t kRecheckAsleep = 16;

  SpriteRenderer* Target();
  const std::shared_ptr<Sprite>& FrameAt(size_t stateIndex, float time) const;
  // Shows the current frame now, or just before the target is drawn while no camera may see it
  // (the animator is asleep then).
  void ShowFrame();
  void ApplyScale();

  std::vector<AnimatorState> states_;
  std::vector<int> stateHashes_;
  std::vector<Transition> transitions_;
  std::vector<std::pair<int, bool>> parameters_;
  std::vector<ScaleChange> scaleChanges_;
  size_t current_ = kNoState;
  float time_ = 0.0f;
  // The current state shows frames and neither ends into another, scales the object nor may
  // follow a transition: asleep, nothing but its time changes.
  bool steady_ = false;
  Ref<SpriteRenderer> own_;  // the sprite renderer on this object, once looked up
  // The frame due on the target: the last state with frames and its time then.
  size_t shownState_ = kNoState;
  float shownTime_ = 0.0f;
  // Whether the frames wait for the target's drawing; a copy starts awake, as its target has
  // no preparer yet.
  struct Sleep {
    bool on = false;
    uint32_t frames = 0;
    Sleep() = default;
    Sleep(const Sleep&) {}
    Sleep& operator=(const Sleep&) { return *this; }
  };
  Sleep asleep_;
};

}  // namespace lm
