#include "menus/ScreenPlay.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/Dialog.h"
#include "levels/LevelInventoryManager.h"
#include "menus/DialogNameLevel.h"
#include "menus/LevelSelectEntry.h"
#include "menus/MainMenuManager.h"

namespace lm {
namespace {

bool HasLevelText(const LevelData& level) {
  return level.sLvlData && !level.sLvlData->empty();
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
  for (const Ref<LevelSelectEntry>& entry : levelSelectEntries) {
    if (!entry) continue;
    // Out of sight now, gone at the end of the frame.
    entry->gameObject().SetActive(false);
    Destroy(&entry->gameObject());
  }
  levelSelectEntries.clear();
  if (!levelSelectEntryPrefab || !scrollZoneLevels || !scrollZoneLevels->scrollTrans) return;
  Transform* content = scrollZoneLevels->scrollTrans.Get();
  const auto add = [&](bool isCreateNew, std::shared_ptr<Texture2D> thumb,
                       const std::string& name) {
    LevelSelectEntry* entry = Instantiate(*levelSelectEntryPrefab, content);
    entry->Initialize(this, isCreateNew, std::move(thumb), name, audioInput.Get());
    levelSelectEntries.emplace_back(entry);
  };
  add(true, nullptr, "");
  for (const LevelData& level : LevelInventoryManager::levelsData)
    add(false, level.texThumb, level.sName.value_or(""));
  if (levelsNotice) levelsNotice->SetActive(LevelInventoryManager::listingFailed);
  if (memoryNotice) {
    memoryNotice->SetActive(!LevelInventoryManager::listingFailed &&
                            LevelInventoryManager::keptInMemoryOnly);
  }
  LayOutEntries();
  isLevelsPopulated = true;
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
  std::vector<Transform*> slots;
  for (const Ref<LevelSelectEntry>& entry : levelSelectEntries)
    slots.push_back(&entry->transform());
  // Right after the new-level entry, where it is seen before any level.
  for (const Ref<GameObject>& notice : {levelsNotice, memoryNotice}) {
    if (notice && notice->activeSelf())
      slots.insert(slots.begin() + std::min<size_t>(1, slots.size()), &notice->transform());
  }
  const float width = scrollZoneLevels->contentSize.x;
  const int columns = ColumnsFor(width);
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
