#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace lm {

class LevelCreateManager;
class LevelManager;
class LevelSaveNotice;
class ScreenshotCtrl;

// The thumbnail on the level screen: its button has the capturer (ScreenshotCtrl) take the
// picture, the confirmation dialog shows it, and keeping it saves it as the level's thumbnail,
// in the editor's history, while dropping it leaves the level as it was.
class ThumbnailCtrl : public Component {
  LM_COMPONENT(ThumbnailCtrl, Component)

 public:
  Ref<ScreenshotCtrl> screenshotCtrl;
  // Shows the captured picture with the buttons to keep it or drop it.
  Ref<GameObject> dialogScreenshot;
  // Holds the level's record, which a kept picture replaces.
  Ref<LevelManager> lvlMngr;
  Ref<LevelCreateManager> lvlCreateMngr;
  // Told when the picture can't be saved.
  Ref<LevelSaveNotice> saveNotice;

  static void DeclareMessages(MessageTable::Builder<ThumbnailCtrl>& m) {
    m.Add("OnBtnScreenshot", &ThumbnailCtrl::OnBtnScreenshot);
    m.Add("OnBtnUseScreenshot", &ThumbnailCtrl::OnBtnUseScreenshot);
    m.Add("OnBtnCancelScreenshot", &ThumbnailCtrl::OnBtnCancelScreenshot);
  }

  void OnBtnScreenshot();
  // The capturer has the picture ready.
  void OnScreenshotTaken();
  // Stores the captured picture as the level's thumbnail; a level without pieces yet gets
  // the text of an empty piece list with it, so that it stays a level to edit.
  void OnBtnUseScreenshot();
  void OnBtnCancelScreenshot();
};

}  // namespace lm
