#pragma once

#include <cstdint>
#include <span>

#include "content/synth/Oscillator.h"

namespace lm {

struct Instrument;

// Renders one note of an instrument: oscillators, pitch glide and vibrato, filters, envelope
// and pan, added into a stereo buffer.
class NoteVoice {
 public:
  NoteVoice(const Instrument& instrument, double frequency, float velocity, uint32_t seed);

  // Frames from the note's start until it is silent, for a note held `heldSeconds`.
  int64_t Frames(double heldSeconds, int sampleRate) const;
  // Adds the note into `out` (interleaved stereo, frame 0 = the note's start), at most up to
  // the end of `out`.
  void Render(double heldSeconds, int sampleRate, std::span<float> out);

 private:
  float Tone(double increment, float level);
  // Cycles per frame at `t` seconds into the note: the pitch with its glide and vibrato.
  double Increment(double t, int sampleRate) const;

  const Instrument& instrument_;
  double frequency_;
  float velocity_;
  Oscillator main_;
  Oscillator detuned_;
  Oscillator sub_;
  Oscillator noise_;
  double detuneRatio_;
  float lowpass_ = 0.0f;
  float highpass_ = 0.0f;
};

}  // namespace lm
