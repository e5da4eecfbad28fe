#include "content/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

// Falls from 1 at u = 0 to 0 at u = 1, quickly at first, like a struck or released sound.
double Fall(double u) {
  if (u >= 1.0) return 0.0;
  static const double kEnd = std::exp(-4.0);
  return (std::exp(-4.0 * u) - kEnd) / (1.0 - kEnd);
}

}  // namespace

float Envelope::HeldLevel(double t) const {
  const double a = std::max(attack, 0.001f);
  if (t < a) return static_cast<float>(t / a);
  if (decay <= 0.0f) return sustain;
  return static_cast<float>(sustain + (1.0 - sustain) * Fall((t - a) / decay));
}

float Envelope::Level(double t, double held) const {
  if (t < 0.0) return 0.0f;
  if (t < held) return HeldLevel(t);
  return static_cast<float>(HeldLevel(held) * Fall((t - held) / releaseTime()));
}

}  // namespace lm
