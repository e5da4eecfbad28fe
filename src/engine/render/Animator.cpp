#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/AnimatorTransition.h"
#include "engine/render/RenderRegistry.h"

namespace lm {

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a.
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddState(AnimatorState state) {
  stateHashes_.push_back(StringToHash(state.name));
  states_.push_back(std::move(state));
  if (current_ == kNoState) Enter(0);
}

void Animator::Settle() {
  const int here = stateHashes_[current_];
  const AnimatorState& state = states_[current_];
  steady_ = !state.frames.empty() && (state.loop || state.next.empty()) && transitions_.empty() &&
            std::none_of(scaleChanges_.begin(), scaleChanges_.end(),
                         [here](const ScaleChange& c) { return c.state == here; });
}

void Animator::AddTransition(const AnimatorTransition& transition) {
  Transition t{
      transition.from.empty(), StringToHash(transition.from), StringToHash(transition.to), {}};
  for (const auto& [name, value] : transition.conditions)
    t.conditions.emplace_back(StringToHash(name), value);
  transitions_.push_back(std::move(t));
  if (current_ != kNoState) Settle();
}

void Animator::AddScaleChange(std::string_view stateName, const glm::vec3& from,
                              const glm::vec3& to) {
  scaleChanges_.push_back({StringToHash(stateName), from, to});
  if (current_ != kNoState) Settle();
}

void Animator::SetBool(int id, bool value) {
  for (auto& [key, v] : parameters_) {
    if (key == id) {
      v = value;
      return;
    }
  }
  parameters_.emplace_back(id, value);
}

bool Animator::GetBool(int id) const {
  for (const auto& [key, v] : parameters_) {
    if (key == id) return v;
  }
  return false;
}

void Animator::Play(int stateHash) {
  const size_t index = IndexOf(stateHash);
  if (index == kNoState) {
    Debug::LogWarning(
        fmt::format("Animator on \"{}\" has no state with hash {}", name(), stateHash));
    return;
  }
  Enter(index);
}

void Animator::Play(std::string_view stateName) {
  const size_t index = IndexOf(StringToHash(stateName));
  if (index == kNoState) {
    Debug::LogWarning(fmt::format("Animator on \"{}\" has no state \"{}\"", name(), stateName));
    return;
  }
  Enter(index);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return current_ == kNoState ? none : states_[current_].name;
}

int Animator::currentStateHash() const {
  return current_ == kNoState ? 0 : stateHashes_[current_];
}

float Animator::normalizedTime() const {
  if (current_ == kNoState) return 0.0f;
  const float length = states_[current_].Length();
  return length > 0.0f ? time_ / length : 1.0f;
}

void Animator::LateUpdate() {
  if (current_ == kNoState) return;
  time_ += Time::deltaTime();
  // Asleep in a state that neither ends, scales nor follows transitions: only its time moves.
  if (asleep_.on && steady_ && ++asleep_.frames % kRecheckAsleep != 0) {
    shownTime_ = time_;
    return;
  }
  // The pose of this moment first: a state that ends now leaves its final scale behind.
  ApplyScale();
  const AnimatorState& state = states_[current_];
  if (!state.loop && !state.next.empty() && time_ >= state.Length()) {
    Play(state.next);
  } else {
    FollowTransitions();
  }
  ShowFrame();
}

size_t Animator::IndexOf(int stateHash) const {
  const auto it = std::find(stateHashes_.begin(), stateHashes_.end(), stateHash);
  return it == stateHashes_.end() ? kNoState : static_cast<size_t>(it - stateHashes_.begin());
}

void Animator::Enter(size_t index) {
  current_ = index;
  time_ = 0.0f;
  Settle();
  ShowFrame();
  ApplyScale();
}

void Animator::FollowTransitions() {
  if (transitions_.empty()) return;
  const int here = stateHashes_[current_];
  for (const Transition& t : transitions_) {
    if ((!t.fromAny && t.from != here) || t.to == here) continue;
    const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                  [this](const auto& c) { return GetBool(c.first) == c.second; });
    if (!hold) continue;
    const size_t index = IndexOf(t.to);
    if (index == kNoState) continue;
    Enter(index);
    return;
  }
}

SpriteRenderer* Animator::Target() {
  if (spriteRenderer) return spriteRenderer.Get();
  if (!own_) own_ = GetComponent<SpriteRenderer>();
  return own_.Get();
}

const std::shared_ptr<Sprite>& Animator::FrameAt(size_t stateIndex, float time) const {
  const AnimatorState& state = states_[stateIndex];
  const float length = state.Length();
  const size_t count = state.frames.size();
  size_t frame = 0;
  if (length > 0.0f) {
    const float t = state.loop ? std::fmod(time, length) : std::min(time, length);
    frame = std::min(static_cast<size_t>(t / length * static_cast<float>(count)), count - 1);
  }
  return state.frames[frame];
}

void Animator::ShowFrame() {
  if (states_[current_].frames.empty()) return;
  shownState_ = current_;
  shownTime_ = time_;
  // Asleep, the target's preparer is this animator, which the target calls when it is drawn; a
  // look now and then finds a target put in place of the old one.
  if (asleep_.on && ++asleep_.frames % kRecheckAsleep != 0) return;
  SpriteRenderer* target = Target();
  asleep_.on = target != nullptr && Engine::HasCurrent() &&
               !Engine::Current().renderRegistry().MayBeSeen(*target);
  if (target == nullptr) return;
  if (asleep_.on) {
    target->PrepareBeforeDraw(*this);
  } else {
    target->sprite = FrameAt(shownState_, shownTime_);
  }
}

void Animator::PrepareDraw(Renderer& renderer) {
  asleep_.on = false;
  if (shownState_ == kNoState) return;
  if (SpriteRenderer* target = Target(); target == &renderer)
    target->sprite = FrameAt(shownState_, shownTime_);
}

void Animator::PreparationDropped() {
  asleep_.on = false;
}

void Animator::ApplyScale() {
  if (scaleChanges_.empty()) return;
  const int here = stateHashes_[current_];
  const auto change = std::find_if(scaleChanges_.begin(), scaleChanges_.end(),
                                   [here](const ScaleChange& c) { return c.state == here; });
  if (change == scaleChanges_.end()) return;
  // A state of no length is at its end at once.
  const AnimatorState& state = states_[current_];
  const float length = state.Length();
  float progress = 1.0f;
  if (length > 0.0f)
    progress = state.loop ? std::fmod(time_, length) / length : std::min(time_ / length, 1.0f);
  transform().SetLocalScale(glm::mix(change->from, change->to, progress));
}

}  // namespace lm
