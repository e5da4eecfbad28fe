#pragma once

#include <memory>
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
// Only the rows in or next to the zone's window are active, with their thumbnails decoded at the
// size shown: the grid finds them from the scroll offset alone, so a scroll frame costs what is
// near the window, and a long grid holds the pixels of a few screens of entries.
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

  // The entries in display order, the new-level entry first.
  const std::vector<Ref<LevelSelectEntry>>& entries() const { return levelSelectEntries; }
  LevelSelectEntry* selectedEntry() const { return selectedLevelEntry.Get(); }
  // The number of grid columns for a zone whose content is that wide: at least one.
  static int ColumnsFor(float contentWidth);
  // The rows active now, first and last (last < first when none).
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
  // Switches rows on and off as they come near the window or leave it, and asks for the
  // thumbnails of the rows that came near; once the grid rests, for every row near the window
  // at the size it shows now.
  void UpdateWindow();
  void SetRowsActive(int first, int last, bool active);
  void WantThumbnails(int first, int last);
  void Deselect();
  Dialog* DeleteQuestion() const;
  void CloseDeleteQuestion();

  bool isLevelsPopulated = false;
  std::vector<Ref<LevelSelectEntry>> levelSelectEntries;
  Ref<LevelSelectEntry> selectedLevelEntry;
  // Made anew for each filling of the grid, never shared by a copy of the screen.
  std::shared_ptr<BrowserThumbnails> thumbnails;
  int columns = 1;
  int windowFirst = 0;
  int windowLast = -1;
  float restingOffset = 0.0f;
  bool sizesChecked = false;
};

}  // namespace lm
