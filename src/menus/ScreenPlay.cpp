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
  selectedLevelEntry = nullptr;
  for (std::vector<Ref<LevelSelectEntry>>* list : {&levelSelectEntries, &spareEntries}) {
    for (const Ref<LevelSelectEntry>& entry : *list) {
      if (!entry) continue;
      // Out of sight now, gone at the end of the frame.
      entry->gameObject().SetActive(false);
      Destroy(&entry->gameObject());
    }
    list->clear();
  }
  if (!levelSelectEntryPrefab || !scrollZoneLevels || !scrollZoneLevels->scrollTrans) return;
  slotCount = LevelInventoryManager::levelsData.size() + 1;
  if (levelsNotice) levelsNotice->SetActive(LevelInventoryManager::listingFailed);
  if (memoryNotice) {
    memoryNotice->SetActive(!LevelInventoryManager::listingFailed &&
                            LevelInventoryManager::keptInMemoryOnly);
  }
  LayOutEntries();
  isLevelsPopulated = true;
  UpdateWindow();
}

glm::vec3 ScreenPlay::CellPosition(size_t cell) const {
  const float c = static_cast<float>(columns);
  const float x0 = 4.5f - (c * 9.0f + (c - 1.0f) * 0.5f) * 0.5f;
  const int row = static_cast<int>(cell) / columns;
  const int column = static_cast<int>(cell) - columns * row;
  return {x0 + static_cast<float>(column) * kColumnStep,
          static_cast<float>(row) * -kRowStep + kFirstRowY, kEntryZ};
}

size_t ScreenPlay::CellOf(size_t slot) const {
  return slot == 0 ? 0 : slot + noticeCells;
}

std::pair<size_t, size_t> ScreenPlay::SlotsInRows(int first, int last) const {
  const size_t cellBegin = static_cast<size_t>(first * columns);
  const size_t cellEnd = static_cast<size_t>((last + 1) * columns);
  // The notices' cells hold no entry: the slots of the rows are those of the other cells.
  const auto slotAt = [&](size_t cell) {
    return cell == 0 ? 0 : cell <= noticeCells ? 1 : cell - noticeCells;
  };
  const size_t begin = std::min(slotCount, slotAt(cellBegin));
  return {begin, std::max(begin, std::min(slotCount, slotAt(cellEnd)))};
}

void ScreenPlay::RefreshLevels() {
  Deselect();
  LevelInventoryManager::LoadMySavedLevels();
  isLevelsPopulated = false;
  if (IsOpen()) PopulateLevels();
}

// Centred on the zone's x = 0, rows going down from its top: the new-level entry, the notice,
// then the levels.
void ScreenPlay::LayOutEntries() {
  const float width = scrollZoneLevels->contentSize.x;
  columns = ColumnsFor(width);
  // Right after the new-level entry, where they are seen before any level.
  noticeCells = 0;
  for (const Ref<GameObject>& notice : {levelsNotice, memoryNotice}) {
    if (notice && notice->activeSelf())
      notice->transform().SetLocalPosition(CellPosition(1 + noticeCells++));
  }
  const float lastY = CellPosition(slotCount + noticeCells - 1).y;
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

LevelSelectEntry* ScreenPlay::MakeEntry(size_t slot) {
  LevelSelectEntry* entry = nullptr;
  while (entry == nullptr && !spareEntries.empty()) {
    entry = spareEntries.back().Get();
    spareEntries.pop_back();
  }
  if (entry == nullptr) {
    entry = Instantiate(*levelSelectEntryPrefab, scrollZoneLevels->scrollTrans.Get());
    if (entry == nullptr) return nullptr;
  }
  const std::vector<LevelData>& levels = LevelInventoryManager::levelsData;
  // Slot 0 is the new-level entry; slot i shows level i - 1.
  const bool isCreateNew = slot == 0;
  const std::string name =
      isCreateNew || slot > levels.size() ? "" : levels[slot - 1].sName.value_or("");
  entry->Initialize(this, isCreateNew, name, audioInput.Get());
  entry->transform().SetLocalPosition(CellPosition(CellOf(slot)));
  entry->gameObject().SetActive(true);
  entry->OnInputActiveStateChange(entriesTakeInput);
  return entry;
}

void ScreenPlay::SpareEntry(LevelSelectEntry& entry) {
  if (selectedLevelEntry.Get() == &entry) Deselect();
  if (thumbnails) thumbnails->Drop(entry);
  entry.gameObject().SetActive(false);
  spareEntries.emplace_back(&entry);
}

void ScreenPlay::WantThumbnail(LevelSelectEntry& entry, size_t slot) {
  const std::vector<LevelData>& levels = LevelInventoryManager::levelsData;
  if (!thumbnails || slot == 0 || slot > levels.size()) return;
  const LevelData& level = levels[slot - 1];
  const std::string* file = level.sTexData || !level.sName
                                ? nullptr
                                : LevelInventoryManager::UnreadThumbnailFile(*level.sName);
  thumbnails->Want(entry, level.sTexData ? &*level.sTexData : nullptr, file ? *file : "",
                   ShownSize(entry));
}

void ScreenPlay::UpdateWindow() {
  if (!scrollZoneLevels || !scrollZoneLevels->scrollTrans || slotCount == 0) return;
  const float offset = scrollZoneLevels->scrollTrans->localPosition().y;
  const float visible = scrollZoneLevels->zoneVisibleSize.y;
  const int rows = (static_cast<int>(slotCount + noticeCells) + columns - 1) / columns;
  // A row spans kRowStep below the content's top for each row before it; a row more on each
  // side is near, so that its thumbnail is on its way before it shows.
  const int first = std::clamp(static_cast<int>(std::floor(offset / kRowStep)) - 2, 0, rows - 1);
  const int last =
      std::clamp(static_cast<int>(std::floor((offset + visible) / kRowStep)) + 1, first, rows - 1);
  if (first != windowFirst || last != windowLast) {
    const size_t oldFirst = SlotsInRows(windowFirst, windowLast).first;
    const auto [newFirst, newEnd] = SlotsInRows(first, last);
    std::vector<Ref<LevelSelectEntry>> kept(newEnd - newFirst);
    for (size_t i = 0; i < levelSelectEntries.size(); ++i) {
      LevelSelectEntry* entry = levelSelectEntries[i].Get();
      if (entry == nullptr) continue;
      const size_t slot = oldFirst + i;
      if (slot >= newFirst && slot < newEnd) {
        kept[slot - newFirst] = entry;
      } else {
        SpareEntry(*entry);
      }
    }
    // A fling passes rows in a frame or two: their pictures wait until the grid slows down.
    const bool slow = std::abs(offset - restingOffset) < kRowStep * 0.25f;
    for (size_t slot = newFirst; slot < newEnd; ++slot) {
      Ref<LevelSelectEntry>& place = kept[slot - newFirst];
      if (place) continue;
      place = MakeEntry(slot);
      if (place && slow) WantThumbnail(*place, slot);
    }
    levelSelectEntries = std::move(kept);
    windowFirst = first;
    windowLast = last;
  }
  // Once the grid rests, every near thumbnail at the size it shows there.
  if (offset != restingOffset) {
    sizesChecked = false;
  } else if (!sizesChecked) {
    sizesChecked = true;
    const size_t firstSlot = SlotsInRows(windowFirst, windowLast).first;
    for (size_t i = 0; i < levelSelectEntries.size(); ++i) {
      if (levelSelectEntries[i]) WantThumbnail(*levelSelectEntries[i], firstSlot + i);
    }
  }
  restingOffset = offset;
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
  entriesTakeInput = !isScrolling;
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
  selectedLevelEntry = nullptr;
  isLevelsPopulated = false;
  PopulateLevels();
}

}  // namespace lm
