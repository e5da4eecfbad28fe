#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"
#include "engine/render/PictureQueue.h"
#include "menus/LevelSelectEntry.h"

namespace lm {

// The level browser's thumbnails: each decoded on the queue's thread at the size its entry shows
// it, for the entries near the grid's window only. A picture handed to its entry is drawn and
// never read, so the renderer's copy is the only one kept; an entry that goes far from the
// window lets its picture go, and its template's picture shows until the next one arrives.
class BrowserThumbnails {
 public:
  // Asks for the entry's thumbnail at `size` pixels, from a copy of its thumbnail text or else
  // from line 1 of `file` (read on the queue's thread), unless it shows or awaits one of that
  // size, or its text held no picture that could be shown.
  void Want(LevelSelectEntry& entry, const std::string* text, const std::string& file,
            glm::ivec2 size);
  // Lets go of the entry's thumbnail and of its request.
  void Drop(LevelSelectEntry& entry);
  // Hands the finished pictures to their entries; logs those that could not be shown.
  void Collect();
  // Requests not yet handed to their entries.
  size_t pending() const { return requests_.size(); }

 private:
  struct Request {
    Ref<LevelSelectEntry> entry;
    glm::ivec2 size;
  };
  struct State {
    PictureQueue::Ticket ticket = 0;  // 0: none asked for
    glm::ivec2 size{0};               // of the picture shown or asked for
    bool failed = false;
  };

  PictureQueue queue_;
  std::unordered_map<PictureQueue::Ticket, Request> requests_;
  std::unordered_map<const LevelSelectEntry*, State> states_;
};

}  // namespace lm
