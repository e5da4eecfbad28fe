#pragma once

namespace lm {

// Loudness of a note over time: a linear attack to full level, a decay towards the sustain
// level while the note is held, and a release after it. Decay and release fall on a curve
// that reaches its target exactly at its end, so notes never stop with a click.
struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.1f;     // seconds
  float sustain = 0.7f;   // level, 0 to 1
  float release = 0.1f;   // seconds

  // Level `t` seconds after the note starts, for a note held `held` seconds.
  float Level(double t, double held) const;
  // Seconds from the start until a note held `held` seconds is silent.
  double Length(double held) const { return held + releaseTime(); }

 private:
  // Even a sharp stop takes a few milliseconds, or it clicks.
  double releaseTime() const { return release > 0.003f ? release : 0.003; }
  float HeldLevel(double t) const;
};

}  // namespace lm
