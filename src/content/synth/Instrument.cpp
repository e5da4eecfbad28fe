#include "content/synth/Instrument.h"

#include <array>
#include <utility>

#include "content/synth/ScoreTokens.h"

namespace lm {
namespace {

Instrument Make(Waveform wave, Envelope envelope, float volume) {
  Instrument i;
  i.wave = wave;
  i.envelope = envelope;
  i.volume = volume;
  return i;
}

std::optional<Waveform> WaveNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Waveform>, 7> kWaves{{
      {"sine", Waveform::Sine},
      {"triangle", Waveform::Triangle},
      {"square", Waveform::Square},
      {"pulse", Waveform::Pulse},
      {"saw", Waveform::Saw},
      {"noise", Waveform::Noise},
      {"fm", Waveform::Fm},
  }};
  for (const auto& [n, w] : kWaves) {
    if (n == name) return w;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Instrument> Instrument::Preset(std::string_view name) {
  if (name == "lead") {
    Instrument i = Make(Waveform::Pulse, {0.005f, 0.15f, 0.6f, 0.12f}, 0.22f);
    i.duty = 0.25f;
    i.cutoff = 4200.0f;
    i.vibrato = 10.0f;
    return i;
  }
  if (name == "pluck") {
    Instrument i = Make(Waveform::Saw, {0.002f, 0.35f, 0.0f, 0.1f}, 0.2f);
    i.cutoff = 2600.0f;
    return i;
  }
  if (name == "bass") {
    Instrument i = Make(Waveform::Triangle, {0.004f, 0.25f, 0.75f, 0.06f}, 0.45f);
    i.sub = 0.5f;
    i.gate = 0.85f;
    return i;
  }
  if (name == "bell") {
    Instrument i = Make(Waveform::Fm, {0.002f, 1.2f, 0.0f, 0.4f}, 0.25f);
    i.ratio = 3.5f;
    i.index = 2.2f;
    return i;
  }
  if (name == "pad") {
    Instrument i = Make(Waveform::Saw, {0.25f, 0.6f, 0.7f, 0.6f}, 0.1f);
    i.detune = 9.0f;
    i.cutoff = 1500.0f;
    return i;
  }
  if (name == "brass") {
    Instrument i = Make(Waveform::Saw, {0.03f, 0.2f, 0.75f, 0.15f}, 0.2f);
    i.detune = 6.0f;
    i.cutoff = 2200.0f;
    i.vibrato = 8.0f;
    return i;
  }
  if (name == "kick") {
    Instrument i = Make(Waveform::Sine, {0.001f, 0.3f, 0.0f, 0.05f}, 0.7f);
    i.pitch = 48.0f;
    i.sweep = 30.0f;
    i.sweepTime = 0.09f;
    return i;
  }
  if (name == "snare") {
    Instrument i = Make(Waveform::Triangle, {0.001f, 0.16f, 0.0f, 0.05f}, 0.3f);
    i.pitch = 190.0f;
    i.noise = 0.7f;
    i.highpass = 400.0f;
    return i;
  }
  if (name == "hat") {
    Instrument i = Make(Waveform::Noise, {0.001f, 0.05f, 0.0f, 0.02f}, 0.12f);
    i.highpass = 7000.0f;
    return i;
  }
  if (name == "click") {
    Instrument i = Make(Waveform::Sine, {0.001f, 0.035f, 0.0f, 0.01f}, 0.5f);
    i.pitch = 1760.0f;
    i.sweep = 7.0f;
    i.sweepTime = 0.02f;
    i.noise = 0.15f;
    return i;
  }
  return std::nullopt;
}

bool Instrument::Set(std::string_view key, std::string_view value) {
  if (key == "wave") {
    const auto w = WaveNamed(value);
    if (w) wave = *w;
    return w.has_value();
  }
  if (key == "pitch") {
    if (const auto hz = NoteFrequency(value)) {
      pitch = static_cast<float>(*hz);
      return true;
    }
  }
  const auto number = ParseNumber(value);
  if (!number) return false;
  const auto v = static_cast<float>(*number);
  struct Setting {
    std::string_view key;
    float* slot;
    float low;
    float high;
  };
  const Setting settings[] = {
      {"duty", &duty, 0.05f, 0.95f},
      {"detune", &detune, 0.0f, 100.0f},
      {"sub", &sub, 0.0f, 1.0f},
      {"noise", &noise, 0.0f, 1.0f},
      {"ratio", &ratio, 0.0f, 16.0f},
      {"index", &index, 0.0f, 20.0f},
      {"attack", &envelope.attack, 0.0f, 10.0f},
      {"decay", &envelope.decay, 0.0f, 10.0f},
      {"sustain", &envelope.sustain, 0.0f, 1.0f},
      {"release", &envelope.release, 0.0f, 10.0f},
      {"cutoff", &cutoff, 0.0f, 20000.0f},
      {"highpass", &highpass, 0.0f, 20000.0f},
      {"sweep", &sweep, -48.0f, 48.0f},
      {"sweeptime", &sweepTime, 0.001f, 10.0f},
      {"vibrato", &vibrato, 0.0f, 200.0f},
      {"vibratorate", &vibratoRate, 0.0f, 20.0f},
      {"pitch", &pitch, 20.0f, 20000.0f},
      {"volume", &volume, 0.0f, 1.0f},
      {"pan", &pan, -1.0f, 1.0f},
      {"gate", &gate, 0.0f, 1.0f},
      {"echo", &echo, 0.0f, 16.0f},
      {"feedback", &feedback, 0.0f, 0.9f},
      {"wet", &wet, 0.0f, 1.0f},
  };
  for (const Setting& s : settings) {
    if (s.key != key) continue;
    if (v < s.low || v > s.high) return false;
    *s.slot = v;
    return true;
  }
  return false;
}

}  // namespace lm
