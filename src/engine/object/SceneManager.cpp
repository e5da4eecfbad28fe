#include "engine/object/SceneManager.h"

#include <map>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"

namespace lm {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
  static std::map<std::string, SceneManager::Builder, std::less<>> builders;
  return builders;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
  Builders().insert_or_assign(std::move(name), std::move(builder));
}

const SceneManager::Builder* SceneManager::Find(std::string_view name) {
  const auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

bool SceneManager::IsRegistered(std::string_view name) {
  return Builders().contains(name);
}

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders())
    names.push_back(name);
  return names;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Debug::LogError(fmt::format("Scene \"{}\" couldn't be loaded: no scene has that name", name));
    return;
  }
  Engine::Current().scenes().pending = std::string(name);
}

const std::string& SceneManager::activeSceneName() {
  return Engine::Current().scenes().active;
}

}  // namespace lm
