#include "levelscene/ThumbnailCtrl.h"

#include <memory>

#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelSaveNotice.h"
#include "levelscene/ScreenshotCtrl.h"

namespace lm {

void ThumbnailCtrl::OnBtnScreenshot() {
  if (screenshotCtrl) screenshotCtrl->StartScreenshot();
}

void ThumbnailCtrl::OnScreenshotTaken() {
  if (dialogScreenshot) dialogScreenshot->SetActive(true);
}

void ThumbnailCtrl::OnBtnUseScreenshot() {
  if (dialogScreenshot) dialogScreenshot->SetActive(false);
  if (!screenshotCtrl || !lvlMngr) return;
  std::shared_ptr<Texture2D> picture = screenshotCtrl->GetScreenshot();
  if (!picture) return;
  // The picture joins the level text of the last change, which may still be on its way.
  if (lvlCreateMngr) lvlCreateMngr->FinishSaves();
  LevelData level = lvlMngr->levelData;
  const Thumbnail before{level.sTexData, level.texThumb};
  // A level is one to edit by its level text: a picture taken before the first piece must not
  // leave it without one.
  if (!level.sLvlData || level.sLvlData->empty())
    level.sLvlData = LevelText::Write(lvlMngr->LevelPieces());
  bool wasSaved = false;
  lvlMngr->levelData = LevelInventoryManager::SaveScreenshot(level, picture, &wasSaved);
  if (!wasSaved) {
    if (saveNotice) saveNotice->OnLevelNotSaved();
    return;
  }
  const LevelData& saved = lvlMngr->levelData;
  if (lvlCreateMngr) lvlCreateMngr->OnThumbnailSaved(before, {saved.sTexData, saved.texThumb});
}

void ThumbnailCtrl::OnBtnCancelScreenshot() {
  if (dialogScreenshot) dialogScreenshot->SetActive(false);
}

}  // namespace lm
