#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Debug.h"

namespace lm {
class BoxCollider;
}  // namespace lm

namespace lm::test {

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

struct LogLine {
  LogType type;
  std::string message;
  std::string stackTrace;
};

// Collects the log lines of its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<LogLine> OfType(LogType type) const;
  // Lines of that type whose message contains `text`.
  int Count(LogType type, const std::string& text = "") const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& contents);

// A box of the tag's name and that tag, one unit deep, centred on `center`: a piece for the
// character to stand on, run into or pass through (a trigger).
BoxCollider* TaggedBox(const std::string& tag, glm::vec2 center, glm::vec2 size,
                       bool trigger = false);

// A headless engine with its own data folder, stepped at 60 frames per second; afterwards the
// registry (Global) is as a new process has it.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineConfig config = {});
  ~EngineTest() override;

  void Step(int frames = 1) { driver_->Step(frames); }
  void StepSeconds(double seconds) { driver_->StepSeconds(seconds); }
  Engine& engine() { return *engine_; }
  HeadlessDriver& driver() { return *driver_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  TempDir dataDir_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HeadlessDriver> driver_;
};

}  // namespace lm::test
