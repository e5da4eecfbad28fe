#include "framework/ui/PopUp.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"

namespace lm {
namespace {
constexpr const char* kCheckTimeClose = "CheckTimeClose";
constexpr const char* kCheckClosed = "CheckClosed";
}  // namespace

void PopUp::Open(const std::string& useText) {
  StopCoroutine(kCheckClosed);
  if (text) {
    text->SetText(useText);
    text->ForceMeshUpdate();
  }
  isClosing = false;
  if (bgCreator && text) {
    const float height = text->textBounds().size().y + 2.0f * borderMargin;
    bgCreator->UpdateBgSize({bgCreator->size.x, height});
  }
  if (animCtrl) animCtrl->Play(openHash);
  // A countdown of an earlier opening keeps running.
  if (isTimed) StartCoroutine(CheckTimeClose(), kCheckTimeClose);
}

void PopUp::Close() {
  if (isClosing) return;
  isClosing = true;
  if (animCtrl) animCtrl->Play(closeHash);
  StartCoroutine(CheckClosed(), kCheckClosed);
}

Routine PopUp::CheckTimeClose() {
  float counter = 0.0f;
  for (;;) {
    if (counter < openTime) counter += Time::deltaTime();
    if (counter >= openTime) break;
    co_await NextFrame();
  }
  Close();
}

Routine PopUp::CheckClosed() {
  co_await NextFrame();
  while (animCtrl && animCtrl->currentStateHash() == closeHash)
    co_await NextFrame();
  if (destroyOnClose) {
    Destroy(&gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace lm
