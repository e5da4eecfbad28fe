#pragma once

namespace lm {

// Screen shapes a layout can be designed for.
enum class KTRAspectRatio {
  Aspect3by4 = 0,
  Aspect4by3 = 1,
  Aspect5by4 = 2,
  Aspect9by16 = 3,
  Aspect16by9 = 4,
  Aspect16by10 = 5,
};

// Width over height of the shape; 0 for a value outside the list.
constexpr float AspectRatioValue(KTRAspectRatio ratio) {
  switch (ratio) {
    case KTRAspectRatio::Aspect3by4:
      return 0.75f;
    case KTRAspectRatio::Aspect4by3:
      return 1.3333334f;
    case KTRAspectRatio::Aspect5by4:
      return 1.25f;
    case KTRAspectRatio::Aspect9by16:
      return 0.5625f;
    case KTRAspectRatio::Aspect16by9:
      return 1.7777778f;
    case KTRAspectRatio::Aspect16by10:
      return 1.6f;
  }
  return 0.0f;
}

}  // namespace lm
