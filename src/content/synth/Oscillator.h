#pragma once

#include <cstdint>

namespace lm {

enum class Waveform { Sine, Triangle, Square, Pulse, Saw, Noise, Fm };

// One oscillator of a note. The edges of square, pulse and saw waves are smoothed (polyBLEP) so
// that high notes do not alias into harsh tones, and every wave is centred on zero (no DC).
class Oscillator {
 public:
  // `duty`: the high part of a pulse wave (0 to 1); `ratio` and `index`: the frequency ratio
  // and depth of the modulator of an FM wave; `seed` makes noise repeatable.
  Oscillator(Waveform wave, float duty, float ratio, uint32_t seed);

  // The next value, for a tone of `increment` cycles per sample (frequency / sample rate);
  // `index` is the FM depth at this moment.
  float Next(double increment, float index = 0.0f);

 private:
  float NextNoise();

  Waveform wave_;
  float duty_;
  float ratio_;
  double phase_;
  double modPhase_ = 0.0;
  uint32_t noise_;
};

}  // namespace lm
