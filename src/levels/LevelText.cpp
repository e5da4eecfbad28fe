#include "levels/LevelText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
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

// Appends `value` rounded to two decimals, as "%.2f" writes it: the nearest hundredth of its
// exact value, ties to even, "-" on every negative value (so -0.001 gives "-0.00").
void AppendHundredths(std::string& out, float value) {
  // A float times 100 is exact in a double (24 + 7 bits), so rounding it rounds the float's own
  // value; beyond this bound (and for nan and inf) the general formatter writes it.
  constexpr double kFastLimit = 1e12;
  const double hundredths = static_cast<double>(value) * 100.0;
  if (!(std::fabs(hundredths) < kFastLimit)) {
    fmt::format_to(std::back_inserter(out), "{:.2f}", value);
    return;
  }
  const auto whole = static_cast<uint64_t>(std::fabs(std::nearbyint(hundredths)));
  if (std::signbit(value)) out.push_back('-');
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, whole / 100).ptr;
  out.append(digits, end);
  const auto cents = static_cast<char>(whole % 100);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + cents / 10));
  out.push_back(static_cast<char>('0' + cents % 10));
}

void AppendPosition(std::string& out, glm::vec3 position) {
  out.push_back('(');
  AppendHundredths(out, position.x);
  out.append(", ");
  AppendHundredths(out, position.y);
  out.append(", ");
  AppendHundredths(out, position.z);
  out.push_back(')');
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
  // Written straight into one buffer: a level of many pieces is saved after every edit, and a
  // general JSON writer spends most of that time on bookkeeping these few shapes never need.
  constexpr std::string_view kIdKey = "{\"id\":";
  constexpr std::string_view kPosKey = ",\"pos\":\"";
  constexpr size_t kTypicalPiece = 40;
  std::string out;
  out.reserve(2 + pieces.size() * kTypicalPiece);
  out.push_back('[');
  for (const LevelPiece& piece : pieces) {
    if (out.size() > 1) out.push_back(',');
    out.append(kIdKey);
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, piece.assetId).ptr;
    out.append(digits, end);
    out.append(kPosKey);
    AppendPosition(out, piece.position);
    out.append("\"}");
  }
  out.push_back(']');
  return out;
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
  std::string out;
  AppendPosition(out, position);
  return out;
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
