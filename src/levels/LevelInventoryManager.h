#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "levels/LevelData.h"
#include "levels/LevelPiece.h"
#include "levels/LevelSaveQueue.h"

namespace lm {

class Texture2D;

// The level store: the catalogue of the player's levels in memory (`levelsData`) and their files,
// "myLevels/<name>.lvl" in the data folder. Each file holds two lines: the thumbnail as a JSON
// array of PNG bytes, then the level text. As a component it reloads the catalogue before its
// first frame.
//
// Saves replace a file as a whole (a crash never leaves half a level), and a failed save changes
// neither the file nor the catalogue. Saves refuse the names that LevelName refuses, with a
// warning. Files of any other name that are already in the folder are listed, and can be
// deleted as long as their name stays inside the folder.
class LevelInventoryManager : public Component {
  LM_COMPONENT(LevelInventoryManager, Component)

 public:
  // The listed records leave their thumbnail text in the file (sTexData none, see
  // UnreadThumbnailFile) and hold no picture: the browser decodes the ones it shows, and a record
  // handed out by GetLevelData has its text and picture.
  static std::vector<LevelData> levelsData;
  // Whether the last listing could not read the level folder (it could not be made, is a file,
  // or can't be read); `levelsData` is empty then.
  static bool listingFailed;
  // Whether the level folder lives in memory only (a browser that keeps no data for the page):
  // the levels are gone when the game ends.
  static bool keptInMemoryOnly;

  // Rebuilds `levelsData` from the level folder (created if missing), one record per file in the
  // order the file system lists them. A folder that can't be listed gives no records and an
  // error line with the reason, never an exception.
  static void LoadMySavedLevels();
  // The thumbnail picture of a thumbnail text, or none (no text, not JSON, not a list of bytes,
  // not a PNG, larger than any thumbnail); the log lines name the level when it is given.
  static std::shared_ptr<Texture2D> ConvertStringToTexture(
      const std::optional<std::string>& sTexture,
      std::optional<std::string_view> levelName = std::nullopt);
  // Writes the level with the pieces as its level text and returns the updated record; when the
  // file can't be written or the name is refused (the log says why), it returns the record as
  // it was. `wasSaved`, where given, tells which.
  static LevelData SaveLevel(LevelData levelData, std::span<const LevelPiece> levelAssets,
                             bool* wasSaved = nullptr);
  // Saves the level with the pieces as its level text on the writer's thread (LevelSaveQueue):
  // the caller pays only for the copy of the pieces. False, with a warning, when the name is
  // refused. The catalogue takes the saved record when the write is seen to be done, by
  // TakeFinishedSaves or FinishSaves; every other call that reads or writes the files waits for
  // the background saves first, so they all reach the disk in the order they were made.
  static bool SaveLevelInBackground(const LevelData& levelData, std::vector<LevelPiece> pieces);
  using FinishedSave = LevelSaveQueue::Outcome;
  // The background saves done since the last call, in order; a failure is logged.
  static std::vector<FinishedSave> TakeFinishedSaves();
  // Waits until every background save is on disk (or failed) and takes them into the catalogue.
  static void FinishSaves();
  // Writes the level with `tex` as its thumbnail; returns and reports as SaveLevel does.
  static LevelData SaveScreenshot(LevelData levelData, std::shared_ptr<Texture2D> tex,
                                  bool* wasSaved = nullptr);
  // Replaces the record of the same name in place, or appends it.
  static void UpdateLevelData(const LevelData& levelData);
  // The file whose line 1 is the thumbnail text of the listed level of that name, while it is
  // left unread there; none once the level was saved or deleted, or when its line 1 is empty.
  static const std::string* UnreadThumbnailFile(std::string_view levelName);
  // Line 1 of a level file, the thumbnail text; none when the file can't be read or is empty.
  // Logs nothing and touches no shared state: for a worker thread.
  static std::optional<std::string> ReadThumbnailText(const std::string& file);
  // A copy of the record of that name with its thumbnail text read and decoded, or a default
  // record.
  static LevelData GetLevelData(std::string_view levelName);
  // Deletes the level's file and record; false if it is not listed or has no file.
  // The file is "<name>.lvl", or else the first file that the listing names so.
  static bool DeleteLevel(std::string_view levelName);

 protected:
  void Start() override;
};

}  // namespace lm
