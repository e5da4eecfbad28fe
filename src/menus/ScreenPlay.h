#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "menus/LevelSelectEntry.h"

namespace lm {

class BrowserThumbnails;
class Dialog;
class KTRAudioTransmitter;
class MainMenuManager;

// The level browser: a scrolling grid with an entry that makes a new level, then one entry per
// saved level. A selected level plays, opens in the editor or, once confirmed, is deleted;
// playing and editing hand the level over through the registry and load the level scene.
// Only the rows in or next to the zone's window have entries, with their thumbnails decoded at
// the size shown: the grid finds them from the scroll offset alone and hands the entries of rows
// that go to rows that come, so a scroll frame and the grid's memory cost what is near the
// window, however many levels there are.
class ScreenPlay : public Component {
  LM_COMPONENT(ScreenPlay, Component)

 public:
  // The grid's measures: entries 9 units wide and 5 high with 0.5 between columns, rows 5.5
  // apart, the first row's top at the content's top.
  static constexpr float kColumnStep = 9.5f;
  static constexpr float kRowStep = 5.5f;
  static constexpr float kEntryHalfHeight = 2.5f;
  static constexpr float kFirstRowY = -kEntryHalfHeight;
  static constexpr float kEntryZ = -0.1f;

  // How far the content reaches below the last row's middle: half an entry, and whatever the
  // layout adds so that at the end of the scroll the last row stands whole above what covers
  // the bottom of the zone's window.
  float bottomRoom = kEntryHalfHeight;

  Ref<MainMenuManager> mainMenuMngr;
  Ref<GameObject> contentParent;
  Ref<ScrollInputCtrl> scrollInputCtrl;
  // A second zone of the screen, none when the scene has no such content.
  Ref<ScrollZone> scrollZoneChar;
  Ref<ScrollZone> scrollZoneLevels;
  // What covers the entries scrolled out of the grid's window.
  std::vector<Ref<GameObject>> scrollMasks;
  Ref<KTRAudioTransmitter> audioInput;
  Ref<LevelSelectEntry> levelSelectEntryPrefab;
  // The delete question: a dialog of the priority rule below the settings and the level's name,
  // which push it aside.
  Ref<GameObject> dialogDeleteLevel;
  Ref<TextLabel> textDeleteLvlName;
  // Takes the place after the new-level entry while the level folder can't be read; switched
  // off otherwise.
  Ref<GameObject> levelsNotice;
  // Takes that place while the levels are kept in memory only; switched off otherwise.
  Ref<GameObject> memoryNotice;

  static void DeclareMessages(MessageTable::Builder<ScreenPlay>& m) {
    m.Add("OnBtnBack", &ScreenPlay::OnBtnBack);
    m.Add("OnBtnSettings", &ScreenPlay::OnBtnSettings);
    m.Add("OnBtnDeleteLevel", &ScreenPlay::OnBtnDeleteLevel);
    m.Add("OnBtnDeleteNo", &ScreenPlay::OnBtnDeleteNo);
    m.Add("OnBtnDeleteYes", &ScreenPlay::OnBtnDeleteYes);
    m.Add("OnScrollZoneStartScroll", &ScreenPlay::OnScrollZoneStartScroll);
    m.Add("OnScrollZoneStopScroll", &ScreenPlay::OnScrollZoneStopScroll);
  }

  void Open();
  void Close();
  // Lists the level folder again, as it is now (another tab of the page wrote to it); an open
  // browser shows the new listing at once, a closed one when it opens.
  void RefreshLevels();
  bool IsOpen() const { return contentParent && contentParent->activeSelf(); }
  void OnLevelEntrySelected(LevelSelectEntry* useEntry);
  void LoadLevelToPlay(LevelSelectEntry* entry);
  void LoadLevelToCreate(LevelSelectEntry* entry);
  void UpdateEntriesOnScroll(bool isScrolling);
  void OnBtnBack();
  void OnBtnSettings();
  void OnBtnDeleteLevel();
  void OnBtnDeleteNo();
  void OnBtnDeleteYes();
  void OnScrollZoneStartScroll(ScrollZone* useScrollZone);
  void OnScrollZoneStopScroll(ScrollZone* useScrollZone);

  // The entries of the rows near the window, in display order; the new-level entry comes first
  // when its row is near.
  const std::vector<Ref<LevelSelectEntry>>& entries() const { return levelSelectEntries; }
  // The levels in the grid, near the window or not.
  size_t levelCount() const { return slotCount > 0 ? slotCount - 1 : 0; }
  LevelSelectEntry* selectedEntry() const { return selectedLevelEntry.Get(); }
  // The number of grid columns for a zone whose content is that wide: at least one.
  static int ColumnsFor(float contentWidth);
  // The rows that have entries now, first and last (last < first when none).
  int windowFirstRow() const { return windowFirst; }
  int windowLastRow() const { return windowLast; }
  // Thumbnails asked for and not yet shown.
  size_t thumbnailsPending() const;
  // The pixels a picture on the entry's thumbnail covers on the screen as its camera draws it.
  static glm::ivec2 ShownSize(const LevelSelectEntry& entry);

 protected:
  void LateUpdate() override;

 private:
  void PopulateLevels();
  void LayOutEntries();
  // Gives the rows that come near the window their entries, and their thumbnails asked for, and
  // takes them from the rows that go; once the grid rests, asks for every near thumbnail at the
  // size it shows there.
  void UpdateWindow();
  // The grid's cells: 0 the new-level entry, then the notices shown, then the levels. A slot is
  // an entry's place (0: the new-level entry, i: level i - 1).
  glm::vec3 CellPosition(size_t cell) const;
  size_t CellOf(size_t slot) const;
  // The slots whose cells lie in those rows, [first, end).
  std::pair<size_t, size_t> SlotsInRows(int first, int last) const;
  // An entry for the slot (0: the new-level entry), a spare one when there is one.
  LevelSelectEntry* MakeEntry(size_t slot);
  void SpareEntry(LevelSelectEntry& entry);
  void WantThumbnail(LevelSelectEntry& entry, size_t slot);
  void Deselect();
  Dialog* DeleteQuestion() const;
  void CloseDeleteQuestion();

  bool isLevelsPopulated = false;
  std::vector<Ref<LevelSelectEntry>> levelSelectEntries;
  Ref<LevelSelectEntry> selectedLevelEntry;
  // Switched off, for the rows that come near next.
  std::vector<Ref<LevelSelectEntry>> spareEntries;
  // Made anew for each filling of the grid, never shared by a copy of the screen.
  std::shared_ptr<BrowserThumbnails> thumbnails;
  size_t slotCount = 0;          // the new-level entry and the levels
  bool entriesTakeInput = true;  // not while the grid scrolls
  int columns = 1;
  size_t noticeCells = 0;
  int windowFirst = 0;
  int windowLast = -1;
  float restingOffset = 0.0f;  // the scroll offset of the last frame
  bool sizesChecked = false;
};

}  // namespace lm
