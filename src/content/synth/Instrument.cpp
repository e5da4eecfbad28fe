#include "content/synth/Instrument.h"

#include <array>
#include <utility>

#include "content/synth/ScoreTokens.h"

namespace lm {
namespace {

// The presets scores start from, by name: what each sets beside the defaults.
struct Preset {
  std::string_view name;
  Instrument instrument;
};
constexpr Preset kPresets[] = {
    {"lead",
     {.wave = Waveform::Pulse,
      .duty = 0.25f,
      .envelope = {0.005f, 0.15f, 0.6f, 0.12f},
      .cutoff = 4200.0f,
      .vibrato = 10.0f,
      .volume = 0.22f}},
    {"pluck",
     {.wave = Waveform::Saw,
      .envelope = {0.002f, 0.35f, 0.0f, 0.1f},
      .cutoff = 2600.0f,
      .volume = 0.2f}},
    {"bass",
     {.wave = Waveform::Triangle,
      .sub = 0.5f,
      .envelope = {0.004f, 0.25f, 0.75f, 0.06f},
      .volume = 0.45f,
      .gate = 0.85f}},
    {"bell",
     {.wave = Waveform::Fm,
      .ratio = 3.5f,
      .index = 2.2f,
      .envelope = {0.002f, 1.2f, 0.0f, 0.4f},
      .volume = 0.25f}},
    {"pad",
     {.wave = Waveform::Saw,
      .detune = 9.0f,
      .envelope = {0.25f, 0.6f, 0.7f, 0.6f},
      .cutoff = 1500.0f,
      .volume = 0.1f}},
    {"brass",
     {.wave = Waveform::Saw,
      .detune = 6.0f,
      .envelope = {0.03f, 0.2f, 0.75f, 0.15f},
      .cutoff = 2200.0f,
      .vibrato = 8.0f,
      .volume = 0.2f}},
    {"kick",
     {.wave = Waveform::Sine,
      .envelope = {0.001f, 0.3f, 0.0f, 0.05f},
      .sweep = 30.0f,
      .sweepTime = 0.09f,
      .pitch = 48.0f,
      .volume = 0.7f}},
    {"snare",
     {.wave = Waveform::Triangle,
      .noise = 0.7f,
      .envelope = {0.001f, 0.16f, 0.0f, 0.05f},
      .highpass = 400.0f,
      .pitch = 190.0f,
      .volume = 0.3f}},
    {"hat",
     {.wave = Waveform::Noise,
      .envelope = {0.001f, 0.05f, 0.0f, 0.02f},
      .highpass = 7000.0f,
      .volume = 0.12f}},
    {"click",
     {.wave = Waveform::Sine,
      .noise = 0.15f,
      .envelope = {0.001f, 0.035f, 0.0f, 0.01f},
      .sweep = 7.0f,
      .sweepTime = 0.02f,
      .pitch = 1760.0f,
      .volume = 0.5f}},
};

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
  for (const auto& preset : kPresets) {
    if (preset.name == name) return preset.instrument;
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
