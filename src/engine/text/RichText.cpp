#include "engine/text/RichText.h"

#include <array>
#include <cctype>

namespace lm {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 10> kNamedColors = {{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The state of the markup while a text is read.
class SpanBuilder {
 public:
  void Text(std::string_view text) { current_ += text; }

  // Applies a tag (the part between the brackets); false when it is not one of ours.
  bool Tag(std::string_view tag) {
    if (tag == "br") {
      current_ += '\n';
    } else if (tag == "b" || tag == "i") {
      Cut();
      (tag == "b" ? bold_ : italic_)++;
    } else if ((tag == "/b" && bold_ > 0) || (tag == "/i" && italic_ > 0)) {
      Cut();
      (tag == "/b" ? bold_ : italic_)--;
    } else if (tag.starts_with("color=")) {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      const std::optional<Color> c = RichText::ParseColor(value);
      if (!c) return false;
      Cut();
      colors_.push_back(*c);
    } else if (tag == "/color" && !colors_.empty()) {
      Cut();
      colors_.pop_back();
    } else {
      return false;
    }
    return true;
  }

  std::vector<TextSpan> Finish() {
    Cut();
    return std::move(spans_);
  }

 private:
  void Cut() {
    if (current_.empty()) return;
    TextSpan span;
    span.text = std::move(current_);
    current_.clear();
    if (!colors_.empty()) span.color = colors_.back();
    span.style = {bold_ > 0, italic_ > 0};
    spans_.push_back(std::move(span));
  }

  std::vector<TextSpan> spans_;
  std::string current_;
  std::vector<Color> colors_;
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  for (const auto& named : kNamedColors) {
    if (named.name == value) return named.color;
  }
  if (value.empty() || value.front() != '#') return std::nullopt;
  value.remove_prefix(1);
  std::array<int, 8> digits{};
  for (size_t i = 0; i < value.size() && i < digits.size(); ++i) {
    digits[i] = HexDigit(value[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  const auto channel = [&](size_t i) { return (digits[i] * 16 + digits[i + 1]) / 255.0f; };
  switch (value.size()) {
    case 3:
      return Color{digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1.0f};
    case 6:
      return Color{channel(0), channel(2), channel(4), 1.0f};
    case 8:
      return Color{channel(0), channel(2), channel(4), channel(6)};
    default:
      return std::nullopt;
  }
}

std::vector<TextSpan> RichText::Parse(std::string_view text) {
  SpanBuilder builder;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      builder.Text(text.substr(i));
      break;
    }
    builder.Text(text.substr(i, open - i));
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      builder.Text(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    if (builder.Tag(tag)) {
      i = close + 1;
    } else {
      builder.Text("<");
      i = open + 1;
    }
  }
  return builder.Finish();
}

std::vector<TextSpan> RichText::Plain(std::string_view text) {
  if (text.empty()) return {};
  return {TextSpan{std::string(text), std::nullopt, {}}};
}

}  // namespace lm
