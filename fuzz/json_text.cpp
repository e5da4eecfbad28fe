// Fuzzed text through the JSON reader that every outside JSON goes through (settings, level
// lines, web answers): it must never crash, must agree with the library's own parser wherever
// the two rules agree (no NUL byte, no deeper nesting than the limit, no number beyond a
// double), and what it reads must come back the same when written and read again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"

namespace {

using lm::Json;

struct Shape {
  size_t depth = 0;       // containers open at once, at most
  bool infinite = false;  // holds a number beyond the range of a double
};

// Walked without recursion: the library's own parser keeps trees of any depth.
Shape ShapeOf(const Json& root) {
  Shape shape;
  std::vector<std::pair<const Json*, size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    const auto [value, depth] = stack.back();
    stack.pop_back();
    if (value->is_number_float() && !std::isfinite(value->get<double>())) shape.infinite = true;
    if (!value->is_structured()) continue;
    if (depth + 1 > shape.depth) shape.depth = depth + 1;
    for (const Json& child : *value)
      stack.emplace_back(&child, depth + 1);
  }
  return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Json> ours = lm::JsonReader::Parse(text);
  if (text.find('\0') != std::string_view::npos) {
    if (ours) std::abort();
    return 0;
  }
  const Json theirs = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!ours) {
    // Refused where the library reads it: only for nesting beyond the limit.
    if (!theirs.is_discarded() && ShapeOf(theirs).depth <= lm::JsonReader::kMaxDepth) std::abort();
    return 0;
  }
  const Shape shape = ShapeOf(*ours);
  if (shape.depth > lm::JsonReader::kMaxDepth) std::abort();
  if (shape.infinite) {
    // The library refuses numbers beyond a double; the tree can't be written back as it is.
    if (!theirs.is_discarded()) std::abort();
    return 0;
  }
  if (theirs.is_discarded() || theirs != *ours) std::abort();
  const std::optional<Json> again = lm::JsonReader::Parse(ours->dump());
  if (!again || *again != *ours) std::abort();
  return 0;
}
