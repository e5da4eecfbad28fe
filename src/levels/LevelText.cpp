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

// Collects the pieces while the text is read, building no tree of it. An element without "id"
// or "pos" is skipped; one that is not an object, or whose "id" is not an integer or whose "pos"
// is not a readable position, is broken. Of a key given twice the last one counts.
class PieceReader final : public JsonEvents {
 public:
  std::vector<LevelPiece> pieces;
  size_t broken = 0;

  bool BeginArray() override { return Open(false); }
  bool BeginObject() override { return Open(true); }
  bool EndArray() override { return Close(); }
  bool EndObject() override { return Close(); }
  bool Key(std::string& key) override {
    if (InPiece()) field_ = key == "id" ? Field::Id : key == "pos" ? Field::Pos : Field::Other;
    return true;
  }
  bool String(std::string& value) override {
    if (!Scalar()) return false;
    if (InPiece() && field_ == Field::Pos) {
      hasPos_ = true;
      position_ = LevelText::ReadPosition(value);
    } else if (InPiece()) {
      Unusable();
    }
    return true;
  }
  bool Integer(int64_t value) override {
    if (!Scalar()) return false;
    if (InPiece() && field_ == Field::Id) {
      hasId_ = true;
      id_ = value;
    } else if (InPiece()) {
      Unusable();
    }
    return true;
  }
  bool Float(double) override { return Other(); }
  bool Boolean(bool) override { return Other(); }
  bool Null() override { return Other(); }

 private:
  enum class Field { Id, Pos, Other };

  // Inside an element that is an object, at the level of its members.
  bool InPiece() const { return depth_ == 2 && pieceOpen_; }
  // A value that is no container: false when the text is not an array.
  bool Scalar() {
    if (depth_ == 0) return false;
    if (depth_ == 1) ++broken;
    return true;
  }
  bool Other() {
    if (!Scalar()) return false;
    if (InPiece()) Unusable();
    return true;
  }
  // The member being read is of no use as the key it stands under.
  void Unusable() {
    if (field_ == Field::Id) {
      hasId_ = true;
      id_.reset();
    } else if (field_ == Field::Pos) {
      hasPos_ = true;
      position_.reset();
    }
  }
  bool Open(bool object) {
    if (depth_ == 0 && object) return false;
    if (depth_ == 1) {
      pieceOpen_ = object;
      hasId_ = hasPos_ = false;
      id_.reset();
      position_.reset();
      field_ = Field::Other;
      if (!object) ++broken;
    } else if (InPiece()) {
      Unusable();
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    if (depth_ == 1 && pieceOpen_) {
      pieceOpen_ = false;
      if (!hasId_ || !hasPos_) return true;
      if (!id_ || !position_) {
        ++broken;
        return true;
      }
      LevelPiece piece;
      piece.assetId = static_cast<int32_t>(*id_);
      piece.position = *position_;
      pieces.push_back(piece);
    }
    return true;
  }

  int depth_ = 0;
  bool pieceOpen_ = false;
  Field field_ = Field::Other;
  bool hasId_ = false;
  bool hasPos_ = false;
  std::optional<int64_t> id_;
  std::optional<glm::vec3> position_;
};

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
  // Read as it goes: a tree of a level of many pieces would cost more to build than to read.
  PieceReader reader;
  if (!JsonReader::Walk(text, reader)) {
    Debug::LogError("Can't read the level text: it is not a JSON array");
    return {};
  }
  if (reader.broken > 0) {
    Debug::LogError(
        fmt::format("Can't read {} of the level text's pieces; they are left out", reader.broken));
  }
  return std::move(reader.pieces);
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
