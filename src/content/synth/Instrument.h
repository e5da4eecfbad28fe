#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/synth/Envelope.h"
#include "content/synth/Oscillator.h"

namespace lm {

// How one voice of a score sounds: its oscillators, envelope, filters, pitch sweep and echo.
// Scores start from a preset and change single settings by name.
struct Instrument {
  Waveform wave = Waveform::Sine;
  float duty = 0.5f;    // pulse waves: the high part of a cycle
  float detune = 0.0f;  // cents; above 0 a second oscillator plays that much higher
  float sub = 0.0f;     // level of a sine an octave below
  float noise = 0.0f;   // share of noise mixed into the tone, 0 to 1
  float ratio = 1.0f;   // FM: modulator frequency / carrier frequency
  float index = 0.0f;   // FM: modulation depth at full level; it follows the envelope
  Envelope envelope;
  float cutoff = 0.0f;       // Hz of the low-pass filter; 0: none
  float highpass = 0.0f;     // Hz of the high-pass filter; 0: none
  float sweep = 0.0f;        // semitones above the note at the start, gliding down to it
  float sweepTime = 0.05f;   // seconds the glide takes
  float vibrato = 0.0f;      // cents
  float vibratoRate = 5.5f;  // Hz
  float pitch = 440.0f;      // Hz of a note written "x" (drums)
  float volume = 0.5f;
  float pan = 0.0f;       // -1 left to 1 right
  float gate = 1.0f;      // share of a note's length that it is held
  float echo = 0.0f;      // beats between echoes; 0: none
  float feedback = 0.3f;  // level of each echo relative to the one before
  float wet = 0.0f;       // level of the first echo

  // "lead", "pluck", "bass", "bell", "pad", "brass", "kick", "snare", "hat", "click".
  static std::optional<Instrument> Preset(std::string_view name);
  // Sets one setting from its text ("cutoff", "2400"); false if the name or value is bad.
  bool Set(std::string_view key, std::string_view value);
};

}  // namespace lm
