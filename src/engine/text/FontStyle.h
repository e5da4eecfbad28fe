#pragma once

#include <compare>

namespace lm {

struct FontStyle {
  bool bold = false;
  bool italic = false;
  friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

}  // namespace lm
