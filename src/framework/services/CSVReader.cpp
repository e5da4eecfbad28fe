#include "framework/services/CSVReader.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "framework/services/DeveloperFolders.h"

namespace lm {
namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A decimal number, read without the C locale.
std::optional<double> Decimal(std::string_view field) {
  const std::optional<Json> json = JsonReader::Parse(field);
  if (!json || !json->is_number()) return std::nullopt;
  const double value = json->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

double CSVReader::SumSecondColumn(std::string_view text) {
  double total = 0.0;
  size_t at = text.find('\n');  // past the header
  while (at != std::string_view::npos) {
    const size_t end = text.find('\n', at + 1);
    const std::string_view line = Trimmed(text.substr(at + 1, end - at - 1));
    if (line.empty()) break;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) break;
    const std::optional<double> value =
        Decimal(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
    if (!value) break;
    total += *value;
    at = end;
  }
  return total;
}

void CSVReader::Update() {
  if (!processNow) return;
  processNow = false;
  const std::filesystem::path folder = DeveloperFolders::Get(DeveloperFolders::kCsvData);
  if (folder.empty()) return;
  // A file that cannot be opened throws; the frame loop logs it.
  const std::string text = Files::ReadAll(folder / fileName);
  Debug::Log(fmt::format("{}", SumSecondColumn(text)));
}

}  // namespace lm
