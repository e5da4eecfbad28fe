#include "online/DataPrivacy.h"

#include "engine/Engine.h"

#include <exception>
#include <utility>

#include "engine/core/Debug.h"

namespace lm {

DataPrivacy* DataPrivacy::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<DataPrivacy>() : nullptr;
}

void DataPrivacy::FetchPrivacyUrl(OnUrl onUrl, OnError onError) {
  auto state = std::make_shared<Request::State>();
  state->module = this;
  state->onUrl = std::move(onUrl);
  state->onError = std::move(onError);
  Fetch(Request(std::move(state)));
}

void DataPrivacy::EndFrame() {
  // Answers given while these are delivered wait for the next frame.
  for (const auto& answer : std::exchange(answers_, {})) {
    try {
      answer();
    } catch (const std::exception& e) {
      Debug::LogException(e.what());
    }
  }
}

bool DataPrivacy::Request::TakeAnswer() {
  if (state_->answered) return false;
  state_->answered = true;
  return true;
}

void DataPrivacy::Request::Succeed(std::string url) {
  if (!TakeAnswer()) return;
  state_->module->answers_.push_back([state = state_, url = std::move(url)] {
    if (state->onUrl) state->onUrl(url);
  });
}

void DataPrivacy::Request::Fail(std::string reason) {
  if (!TakeAnswer()) return;
  state_->module->answers_.push_back([state = state_, reason = std::move(reason)] {
    if (state->onError) state->onError(reason);
  });
}

}  // namespace lm
