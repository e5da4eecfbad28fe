#include "framework/services/KTRGameText.h"

#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"

namespace lm {
namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::optional<long> ParseCount(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  const auto last = line.find_last_not_of(" \t\r");
  if (first == std::string_view::npos) return std::nullopt;
  long n = 0;
  const char* end = line.data() + last + 1;
  const auto [p, ec] = std::from_chars(line.data() + first, end, n);
  if (ec != std::errc() || p != end || n < 0) return std::nullopt;
  return n;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t pos = text.find(from); pos != std::string_view::npos; pos = text.find(from, start)) {
    out.append(text.substr(start, pos - start)).append(to);
    start = pos + from.size();
  }
  return out.append(text.substr(start));
}

}  // namespace

void KTRGameText::Awake() {
  StartCoroutine(LoadText(), "LoadText");
}

Routine KTRGameText::LoadText() {
  while (!Global::gameText || !Global::gameSettings || !Global::gameSettings->settingsLoaded) {
    co_await NextFrame();
  }
  const std::string code = Global::gameSettings->GetLanguageCode();
  ParseTable(TableFor(code), code);
  sNumSeparator = getText(numSeparatorID);
  textLoaded = true;
}

const std::string& KTRGameText::TableFor(const std::string& code) const {
  if (code == "DE") return gameTextDE;
  if (code == "ES") return gameTextES;
  if (code == "FR") return gameTextFR;
  if (code == "IT") return gameTextIT;
  if (code == "NL") return gameTextNL;
  if (code == "RU") return gameTextRU;
  return gameTextEN;
}

void KTRGameText::ParseTable(const std::string& table, const std::string& tableName) {
  const std::vector<std::string_view> lines = SplitLines(table);
  const size_t available = lines.size() > 2 ? lines.size() - 2 : 0;
  size_t count = available;
  if (const auto n = lines.size() > 1 ? ParseCount(lines[1]) : std::nullopt) {
    count = static_cast<size_t>(*n);
    if (count > available) {
      Debug::LogWarning(fmt::format("ERROR: text table {} announces {} entries but holds {}",
                                    tableName, count, available));
      count = available;
    }
  } else {
    Debug::LogWarning(
        fmt::format("ERROR: text table {} has no entry count; reading every line", tableName));
  }
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) {
    std::string line(lines[i + 2]);
    if (stripDoubleQuotes) std::erase(line, '"');
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      Debug::LogWarning(
          fmt::format("ERROR: text table {} line {} has no tab; skipped", tableName, i + 3));
      continue;
    }
    const size_t secondTab = line.find('\t', tab + 1);
    std::string text = line.substr(
        tab + 1, secondTab == std::string::npos ? std::string::npos : secondTab - tab - 1);
    text = ReplaceAll(ReplaceAll(text, "<NL>", "\n"), "<'>", "\"");
    ids.push_back(line.substr(0, tab));
    texts.push_back(std::move(text));
  }
  gameStringIDs = std::move(ids);
  gameStrings = std::move(texts);
}

std::string KTRGameText::getText(const std::string& stringID) const {
  if (stringID.find(getTextFromIDString) == std::string::npos) return stringID;
  const std::string id = stringID.substr(getTextFromIDString.size());
  if (gameStringIDs) {
    for (size_t i = 0; i < gameStringIDs->size(); ++i) {
      if ((*gameStringIDs)[i] == id) return (*gameStrings)[i];
    }
  }
  Debug::LogWarning(fmt::format("textID: \"{}\" does not exist -> object: {}", id, name()));
  return "???";
}

std::string KTRGameText::GroupDigits(int val, const std::string& separator) {
  // 64 bits, so that the smallest int has an absolute value too.
  const long long value = val;
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  const size_t length = digits.size();
  for (size_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  if (value < 0) out.insert(out.begin(), '-');
  return out;
}

std::string KTRGameText::formatValueText(int val) const {
  return GroupDigits(val, getNumSeparator());
}

std::string KTRGameText::formatTimeText(int seconds) {
  const int hours = seconds / 3600;
  const int minutes = (seconds % 3600) / 60;
  const int secs = seconds % 60;
  const auto two = [](int v) {
    return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v);
  };
  if (seconds < 60) return "0:" + two(seconds);
  if (seconds < 3600) return fmt::format("{}:{}", minutes, two(secs));
  return fmt::format("{}:{}:{}", hours, two(minutes), two(secs));
}

}  // namespace lm
