#include "framework/effects/KTRAnimatedSprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"

namespace lm {
namespace {

constexpr const char* kPlayOffset = "PlayOffset";

std::mt19937& Dice() {
  static std::mt19937 dice{std::random_device{}()};
  return dice;
}

// The number a frame's name gives once the characters of the stem are taken off its front.
bool NameReads(std::string_view name, std::string_view stem, int number) {
  const size_t digits = name.find_first_not_of(stem);
  if (digits == std::string_view::npos) return false;
  const std::string_view rest = name.substr(digits);
  int16_t value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  return ec == std::errc() && end == rest.data() + rest.size() && value == number;
}

}  // namespace

void KTRAnimatedSprite::Awake() {
  sfxClipPlayed = false;
  Stop();
  if (playOnAwake) Play(0, 0.0f);
  baseFrameRate = frameRate;
  if (deactivateOnAwake) gameObject().SetActive(false);
}

void KTRAnimatedSprite::Play(int startFrame, float timeOffset) {
  activeFrame = std::clamp(startFrame, 0, std::max(0, getFrameCount() - 1));
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(PlayOffset(timeOffset), kPlayOffset);
}

Routine KTRAnimatedSprite::PlayOffset(float timeOffset) {
  if (timeOffset > 0.0f) co_await WaitForSeconds(timeOffset);
  isPlaying = true;
  playDirection = 1;
  timeSinceLastFrame = 0.0f;
  if (srSprite) srSprite->SetEnabled(true);
  ShowFrame();
  CheckSound();
}

void KTRAnimatedSprite::Stop() {
  isPlaying = false;
  if (hideOnStop && srSprite) srSprite->SetEnabled(false);
}

void KTRAnimatedSprite::setFrame(int frameIndex) {
  if (frameIndex >= 0 && frameIndex < getFrameCount()) activeFrame = frameIndex;
  ShowFrame();
}

void KTRAnimatedSprite::setFrameRate(int newFrameRate, bool updateBaseFrameRate) {
  frameRate = newFrameRate;
  if (updateBaseFrameRate) baseFrameRate = newFrameRate;
}

void KTRAnimatedSprite::FixedUpdate() {
  // A rate of 0 or less has no period: the current image holds.
  if (!isPlaying || isPaused || frameRate <= 0) return;
  timeSinceLastFrame += Time::fixedDeltaTime();
  const float period = 1.0f / static_cast<float>(frameRate);
  if (timeSinceLastFrame < period) return;
  // Halves go to the even count, so that the rest stays within half a period either way.
  const float steps = std::nearbyint(timeSinceLastFrame / period);
  timeSinceLastFrame -= steps * period;
  activeFrame += static_cast<int>(steps) * playDirection;
  CheckSound();
  if (activeFrame < 0 || activeFrame >= getFrameCount() - 1) {
    sfxClipPlayed = false;
    if (wrapMode == KTRAnimWrapMode::once) {
      Stop();
      SendEnded();
      return;
    }
    Wrap();
  }
  ShowFrame();
}

void KTRAnimatedSprite::Wrap() {
  if (wrapMode == KTRAnimWrapMode::loop) {
    activeFrame = 0;
    return;
  }
  activeFrame -= 2 * playDirection;
  playDirection = -playDirection;
  // A step of several images (a high rate) can overshoot the turn; the run stays on the images
  // it plays, 0 to count - 2.
  activeFrame = std::clamp(activeFrame, 0, std::max(0, getFrameCount() - 2));
}

void KTRAnimatedSprite::ShowFrame() {
  if (!srSprite || animImages.empty()) return;
  srSprite->sprite =
      animImages[static_cast<size_t>(std::clamp(activeFrame, 0, getFrameCount() - 1))];
}

void KTRAnimatedSprite::CheckSound() {
  if (sfxClips.empty() || activeFrame < sfxPlayFrame || sfxClipPlayed) return;
  sfxClipPlayed = true;
  std::uniform_int_distribution<size_t> pick(0, sfxClips.size() - 1);
  const std::shared_ptr<AudioClip>& clip = sfxClips[pick(Dice())];
  if (audioEffect) audioEffect->PlayClip(clip, false, 0.0f);
}

void KTRAnimatedSprite::SendEnded() {
  if (!onEndCallback) return;
  GameObject& target = callbackOnObj ? *callbackOnObj : gameObject();
  SendMessage(target, "OnAnimationEnded", static_cast<Object*>(this), Receiver::NotRequired);
}

void KTRAnimatedSprite::SortImagesByName() {
  if (!sortByName) return;
  const std::vector<std::shared_ptr<Sprite>> images = animImages;
  for (size_t i = 0; i < animImages.size(); ++i) {
    const auto named = std::find_if(images.begin(), images.end(), [&](const auto& image) {
      return image && NameReads(image->name, baseName, static_cast<int>(i));
    });
    if (named != images.end()) animImages[i] = *named;
  }
}

}  // namespace lm
