#include "content/synth/NoteVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/synth/Instrument.h"

namespace lm {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kVibratoFadeIn = 0.15;  // seconds: a held note starts plain, then sings
constexpr int64_t kBlock = 32;           // frames between updates of pitch and loudness

// Coefficient of a one-pole filter at `hz`.
float OnePole(float hz, int sampleRate) {
  const double limited = std::min(static_cast<double>(hz), 0.45 * sampleRate);
  return static_cast<float>(1.0 - std::exp(-kTwoPi * limited / sampleRate));
}

}  // namespace

NoteVoice::NoteVoice(const Instrument& instrument, double frequency, float velocity, uint32_t seed)
    : instrument_(instrument),
      frequency_(frequency),
      velocity_(velocity),
      main_(instrument.wave, instrument.duty, instrument.ratio, seed),
      detuned_(instrument.wave, instrument.duty, instrument.ratio, seed ^ 0x5bd1e995u),
      sub_(Waveform::Sine, 0.5f, 1.0f, seed),
      noise_(Waveform::Noise, 0.5f, 1.0f, seed * 747796405u + 2891336453u),
      detuneRatio_(std::pow(2.0, instrument.detune / 1200.0)) {}

int64_t NoteVoice::Frames(double heldSeconds, int sampleRate) const {
  return static_cast<int64_t>(std::ceil(instrument_.envelope.Length(heldSeconds) * sampleRate));
}

float NoteVoice::Tone(double increment, float level) {
  const Instrument& in = instrument_;
  float x = main_.Next(increment, in.index * level);
  if (in.detune > 0.0f) x = 0.5f * (x + detuned_.Next(increment * detuneRatio_, in.index * level));
  if (in.sub > 0.0f) x += in.sub * sub_.Next(increment * 0.5);
  if (in.noise > 0.0f) x = x * (1.0f - in.noise) + in.noise * noise_.Next(increment);
  return x;
}

double NoteVoice::Increment(double t, int sampleRate) const {
  const Instrument& in = instrument_;
  const double glide = std::max(1.0 - t / in.sweepTime, 0.0);
  const double vibrato =
      in.vibrato * std::min(t / kVibratoFadeIn, 1.0) * std::sin(kTwoPi * in.vibratoRate * t);
  const double semitones = in.sweep * glide * glide * glide + vibrato / 100.0;
  return frequency_ * std::pow(2.0, semitones / 12.0) / sampleRate;
}

void NoteVoice::Render(double heldSeconds, int sampleRate, std::span<float> out) {
  const Instrument& in = instrument_;
  const int64_t frames =
      std::min<int64_t>(Frames(heldSeconds, sampleRate), static_cast<int64_t>(out.size() / 2));
  const float lowpass = in.cutoff > 0.0f ? OnePole(in.cutoff, sampleRate) : 1.0f;
  const float highpass = in.highpass > 0.0f ? OnePole(in.highpass, sampleRate) : 0.0f;
  // Constant-power pan, scaled so that a centred note keeps its level on both sides.
  const double angle = (in.pan + 1.0) * std::numbers::pi / 4.0;
  const auto left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
  const auto right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
  const float gain = velocity_ * in.volume;
  // Pitch and loudness change slowly: they are worked out once a block and the loudness is
  // interpolated in between, which keeps a whole piece quick to render at start-up.
  float levelFrom = in.envelope.Level(0.0, heldSeconds);
  for (int64_t block = 0; block < frames; block += kBlock) {
    const int64_t end = std::min(block + kBlock, frames);
    const double t = static_cast<double>(block) / sampleRate;
    const float levelTo = in.envelope.Level(static_cast<double>(end) / sampleRate, heldSeconds);
    const double increment = Increment(t, sampleRate);
    for (int64_t n = block; n < end; ++n) {
      const float level =
          levelFrom + (levelTo - levelFrom) * static_cast<float>(n - block) / kBlock;
      float x = Tone(increment, level);
      lowpass_ += lowpass * (x - lowpass_);
      x = lowpass_;
      if (highpass > 0.0f) {
        highpass_ += highpass * (x - highpass_);
        x -= highpass_;
      }
      const float v = x * level * gain;
      out[static_cast<size_t>(2 * n)] += v * left;
      out[static_cast<size_t>(2 * n + 1)] += v * right;
    }
    levelFrom = levelTo;
  }
}

}  // namespace lm
