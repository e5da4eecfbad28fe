#include "menus/ScreenPlay.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/Dialog.h"
#include "levels/LevelInventoryManager.h"
#include "menus/BrowserThumbnails.h"
#include "menus/DialogNameLevel.h"
#include "menus/LevelSelectEntry.h"
#include "menus/MainMenuManager.h"

namespace lm {
namespace {

bool HasLevelText(const LevelData& level) {
  return level.sLvlData && !level.sLvlData->empty();
}

// The first camera that draws the object's layer.
const Camera* CameraFor(const GameObject& object) {
  for (const Camera* camera : Camera::allCameras()) {
    if (((camera->cullingMask >> object.layer()) & 1u) != 0) return camera;
  }
  return nullptr;
}

}  // namespace

int ScreenPlay::ColumnsFor(float contentWidth) {
  return std::max(1, static_cast<int>(std::floor(contentWidth / kColumnStep)));
}

void ScreenPlay::Open() {
  if (contentParent) contentParent->SetActive(true);
  if (scrollInputCtrl) {
    std::vector<Ref<ScrollZone>> zones;
    for (const Ref<ScrollZone>& zone : {scrollZoneChar, scrollZoneLevels}) {
      if (zone) zones.push_back(zone);
    }
    scrollInputCtrl->SetScrollZones(std::move(zones));
    scrollInputCtrl->SetActive(true);
  }
  for (const Ref<GameObject>& mask : scrollMasks) {
    if (mask) mask->SetActive(true);
  }
  PopulateLevels();
}

void ScreenPlay::Close() {
  if (contentParent) contentParent->SetActive(false);
  if (scrollInputCtrl) scrollInputCtrl->SetActive(false);
}

void ScreenPlay::PopulateLevels() {
  if (isLevelsPopulated) return;
  thumbnails = std::make_shared<BrowserThumbnails>();
  windowFirst = 0;
  windowLast = -1;
  sizesChecked = false;
  for (const Ref<LevelSelectEntry>& entry : levelSelectEntries) {
    if (!entry) continue;
    // Out of sight now, gone at the end of the frame.
    entry->gameObject().SetActive(false);
    Destroy(&entry->gameObject());
  }
  levelSelectEntries.clear();
  if (!levelSelectEntryPrefab || !scrollZoneLevels || !scrollZoneLevels->scrollTrans) return;
  Transform* content = scrollZoneLevels->scrollTrans.Get();
  const auto add = [&](bool isCreateNew, const std::string& name) {
    LevelSelectEntry* entry = Instantiate(*levelSelectEntryPrefab, content);
    entry->Initialize(this, isCreateNew, name, audioInput.Get());
    // Switched on when its row comes near the window.
    entry->gameObject().SetActive(false);
    levelSelectEntries.emplace_back(entry);
  };
  add(true, "");
  for (const LevelData& level : LevelInventoryManager::levelsData)
    add(false, level.sName.value_or(""));
  if (levelsNotice) levelsNotice->SetActive(LevelInventoryManager::listingFailed);
  LayOutEntries();
  isLevelsPopulated = true;
  UpdateWindow();
}

// Centred on the zone's x = 0, rows going down from its top: the entries, then the notice.
void ScreenPlay::LayOutEntries() {
  std::vector<Transform*> slots;
  for (const Ref<LevelSelectEntry>& entry : levelSelectEntries)
    slots.push_back(&entry->transform());
  if (levelsNotice && levelsNotice->activeSelf()) slots.push_back(&levelsNotice->transform());
  const float width = scrollZoneLevels->contentSize.x;
  columns = ColumnsFor(width);
  const float c = static_cast<float>(columns);
  const float x0 = 4.5f - (c * 9.0f + (c - 1.0f) * 0.5f) * 0.5f;
  float lastY = 0.0f;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int row = static_cast<int>(i) / columns;
    const int column = static_cast<int>(i) - columns * row;
    lastY = static_cast<float>(row) * -kRowStep + kFirstRowY;
    slots[i]->SetLocalPosition({x0 + static_cast<float>(column) * kColumnStep, lastY, kEntryZ});
  }
  scrollZoneLevels->UpdateContentSize({width, std::abs(lastY) + bottomRoom});
}

size_t ScreenPlay::thumbnailsPending() const {
  return thumbnails ? thumbnails->pending() : 0;
}

glm::ivec2 ScreenPlay::ShownSize(const LevelSelectEntry& entry) {
  const Renderer* quad = entry.thumbRenderer.Get();
  const Camera* camera = quad != nullptr ? CameraFor(quad->gameObject()) : nullptr;
  if (camera == nullptr || camera->orthographicSize <= 0.0f) return {0, 0};
  // The corners as the scene drawer places them, rounded to whole pixels as they are drawn.
  const glm::vec4 r = camera->pixelRect();
  const float pixelsPerUnit = r.w / (2.0f * camera->orthographicSize);
  const glm::mat4 toViewport =
      glm::translate(glm::mat4(1.0f), glm::vec3(r.z * 0.5f, r.w * 0.5f, 0.0f)) *
      glm::scale(glm::mat4(1.0f), glm::vec3(pixelsPerUnit, -pixelsPerUnit, 1.0f)) *
      camera->worldToCameraMatrix();
  const glm::mat4 m = toViewport * quad->transform().localToWorldMatrix();
  const glm::vec4 a = m * glm::vec4(-0.5f, 0.5f, 0.0f, 1.0f);
  const glm::vec4 b = m * glm::vec4(0.5f, -0.5f, 0.0f, 1.0f);
  return {static_cast<int>(std::abs(std::round(b.x) - std::round(a.x))),
          static_cast<int>(std::abs(std::round(b.y) - std::round(a.y)))};
}

void ScreenPlay::LateUpdate() {
  if (!isLevelsPopulated || !IsOpen()) return;
  UpdateWindow();
  if (thumbnails) thumbnails->Collect();
}

void ScreenPlay::SetRowsActive(int first, int last, bool active) {
  const int count = static_cast<int>(levelSelectEntries.size());
  for (int i = std::max(0, first * columns); i < std::min(count, (last + 1) * columns); ++i) {
    LevelSelectEntry* entry = levelSelectEntries[static_cast<size_t>(i)].Get();
    if (entry == nullptr) continue;
    entry->gameObject().SetActive(active);
    if (!active && thumbnails) thumbnails->Drop(*entry);
  }
}

void ScreenPlay::WantThumbnails(int first, int last) {
  if (!thumbnails) return;
  const std::vector<LevelData>& levels = LevelInventoryManager::levelsData;
  const int count = static_cast<int>(levelSelectEntries.size());
  // Entry i shows level i - 1: the new-level entry comes first.
  for (int i = std::max(1, first * columns); i < std::min(count, (last + 1) * columns); ++i) {
    LevelSelectEntry* entry = levelSelectEntries[static_cast<size_t>(i)].Get();
    const size_t level = static_cast<size_t>(i - 1);
    if (entry == nullptr || level >= levels.size()) continue;
    const std::optional<std::string>& text = levels[level].sTexData;
    thumbnails->Want(*entry, text ? &*text : nullptr, ShownSize(*entry));
  }
}

void ScreenPlay::UpdateWindow() {
  if (!scrollZoneLevels || !scrollZoneLevels->scrollTrans || levelSelectEntries.empty()) return;
  const float offset = scrollZoneLevels->scrollTrans->localPosition().y;
  const float visible = scrollZoneLevels->zoneVisibleSize.y;
  const int rows = (static_cast<int>(levelSelectEntries.size()) + columns - 1) / columns;
  // A row spans kRowStep below the content's top for each row before it; one more row on each
  // side is near, so that its thumbnail is on its way before it shows.
  const int first = std::max(0, static_cast<int>(std::floor(offset / kRowStep)) - 2);
  const int last =
      std::min(rows - 1, static_cast<int>(std::floor((offset + visible) / kRowStep)) + 1);
  if (first != windowFirst || last != windowLast) {
    // Off first, then on: an entry in both ranges ends up on.
    SetRowsActive(windowFirst, std::min(windowLast, first - 1), false);
    SetRowsActive(std::max(windowFirst, last + 1), windowLast, false);
    SetRowsActive(first, std::min(last, windowFirst - 1), true);
    SetRowsActive(std::max(first, windowLast + 1), last, true);
    WantThumbnails(first, std::min(last, windowFirst - 1));
    WantThumbnails(std::max(first, windowLast + 1), last);
    windowFirst = first;
    windowLast = last;
  }
  // Once the grid rests, every near thumbnail at the size it shows there.
  if (offset != restingOffset) {
    restingOffset = offset;
    sizesChecked = false;
  } else if (!sizesChecked) {
    sizesChecked = true;
    WantThumbnails(windowFirst, windowLast);
  }
}

void ScreenPlay::OnLevelEntrySelected(LevelSelectEntry* useEntry) {
  if (selectedLevelEntry && selectedLevelEntry.Get() != useEntry)
    selectedLevelEntry->OnDeselected();
  selectedLevelEntry = useEntry;
}

void ScreenPlay::Deselect() {
  if (selectedLevelEntry) selectedLevelEntry->OnDeselected();
  selectedLevelEntry = nullptr;
}

void ScreenPlay::UpdateEntriesOnScroll(bool isScrolling) {
  for (const Ref<LevelSelectEntry>& entry : levelSelectEntries) {
    if (entry) entry->OnInputActiveStateChange(!isScrolling);
  }
  Deselect();
}

void ScreenPlay::OnScrollZoneStartScroll(ScrollZone*) {
  UpdateEntriesOnScroll(true);
}

void ScreenPlay::OnScrollZoneStopScroll(ScrollZone*) {
  UpdateEntriesOnScroll(false);
}

void ScreenPlay::LoadLevelToPlay(LevelSelectEntry* entry) {
  Global::loadLvlAsPlay = true;
  Global::loadLvlData = LevelInventoryManager::GetLevelData(entry->sLevelName);
  if (!HasLevelText(Global::loadLvlData)) {
    Debug::LogWarning("Can't load level because level data is null or empty");
    return;
  }
  SceneManager::LoadScene(kLevelScene);
}

void ScreenPlay::LoadLevelToCreate(LevelSelectEntry* entry) {
  Global::loadLvlAsPlay = false;
  LevelData level =
      entry->IsCreateNew() ? LevelData{} : LevelInventoryManager::GetLevelData(entry->sLevelName);
  // A listed level opens as it is, even one whose file holds no level text yet: its name and
  // thumbnail stay with it.
  if (level.sName && !level.sName->empty()) {
    Global::loadLvlData = std::move(level);
    SceneManager::LoadScene(kLevelScene);
    return;
  }
  // "New level" asks for a name; so does a file without one (".lvl"), which the store never
  // writes: the editor keeps its copy under the name given.
  DialogNameLevel* dialog = mainMenuMngr ? mainMenuMngr->CreateNameLevelDialog() : nullptr;
  if (dialog == nullptr) return;
  dialog->Open(mainMenuMngr->cameraDialogs.Get(), [level](const std::string& sName) {
    Global::loadLvlData = level;
    Global::loadLvlData.sName = sName;
    SceneManager::LoadScene(kLevelScene);
  });
}

void ScreenPlay::OnBtnBack() {
  if (mainMenuMngr) mainMenuMngr->OpenScreenMain();
}

void ScreenPlay::OnBtnSettings() {
  if (mainMenuMngr) mainMenuMngr->OpenSettings();
}

Dialog* ScreenPlay::DeleteQuestion() const {
  return dialogDeleteLevel ? dialogDeleteLevel->GetComponent<Dialog>() : nullptr;
}

void ScreenPlay::CloseDeleteQuestion() {
  Dialog* question = DeleteQuestion();
  if (question != nullptr && question->isOpen) question->CloseFromSendMessage();
}

void ScreenPlay::OnBtnDeleteLevel() {
  Dialog* question = DeleteQuestion();
  if (!selectedLevelEntry || question == nullptr || !question->CheckOpen()) return;
  question->OpenBasic();
  if (textDeleteLvlName) {
    textDeleteLvlName->richText = false;
    textDeleteLvlName->text = selectedLevelEntry->ShownName();
  }
}

void ScreenPlay::OnBtnDeleteNo() {
  CloseDeleteQuestion();
}

void ScreenPlay::OnBtnDeleteYes() {
  if (!selectedLevelEntry) return;
  // A file that has gone already keeps the dialog open and the entry in the grid.
  if (!LevelInventoryManager::DeleteLevel(selectedLevelEntry->sLevelName)) return;
  CloseDeleteQuestion();
  Destroy(&selectedLevelEntry->gameObject());
  selectedLevelEntry = nullptr;
  isLevelsPopulated = false;
  PopulateLevels();
}

}  // namespace lm
