#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/JsonWriter.h"
#include "levels/LevelText.h"
#include "support/DecimalCommaLocale.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

TEST(LevelTextTest, WritesOneObjectPerPieceInOrder) {
  const std::vector<LevelPiece> pieces = {{3, {4.0f, -1.0f, 0.0f}}, {0, {0.0f, 2.0f, 0.0f}}};
  EXPECT_EQ(LevelText::Write(pieces),
            R"~([{"id":3,"pos":"(4.00, -1.00, 0.00)"},{"id":0,"pos":"(0.00, 2.00, 0.00)"}])~");
  EXPECT_EQ(LevelText::Write({}), "[]");
  const std::vector<LevelPiece> extremes = {{-2147483647 - 1, {1.5f, -2.0f, 0.0f}},
                                            {2147483647, {0.125f, 1234.567f, -0.004f}}};
  EXPECT_EQ(LevelText::Write(extremes), R"~([{"id":-2147483648,"pos":"(1.50, -2.00, 0.00)"},)~"
                                        R"~({"id":2147483647,"pos":"(0.12, 1234.57, -0.00)"}])~");
}

// The text as the general JSON writer and "%.2f" make it: the writer must give the same bytes.
std::string GeneralWrite(const std::vector<LevelPiece>& pieces) {
  JsonWriter json;
  json.BeginArray();
  for (const LevelPiece& piece : pieces) {
    json.BeginObject().Key("id").Int(piece.assetId).Key("pos");
    json.String(fmt::format("({:.2f}, {:.2f}, {:.2f})", piece.position.x, piece.position.y,
                            piece.position.z));
    json.EndObject();
  }
  json.EndArray();
  return json.Take();
}

TEST(LevelTextTest, WritesTheBytesOfTheGeneralWriter) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  const std::vector<std::vector<LevelPiece>> levels = {
      {},
      {{0, {0.0f, -0.0f, 0.0f}}},
      // Ties of the hundredths round to even; tiny negatives keep their sign.
      {{1, {0.125f, 0.375f, -0.625f}}, {2, {0.005f, -0.001f, 2.675f}}},
      {{-2147483647 - 1, {1e-30f, -1e-30f, 99.995f}}, {2147483647, {-99.995f, 0.015f, 1.005f}}},
      // Beyond what the fast path writes, and values that are no numbers.
      {{5, {1e10f, -1e10f, 9.99999e9f}}, {6, {kMax, -kMax, 3e38f}}},
      {{7, {kInf, -kInf, std::nanf("")}}},
      {{8, {16777216.0f, -8388607.5f, 123456.785f}}},
  };
  for (const std::vector<LevelPiece>& level : levels)
    EXPECT_EQ(LevelText::Write(level), GeneralWrite(level));

  // A sweep over the magnitudes a level uses and far beyond, on both sides of zero.
  std::vector<LevelPiece> sweep;
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float unit = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    const float scale = std::pow(10.0f, static_cast<float>(i % 14) - 3.0f);
    const float quarter = std::round(unit * 4000.0f) / 4.0f;  // many exact ties
    sweep.push_back({static_cast<int32_t>(seed), {unit * scale, quarter, quarter / 8.0f}});
  }
  EXPECT_EQ(LevelText::Write(sweep), GeneralWrite(sweep));
}

TEST(LevelTextTest, AWholeNumberPositionSurvivesWithADecimalComma) {
  test::DecimalCommaLocale commaLocale;
  std::ostringstream stream;
  stream << 1.5;
  ASSERT_EQ(stream.str(), "1,5") << "the device's number settings are in force";
  const std::vector<LevelPiece> pieces = {{7, {3.0f, -7.0f, 0.0f}}};
  const std::string text = LevelText::Write(pieces);
  EXPECT_EQ(text, R"~([{"id":7,"pos":"(3.00, -7.00, 0.00)"}])~");
  EXPECT_EQ(LevelText::Read(text), pieces);
  EXPECT_EQ(LevelText::ReadPosition("(2.50, -0.25, 1.75)"), glm::vec3(2.5f, -0.25f, 1.75f))
      << (commaLocale.cLocaleSwitched() ? "C locale switched too" : "C++ locale only");
}

struct PositionCase {
  std::string text;
  std::optional<glm::vec3> position;
};

TEST(LevelTextTest, ReadsPositionsByTheirThreeParts) {
  const PositionCase cases[] = {
      {"(3.00, -7.00, 0.00)", glm::vec3(3, -7, 0)},
      {"(1.5,2,3)", glm::vec3(1.5f, 2, 3)},
      {"[ 1 ,\t2 , 3 ]", glm::vec3(1, 2, 3)},  // only the outer characters are dropped
      {"(1, 2, 3, 4)", glm::vec3(1, 2, 3)},
      {"(1e2, -0, .5)", glm::vec3(100, 0, 0.5f)},
      {"(1, 2)", std::nullopt},
      {"(1, 2,)", std::nullopt},
      {"(1,5, 2,0, 0,0)", glm::vec3(1, 5, 2)},  // a decimal comma is a separator
      {"(1;2;3)", std::nullopt},
      {"(a, b, c)", std::nullopt},
      {"(1.0.0, 2, 3)", std::nullopt},
      {"(1, 2, 3", std::nullopt},
      // No piece stands at a place that is not a number or out of reach.
      {"(nan, 0, 0)", std::nullopt},
      {"(0, -inf, 0)", std::nullopt},
      {"(0, 0, infinity)", std::nullopt},
      {"(1e39, 0, 0)", std::nullopt},
      {"()", std::nullopt},
      {"", std::nullopt},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LevelText::ReadPosition(c.text), c.position);
  }
}

TEST(LevelTextTest, ReadingSkipsElementsItCannotUse) {
  test::LogCapture log;
  const std::vector<LevelPiece> pieces =
      LevelText::Read(R"~([{"id":1,"pos":"(1.00, 2.00, 0.00)"},{"pos":"(0, 0, 0)"},{"id":2},)~"
                      R"~({"id":"x","pos":"(0, 0, 0)"},{"id":3,"pos":"(nope)"},7,)~"
                      R"~({"id":1e400,"pos":"(0, 0, 0)"},)~"
                      R"~({"pos":"(5.00, 6.00, 0.00)","id":4294967299,"extra":true}])~");
  EXPECT_EQ(pieces, (std::vector<LevelPiece>{{1, {1, 2, 0}}, {3, {5, 6, 0}}}))
      << "4294967299 narrows to 3; an id beyond a double spoils only its own piece";
  EXPECT_EQ(log.Count(LogType::Error, "Can't read 4 of the level text's pieces"), 1);

  for (const char* text : {"{}", "not json", "", "5"}) {
    log.Clear();
    EXPECT_TRUE(LevelText::Read(text).empty()) << text;
    EXPECT_EQ(log.Count(LogType::Error, "not a JSON array"), 1) << text;
  }
}

TEST(LevelTextTest, ReadingTakesTheLastOfARepeatedKeyAndNoContainerAsAValue) {
  struct Case {
    const char* text;
    std::vector<LevelPiece> pieces;
    int broken;
  };
  const std::vector<Case> cases = {
      {R"~([{"id":1,"pos":"(0, 0, 0)","id":2}])~", {{2, {0, 0, 0}}}, 0},
      {R"~([{"id":1,"pos":"(nope)","pos":"(1, 1, 0)"}])~", {{1, {1, 1, 0}}}, 0},
      {R"~([{"id":1,"pos":"(1, 1, 0)","pos":"(nope)"}])~", {}, 1},
      {R"~([{"id":[1],"pos":"(0, 0, 0)"},{"id":1,"pos":{"x":0}},[{"id":1,"pos":"(0, 0, 0)"}]])~",
       {},
       3},
      {R"~([{"more":{"id":5,"pos":"(9, 9, 9)","deep":[[{}]]},"id":6,"pos":"(1, 2, 3)"},null])~",
       {{6, {1, 2, 3}}},
       1},
      {R"~([{"id":1.5,"pos":"(0, 0, 0)"},{"id":2e0,"pos":"(0, 0, 0)"},{"id":3,"pos":7}])~",
       {{2, {0, 0, 0}}},
       2},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.Clear();
    EXPECT_EQ(LevelText::Read(c.text), c.pieces);
    EXPECT_EQ(log.Count(LogType::Error, fmt::format("Can't read {} of", c.broken)),
              c.broken > 0 ? 1 : 0);
  }
  // Pieces read before the text turns out not to be JSON are not kept.
  log.Clear();
  const char* cutShort = R"~([{"id":1,"pos":"(0, 0, 0)"},{"id":)~";
  EXPECT_TRUE(LevelText::Read(cutShort).empty());
  EXPECT_EQ(log.Count(LogType::Error, "not a JSON array"), 1);
}

}  // namespace
}  // namespace lm
