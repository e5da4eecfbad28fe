#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Png.h"

namespace lm {

// Decodes many PNG pictures at once on several cores: opening the level browser is mostly
// decoding thumbnails. Each worker also runs the source of its picture's bytes, so a caller can
// hand over the unpacking of its own format as well. Nothing here logs or touches game state;
// every worker is joined before DecodeAll returns, and the caller reports failures then.
class PngDecodePool {
 public:
  // The bytes of picture `index`, or none for a picture that is not there. Called on a worker
  // thread, once per index, for different indices at the same time.
  using Source = std::function<std::optional<std::vector<uint8_t>>(size_t index)>;

  // One picture per index below `count`, in index order. A source that gives none, or that
  // throws, yields a picture without pixels (with the exception's text as its error).
  static std::vector<PngPicture> DecodeAll(size_t count, const Source& source);

  // Runs `work` once for every index below `count`, for different indices at the same time on
  // up to maxThreads() threads; returns when all are done. `work` must not throw.
  static void ForEach(size_t count, const std::function<void(size_t index)>& work);

  // How many threads DecodeAll may use: the device's cores unless set (1 decodes on the caller's
  // thread alone).
  static int maxThreads();
  static void SetMaxThreads(int threads);
};

}  // namespace lm
