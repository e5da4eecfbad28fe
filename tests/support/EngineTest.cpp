#include "support/EngineTest.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "framework/services/Global.h"

namespace lm::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("lm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so that they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](std::string_view message, std::string_view stack, LogType type) {
    lines_.push_back({type, std::string(message), std::string(stack)});
  });
}

LogCapture::~LogCapture() {
  Debug::RemoveListener(id_);
}

std::vector<LogLine> LogCapture::OfType(LogType type) const {
  std::vector<LogLine> out;
  for (const auto& l : lines_) {
    if (l.type == type) out.push_back(l);
  }
  return out;
}

int LogCapture::Count(LogType type, const std::string& text) const {
  int n = 0;
  for (const auto& l : lines_) {
    if (l.type == type && l.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

BoxCollider* TaggedBox(const std::string& tag, glm::vec2 center, glm::vec2 size, bool trigger) {
  GameObject* o = CreateGameObject(tag);
  o->SetTag(tag);
  o->transform().SetPosition({center, 0.0f});
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize({size, 1.0f});
  box->SetIsTrigger(trigger);
  return box;
}

EngineTest::EngineTest(EngineConfig config) {
  config.dataDir = dataDir_.str();
  config.echoLog = false;
  engine_ = std::make_unique<Engine>(config);
  driver_ = std::make_unique<HeadlessDriver>(*engine_);
}

EngineTest::~EngineTest() {
  driver_.reset();
  engine_.reset();
  // The next test's game finds the registry as a new process would.
  Global::Reset();
}

}  // namespace lm::test
