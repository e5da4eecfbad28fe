#include "levels/LevelName.h"

#include <array>
#include <cctype>
#include <string>

namespace lm {
namespace {

constexpr std::string_view kExtension = ".lvl";

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// A device name stands for the device whatever follows its first dot, and with spaces before
// that dot; the digits include the superscripts one, two and three.
bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ')
    stem.remove_suffix(1);
  const std::string upper = AsciiUpper(stem);
  static constexpr std::array<std::string_view, 6> kWhole = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (const std::string_view device : kWhole) {
    if (upper == device) return true;
  }
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
  const std::string_view number = std::string_view(upper).substr(3);
  static constexpr std::array<std::string_view, 3> kSuperscripts = {"\xC2\xB9", "\xC2\xB2",
                                                                    "\xC2\xB3"};
  if (number.size() == 1 && std::isdigit(static_cast<unsigned char>(number[0])) != 0) return true;
  for (const std::string_view superscript : kSuperscripts) {
    if (number == superscript) return true;
  }
  return false;
}

}  // namespace

bool LevelName::StaysInFolder(std::string_view name) {
  if (name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

LevelName::Fault LevelName::Check(std::string_view name) {
  if (name.empty()) return Fault::None;
  if (!StaysInFolder(name)) return Fault::NotAFileName;
  if (name.find(kExtension) != std::string_view::npos) return Fault::HoldsExtension;
  if (name.find_first_of("<>:\"|?*") != std::string_view::npos) return Fault::Character;
  if (name.back() == '.' || name.back() == ' ') return Fault::BadEnd;
  if (IsDeviceName(name)) return Fault::Reserved;
  if (name.size() + kExtension.size() > kMaxFileNameBytes) return Fault::TooLong;
  return Fault::None;
}

}  // namespace lm
