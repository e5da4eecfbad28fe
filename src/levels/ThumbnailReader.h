#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Png.h"

namespace lm {

class Texture2D;

// Turns thumbnail texts (line 1 of a level file: PNG bytes as a JSON array) into pictures within
// bounds, so that a folder of hostile files can't exhaust memory: a picture larger than any the
// editor takes is not decoded at all, and one reader decodes no more pixels in all than its
// budget.
class ThumbnailReader {
 public:
  // Twice each side of the editor's 512 x 256 pictures.
  static constexpr unsigned kMaxWidth = 1024;
  static constexpr unsigned kMaxHeight = 512;
  // Room for 512 pictures of the editor's size (256 MB of RGBA pixels).
  static constexpr size_t kDefaultPixelBudget = size_t{64} << 20;

  // A thumbnail text and the name of its level, for the log.
  struct Source {
    const std::string* text;                    // none for a level without one
    std::optional<std::string_view> levelName;  // none when the caller doesn't know it
  };

  explicit ThumbnailReader(size_t pixelBudget = kDefaultPixelBudget)
      : budget_(pixelBudget), pixelsLeft_(pixelBudget) {}

  // One picture per source, in order, or none: for no text or text that is not JSON silently,
  // for a broken or too large picture with an error line, and once the budget is spent with a
  // warning, the first time only (no later text of this reader is decoded then). Unpacking and
  // decoding, nearly all the time a listing takes, run on several cores; the budget goes to the
  // sources in their order and the log lines are written afterwards, on the caller's thread.
  std::vector<std::shared_ptr<Texture2D>> ReadAll(const std::vector<Source>& sources);
  std::shared_ptr<Texture2D> Read(const std::string& text,
                                  std::optional<std::string_view> levelName);

  // The picture of a thumbnail text at `width` x `height`, stretched as the renderer draws a
  // picture, within the same bounds as Read; none (no pixels) for no text or text that is not
  // JSON, and with its error set, for the log, when the text holds no picture that may be shown.
  // Logs nothing and touches no shared state: for a worker thread.
  static PngPicture DecodeShown(const std::string& text, int width, int height);

 private:
  // Whether a picture of `pixels` still fits the budget (takes them if so).
  bool Admit(size_t pixels, std::string_view whose);

  size_t budget_;
  size_t pixelsLeft_;
  bool budgetSpent_ = false;
};

}  // namespace lm
