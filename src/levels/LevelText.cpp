#include "levels/LevelText.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/NumberText.h"

namespace lm {
namespace {

std::string_view TrimSpaces(std::string_view s) {
  constexpr std::string_view kSpaces = " \t\r\n\v\f";
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

std::optional<float> ReadNumber(std::string_view part) {
  const std::optional<float> value = NumberText::ParseFloat(TrimSpaces(part));
  // "nan" and "inf" read as numbers, but no piece stands at such a place.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Why an element gives no piece; Skipped elements lack a key, the others are broken.
enum class Reading { Piece, Skipped, Broken };

Reading ReadPiece(const Json& element, LevelPiece& piece) {
  if (!element.is_object()) return Reading::Broken;
  const auto id = element.find("id");
  const auto pos = element.find("pos");
  if (id == element.end() || pos == element.end()) return Reading::Skipped;
  if (!id->is_number_integer() || !pos->is_string()) return Reading::Broken;
  const std::optional<glm::vec3> position =
      LevelText::ReadPosition(pos->get_ref<const std::string&>());
  if (!position) return Reading::Broken;
  piece.assetId = static_cast<int32_t>(id->get<int64_t>());
  piece.position = *position;
  return Reading::Piece;
}

}  // namespace

std::string LevelText::Write(std::span<const LevelPiece> pieces) {
  JsonWriter json;
  json.BeginArray();
  for (const LevelPiece& piece : pieces) {
    json.BeginObject()
        .Key("id")
        .Int(piece.assetId)
        .Key("pos")
        .String(WritePosition(piece.position))
        .EndObject();
  }
  json.EndArray();
  return json.Take();
}

std::vector<LevelPiece> LevelText::Read(std::string_view text) {
  const std::optional<Json> json = JsonReader::Parse(text);
  if (!json || !json->is_array()) {
    Debug::LogError("Can't read the level text: it is not a JSON array");
    return {};
  }
  std::vector<LevelPiece> pieces;
  size_t broken = 0;
  for (const Json& element : *json) {
    LevelPiece piece;
    const Reading reading = ReadPiece(element, piece);
    if (reading == Reading::Piece) pieces.push_back(piece);
    if (reading == Reading::Broken) ++broken;
  }
  if (broken > 0) {
    Debug::LogError(
        fmt::format("Can't read {} of the level text's pieces; they are left out", broken));
  }
  return pieces;
}

std::string LevelText::WritePosition(glm::vec3 position) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
}

std::optional<glm::vec3> LevelText::ReadPosition(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  std::string_view rest = text.substr(1, text.size() - 2);
  glm::vec3 position{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const size_t comma = rest.find(',');
    const std::optional<float> value = ReadNumber(rest.substr(0, comma));
    if (!value) return std::nullopt;
    position[axis] = *value;
    if (axis < 2 && comma == std::string_view::npos) return std::nullopt;
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return position;
}

}  // namespace lm
