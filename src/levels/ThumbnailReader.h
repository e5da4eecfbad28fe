#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lm {

class Texture2D;

// Turns thumbnail texts (line 1 of a level file: PNG bytes as a JSON array) into pictures within
// bounds, so that a folder of hostile files can't exhaust memory: a picture larger than any the
// editor takes is not decoded at all, and one reader decodes no more pixels in all than its
// budget. The listing reads a whole folder with one reader.
class ThumbnailReader {
 public:
  // Twice each side of the editor's 512 x 256 pictures.
  static constexpr unsigned kMaxWidth = 1024;
  static constexpr unsigned kMaxHeight = 512;
  // Room for 512 pictures of the editor's size (256 MB of RGBA pixels).
  static constexpr size_t kDefaultPixelBudget = size_t{64} << 20;

  explicit ThumbnailReader(size_t pixelBudget = kDefaultPixelBudget)
      : budget_(pixelBudget), pixelsLeft_(pixelBudget) {}

  // The picture, or none: for no text or text that is not JSON silently, for a broken or too
  // large picture with an error line, and once the budget is spent with a warning, the first
  // time only (no later text of this reader is decoded then).
  std::shared_ptr<Texture2D> Read(const std::string& text, std::string_view levelName);

 private:
  size_t budget_;
  size_t pixelsLeft_;
  bool budgetSpent_ = false;
};

}  // namespace lm
