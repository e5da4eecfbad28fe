#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

// What of a web answer's body may be shown in an alert or written to the log: its text without
// markup (tags, style sheets and scripts dropped, white space runs made one space), at most
// kMaxCharacters characters, ending in "…" when it was cut. A server's error page can be
// megabytes of HTML.
class AnswerExcerpt {
 public:
  static constexpr size_t kMaxCharacters = 200;

  static std::string Of(std::string_view body);
};

}  // namespace lm
