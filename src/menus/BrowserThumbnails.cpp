#include "menus/BrowserThumbnails.h"

#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonWriter.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelInventoryManager.h"
#include "levels/ThumbnailReader.h"

namespace lm {

void BrowserThumbnails::Want(LevelSelectEntry& entry, const std::string* text,
                             const std::string& file, glm::ivec2 size) {
  if (text != nullptr ? text->empty() : file.empty()) return;
  if (size.x <= 0 || size.y <= 0) return;
  State& state = states_[&entry];
  if (state.failed || state.size == size) return;
  if (state.ticket != 0) {
    queue_.Cancel(state.ticket);
    requests_.erase(state.ticket);
  }
  state.size = size;
  std::optional<std::string> copy;
  if (text != nullptr) copy = *text;
  state.ticket = queue_.Push([copy = std::move(copy), file, size] {
    const std::optional<std::string> read =
        copy ? copy : LevelInventoryManager::ReadThumbnailText(file);
    return read ? ThumbnailReader::DecodeShown(*read, size.x, size.y) : PngPicture{};
  });
  requests_[state.ticket] = {&entry, size};
}

void BrowserThumbnails::Drop(LevelSelectEntry& entry) {
  const auto it = states_.find(&entry);
  if (it == states_.end()) return;
  if (it->second.ticket != 0) {
    queue_.Cancel(it->second.ticket);
    requests_.erase(it->second.ticket);
  }
  const bool failed = it->second.failed;
  states_.erase(it);
  if (failed) states_[&entry].failed = true;  // a broken picture is not decoded again
  entry.ShowThumbnail(nullptr);
}

void BrowserThumbnails::Collect() {
  for (PictureQueue::Done& done : queue_.TakeDone()) {
    const auto request = requests_.find(done.ticket);
    if (request == requests_.end()) continue;
    LevelSelectEntry* entry = request->second.entry.Get();
    requests_.erase(request);
    if (entry == nullptr) continue;
    State& state = states_[entry];
    state.ticket = 0;
    PngPicture& picture = done.picture;
    if (!picture.ok() || picture.pixels.empty()) {
      state.failed = true;
      if (!picture.ok()) {
        Debug::LogError(fmt::format("Can't show the thumbnail of level {}: {}",
                                    JsonWriter::Quote(entry->sLevelName), picture.error));
      }
      continue;
    }
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Reinitialize(picture.width, picture.height, std::move(picture.pixels));
    texture->MakeDrawOnly();
    entry->ShowThumbnail(std::move(texture));
  }
}

}  // namespace lm
