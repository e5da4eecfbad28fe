#include "engine/object/Object.h"

namespace lm {
namespace {
thread_local const HandleRemap::Map* t_remap = nullptr;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::Object(const Object& other) {
  const auto& reserved = HandleRemap::Resolve(other.handle_);
  if (reserved != other.handle_) {
    handle_ = reserved;
    handle_->target = this;
  } else {
    handle_ = std::make_shared<ObjectHandle>(ObjectHandle{this});
  }
}

Object::~Object() {
  if (handle_ && handle_->target == this) handle_->target = nullptr;
}

HandleRemap::HandleRemap(const Map& map) : previous_(t_remap) {
  t_remap = &map;
}

HandleRemap::~HandleRemap() {
  t_remap = previous_;
}

const std::shared_ptr<ObjectHandle>& HandleRemap::Resolve(
    const std::shared_ptr<ObjectHandle>& original) {
  if (t_remap == nullptr || !original) return original;
  const auto it = t_remap->find(original.get());
  return it == t_remap->end() ? original : it->second;
}

}  // namespace lm
