#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/templates/TemplateBuilder.h"

namespace lm {

class GameObject;
class KTRAnimatedSprite;
class KTRFadeEffect;

// The game's moving decorations and screen effects as template trees, for any screen to
// instantiate: animated pieces and markers for the level screen and the editor, a blinking
// hint and a bobbing arrow for tutorials, a fade over changes of screen, the win panel's star.
// Every effect starts by itself when its copy wakes. Pieces are 1 unit wide (the door 2 × 3),
// centred on their origin, standing on the bottom edge of their box.
class EffectTemplates {
 public:
  using Style = TemplateBuilder::Style;

  // Offset of the end door's star from the door's centre, where its glow lies.
  static constexpr glm::vec2 kDoorStar{0.0f, 0.43f};
  // The fade sheet's side: it covers the view of any camera up to this many units across.
  static constexpr float kScreenFadeSide = 200.0f;

  // A berry bush that sways in the wind: a loop of frames on the fixed step.
  static KTRAnimatedSprite* SwayingBush(const Style& style);
  // A grass tuft whose two flowers flutter out of step.
  static KTRAnimatedSprite* FlutteringFlowers(const Style& style);
  // The start marker: its arrow bobs down onto the pad over a beam of light that pulses.
  static GameObject* PulsingStartMarker(const Style& style);
  // The end door, its star lighting up and dimming again and again.
  static GameObject* GlowingEndDoor(const Style& style);
  // The character hopping on the spot for ever, its feet at its origin, for the title screen.
  static GameObject* HoppingHero(const Style& style);
  // A text that blinks softly, `width` wide, for hints.
  static KTRFadeEffect* BlinkingHint(const Style& style, const std::string& text, float width);
  // Makes what `o` draws blink softly, down to `alphaMin` (of 255) and back, for ever.
  static KTRFadeEffect* Blink(GameObject& o, int alphaMin);
  // One of the arrow icons (assets/art/icons), tinted gold, that bobs by `travel` and back.
  static GameObject* BobbingArrow(const Style& style, std::string_view icon, glm::vec2 travel);
  // A sheet in the art's ink over the whole view that fades the screen in when it wakes and is
  // switched off once clear. To cover the screen before a change of scene, play it with the
  // direction +1 from a start colour of alpha 0, hideOnStop off (so that no frame shows the old
  // screen bare) and a receiver of "OnKTRFadeEffectDone".
  static KTRFadeEffect* ScreenFade(const Style& style);
  // A screen fade over the whole scene being built, in front of all its cameras: the scene
  // fades in from the art's ink when it opens. Its sheet lies far from where scenes put their
  // content, on a layer of its own that only its own camera shows.
  static void FadeInScene();
  static constexpr int kSceneFadeLayer = 29;
  static constexpr glm::vec3 kSceneFadeSpace{0.0f, -1000.0f, 0.0f};
  static constexpr float kSceneFadeCameraDepth = 90.0f;
  // The win panel's star: sun rays fade in and turn slowly behind a star that grows into place.
  static GameObject* WinStar(const Style& style);
};

}  // namespace lm
