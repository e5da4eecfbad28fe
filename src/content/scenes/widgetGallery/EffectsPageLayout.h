#pragma once

#include "content/templates/TemplateBuilder.h"

namespace lm {

class WidgetGallery;

// The gallery's effects page, around WidgetGallery::kEffectsPageCentre: a strip of ground with
// a swaying bush, fluttering flowers, the pulsing start marker and the glowing end door, the win
// panel with its star, a blinking hint beside a bobbing arrow and the button back; and the fade
// over the whole screen, drawn on the dialogs' layer above everything.
class EffectsPageLayout {
 public:
  static void Build(WidgetGallery& gallery, const TemplateBuilder::Style& style);
};

}  // namespace lm
