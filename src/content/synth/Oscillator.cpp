#include "content/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lm {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The correction that turns a hard step at phase 0 into a band-limited one.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phases stay within [0, 2) before wrapping: increments are below half a cycle.
double Wrap(double t) {
  return t >= 1.0 ? t - 1.0 : t;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, float duty, float ratio, uint32_t seed)
    : wave_(wave),
      duty_(std::clamp(duty, 0.05f, 0.95f)),
      ratio_(ratio),
      // A saw starts mid-ramp, so that every wave starts at zero.
      phase_(wave == Waveform::Saw ? 0.5 : 0.0),
      noise_(seed == 0 ? 0x9e3779b9u : seed) {}

float Oscillator::NextNoise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_ / 2147483647.5 - 1.0);
}

float Oscillator::Next(double increment, float index) {
  const double t = phase_;
  const double dt = std::clamp(increment, 1e-9, 0.5);
  double v = 0.0;
  switch (wave_) {
    case Waveform::Sine:
      v = std::sin(kTwoPi * t);
      break;
    case Waveform::Triangle:
      v = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
      break;
    case Waveform::Square:
      v = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 0.5), dt);
      break;
    case Waveform::Pulse:
      v = (t < duty_ ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 1.0 - duty_), dt) -
          (2.0 * duty_ - 1.0);
      break;
    case Waveform::Saw:
      v = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Waveform::Noise:
      v = NextNoise();
      break;
    case Waveform::Fm:
      v = std::sin(kTwoPi * t + index * std::sin(kTwoPi * modPhase_));
      modPhase_ += dt * ratio_;
      modPhase_ -= std::floor(modPhase_);
      break;
  }
  phase_ = Wrap(phase_ + dt);
  return static_cast<float>(v);
}

}  // namespace lm
