#include "content/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/synth/Instrument.h"
#include "content/synth/NoteVoice.h"
#include "content/synth/Score.h"
#include "engine/audio/AudioClip.h"

namespace lm {
namespace {

constexpr double kSilence = 0.001;  // -60 dB: where an echo is no longer heard

int64_t FrameAt(const Score& score, double beat) {
  return std::llround(beat * score.beatSeconds() * Synthesizer::kSampleRate);
}

double HeldSeconds(const Score& score, const ScoreNote& note) {
  const Instrument& in = score.instruments[static_cast<size_t>(note.instrument)];
  return note.beats * in.gate * score.beatSeconds();
}

int64_t EchoTailFrames(const Score& score, const Instrument& in) {
  if (in.echo <= 0.0f || in.wet <= 0.0f) return 0;
  const double repeats =
      in.feedback > 0.0f ? std::ceil(std::log(kSilence / in.wet) / std::log(in.feedback)) + 1 : 1;
  return FrameAt(score, in.echo * std::max(repeats, 1.0));
}

// Where the last sound of the score dies away, in frames from its start.
int64_t SoundingFrames(const Score& score) {
  int64_t end = 0;
  for (size_t i = 0; i < score.notes.size(); ++i) {
    const ScoreNote& note = score.notes[i];
    const Instrument& in = score.instruments[static_cast<size_t>(note.instrument)];
    const NoteVoice voice(in, note.frequency, note.velocity, 1);
    end = std::max(end, FrameAt(score, note.start) +
                            voice.Frames(HeldSeconds(score, note), Synthesizer::kSampleRate) +
                            EchoTailFrames(score, in));
  }
  return end;
}

// Feedback echo: each repeat `delay` frames after the one before, `feedback` times as loud.
void ApplyEcho(std::vector<float>& buffer, int64_t delay, float wet, float feedback) {
  if (delay <= 0 || wet <= 0.0f) return;
  const auto d = static_cast<size_t>(delay) * 2;
  std::vector<float> echo(buffer.size(), 0.0f);
  for (size_t i = d; i < buffer.size(); ++i)
    echo[i] = buffer[i - d] + feedback * echo[i - d];
  for (size_t i = 0; i < buffer.size(); ++i)
    buffer[i] += wet * echo[i];
}

}  // namespace

int64_t Synthesizer::Frames(const Score& score) {
  return score.isLoop() ? FrameAt(score, score.loopBeats()) : SoundingFrames(score);
}

std::shared_ptr<AudioClip> Synthesizer::Render(const Score& score, std::string name) {
  const int64_t length = Frames(score);
  const auto rendered = static_cast<size_t>(std::max(length, SoundingFrames(score))) * 2;
  std::vector<float> mix(rendered, 0.0f);
  std::vector<float> voice(rendered, 0.0f);
  const auto gain = static_cast<float>(std::pow(10.0, score.gainDb / 20.0));
  for (size_t k = 0; k < score.instruments.size(); ++k) {
    const Instrument& in = score.instruments[k];
    std::fill(voice.begin(), voice.end(), 0.0f);
    for (size_t i = 0; i < score.notes.size(); ++i) {
      const ScoreNote& note = score.notes[i];
      if (note.instrument != static_cast<int>(k)) continue;
      NoteVoice v(in, note.frequency, note.velocity, static_cast<uint32_t>(i * 2654435761u + 1));
      const auto start = static_cast<size_t>(FrameAt(score, note.start)) * 2;
      v.Render(HeldSeconds(score, note), kSampleRate, std::span<float>(voice).subspan(start));
    }
    ApplyEcho(voice, FrameAt(score, in.echo), in.wet, in.feedback);
    for (size_t i = 0; i < mix.size(); ++i)
      mix[i] += voice[i] * gain;
  }
  // The sound that rings past a loop's end is heard at its start the next time round.
  const size_t loopValues = static_cast<size_t>(length) * 2;
  for (size_t i = loopValues; i < mix.size(); ++i)
    mix[i % loopValues] += mix[i];
  mix.resize(loopValues);
  return AudioClip::Create(std::move(name), 2, kSampleRate, std::move(mix));
}

}  // namespace lm
