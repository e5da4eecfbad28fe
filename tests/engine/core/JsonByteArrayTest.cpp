#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

namespace lm {
namespace {

using Status = JsonByteArray::Status;

TEST(JsonByteArrayTest, WritesTheSameTextAsTheGeneralWriter) {
  std::vector<uint8_t> all;
  JsonWriter json;
  json.BeginArray();
  for (int v = 0; v < 256; ++v) {
    all.push_back(static_cast<uint8_t>(v));
    json.Int(v);
  }
  json.EndArray();
  EXPECT_EQ(JsonByteArray::Write(all), json.str());
  EXPECT_EQ(JsonByteArray::Write({}), "[]");
  EXPECT_EQ(JsonByteArray::Write(std::vector<uint8_t>{137, 80, 0, 255}), "[137,80,0,255]");

  const JsonByteArray::ReadResult back = JsonByteArray::Read(json.str());
  EXPECT_EQ(back.status, Status::Ok);
  EXPECT_EQ(back.bytes, all);
}

struct ReadCase {
  std::string text;
  Status status;
  std::vector<uint8_t> bytes;
};

// The written form is read fast; every other text must come out as the general reader has it.
TEST(JsonByteArrayTest, ReadsAnyTextAsTheGeneralReaderDoes) {
  const ReadCase cases[] = {
      {"[137,80,78,71]", Status::Ok, {137, 80, 78, 71}},
      {"[]", Status::Ok, {}},
      {"[0]", Status::Ok, {0}},
      {" [ 1 , 2 ] ", Status::Ok, {1, 2}},
      {"[1e2,2E0]", Status::Ok, {100, 2}},
      {"[-0]", Status::Ok, {0}},
      {"[1,2]\n", Status::Ok, {1, 2}},
      {"[256]", Status::NotAByte, {}},
      {"[1000]", Status::NotAByte, {}},
      {"[255,-1]", Status::NotAByte, {}},
      {"[1.0]", Status::NotAByte, {}},
      {"[\"7\"]", Status::NotAByte, {}},
      {"[true]", Status::NotAByte, {}},
      {"[[1]]", Status::NotAByte, {}},
      {"[null]", Status::NotAByte, {}},
      {"{}", Status::NotAList, {}},
      {"5", Status::NotAList, {}},
      {"\"[1]\"", Status::NotAList, {}},
      {"[01]", Status::NotJson, {}},
      {"[1,]", Status::NotJson, {}},
      {"[,1]", Status::NotJson, {}},
      {"[1]]", Status::NotJson, {}},
      {"[1,,2]", Status::NotJson, {}},
      {"[1;2]", Status::NotJson, {}},
      {"[", Status::NotJson, {}},
      {"]", Status::NotJson, {}},
      {"[]]", Status::NotJson, {}},
      {"", Status::NotJson, {}},
      {"\xEF\xBB\xBF[1]", Status::Ok, {1}},  // the general reader skips a byte-order mark
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonByteArray::ReadResult result = JsonByteArray::Read(c.text);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.bytes, c.bytes);
  }
}

// What the general reader makes of a text: the answer the fast path must give as well.
JsonByteArray::ReadResult GeneralAnswer(const std::string& text) {
  const std::optional<Json> json = JsonReader::Parse(text);
  if (!json) return {Status::NotJson, {}};
  if (!json->is_array()) return {Status::NotAList, {}};
  std::vector<uint8_t> bytes;
  for (const Json& e : *json) {
    if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255) {
      return {Status::NotAByte, {}};
    }
    bytes.push_back(static_cast<uint8_t>(e.get<int64_t>()));
  }
  return {Status::Ok, bytes};
}

TEST(JsonByteArrayTest, NearMissesOfTheWrittenFormGetTheGeneralReadersAnswer) {
  std::mt19937 random(12345);
  const std::string alphabet = "0123456789,,,[] -.e\"";
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes(random() % 12);
    for (uint8_t& b : bytes)
      b = static_cast<uint8_t>(random());
    std::string text = JsonByteArray::Write(bytes);
    for (int edits = static_cast<int>(random() % 3); edits > 0; --edits) {
      const size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, c);
          break;
        case 1:
          if (at < text.size()) text[at] = c;
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
      }
    }
    SCOPED_TRACE(text);
    const JsonByteArray::ReadResult fast = JsonByteArray::Read(text);
    const JsonByteArray::ReadResult general = GeneralAnswer(text);
    ASSERT_EQ(fast.status, general.status);
    ASSERT_EQ(fast.bytes, general.bytes);
  }
}

}  // namespace
}  // namespace lm
