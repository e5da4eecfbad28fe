#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/NumberText.h"
#include "levelscene/LevelSceneFixture.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

// The game itself, headless on an upright phone, playing a level of its data folder with a
// script's fingers; the buttons' places come from the same scene loaded in this process.
class FingerScriptTest : public test::LevelSceneFixture {
 protected:
  FingerScriptTest() : LevelSceneFixture(test::Phone(390, 844)) {}
  void SetUp() override {
    if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  }

  // The state lines the run printed.
  std::vector<std::string> Run(const std::string& script) {
    const auto game = dataDir() / "game";
    std::filesystem::create_directories(game / "myLevels");
    test::WriteFile(game / "myLevels" / "Meadow.lvl", "\n" + test::GapLevel() + "\n");
    const auto path = dataDir() / "script.txt";
    test::WriteFile(path, script);
    const auto out = dataDir() / "out.txt";
    const std::string command = fmt::format(
        "{} --headless --mobile --size 390x844 --data-dir '{}' --level Meadow --script '{}' "
        ">'{}' 2>&1",
        test::GameBinary(), game.string(), path.string(), out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << test::ReadFile(out);
    std::vector<std::string> states;
    std::istringstream lines(test::ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("state ", 0) == 0) states.push_back(line);
    }
    return states;
  }
  // Top-left pixels, as scripts give them.
  static std::string At(const Component& on) {
    const glm::vec2 p = Pixel(on);
    return fmt::format("{:.0f} {:.0f}", p.x, 844.0f - p.y);
  }
  static std::string Field(const std::string& state, const std::string& key) {
    const size_t at = state.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 2;
    return state.substr(from, state.find(' ', from) - from);
  }
  static float CharacterX(const std::string& state) {
    const std::string xy = Field(state, "character");
    return NumberText::ParseFloat(xy.substr(0, xy.find(','))).value_or(-1000.0f);
  }
};

TEST_F(FingerScriptTest, OneFingerHoldsRightAndASecondOneLandingLaterJumps) {
  Open(test::GapLevel(), true);
  const std::string right = At(*Screen().charInputMoveR);
  const std::string jump = At(*Screen().charInputJump);
  const std::vector<std::string> states =
      Run(fmt::format("frames 30\nstate\n"
                      "finger 1 down {0}\nframes 20\nstate\n"
                      "finger 2 down {1}\nframes 5\nstate\n"
                      "finger 2 up\nfinger 1 up\n",
                      right, jump));
  ASSERT_EQ(states.size(), 3u);
  for (const std::string& s : states)
    EXPECT_EQ(s.rfind("state scene=levelBase mode=play character=", 0), 0u) << s;
  const auto grounded = [&](size_t i) { return Field(states[i], "grounded"); };
  EXPECT_EQ(grounded(0), "1") << states[0];
  EXPECT_EQ(grounded(1), "1") << "running: " << states[1];
  EXPECT_GT(CharacterX(states[1]), CharacterX(states[0])) << states[1];
  EXPECT_EQ(grounded(2), "0") << "jumped while running: " << states[2];
  EXPECT_GT(CharacterX(states[2]), CharacterX(states[1])) << states[2];
}

}  // namespace
}  // namespace lm
