#pragma once

namespace lm {

class WidgetGallery;

// The gallery's scene objects: its cameras (the main one, the list's and the dialogs'), the
// input dispatcher and scroll controller, three columns of widgets on panels and the status
// line, and the effects page, all wired to the gallery's behaviour.
class WidgetGalleryLayout {
 public:
  static void Build(WidgetGallery& gallery);
};

}  // namespace lm
