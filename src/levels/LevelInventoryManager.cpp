#include "levels/LevelInventoryManager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonWriter.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelName.h"
#include "levels/LevelSaveQueue.h"
#include "levels/LevelText.h"
#include "levels/ThumbnailReader.h"

namespace lm {

namespace fs = std::filesystem;

std::vector<LevelData> LevelInventoryManager::levelsData;
bool LevelInventoryManager::listingFailed = false;
bool LevelInventoryManager::keptInMemoryOnly = false;

namespace {

constexpr std::string_view kExtension = ".lvl";

// The files of the listed records whose thumbnail text is still in the file, by level name:
// the listing keeps no thumbnail text in memory.
std::unordered_map<std::string, std::string> g_unreadThumbnails;

std::string LevelFolder() {
  return Application::persistentDataPath() + "/myLevels";
}

std::string LevelFile(std::string_view levelName) {
  return fmt::format("{}/myLevels/{}{}", Application::persistentDataPath(), levelName, kExtension);
}

// The file name with every ".lvl" taken out, in one pass from the left.
std::string LevelNameOf(std::string_view fileName) {
  std::string name;
  size_t from = 0;
  for (size_t at = fileName.find(kExtension); at != std::string_view::npos;
       at = fileName.find(kExtension, from)) {
    name += fileName.substr(from, at - from);
    from = at + kExtension.size();
  }
  name += fileName.substr(from);
  return name;
}

// Where the line that starts at `from` ends (before its "\n" or "\r\n"), and where the next
// one starts.
struct LineSpan {
  size_t end;
  size_t next;
};

LineSpan LineAt(std::string_view text, size_t from) {
  size_t end = text.find('\n', from);
  const size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end == std::string_view::npos) end = text.size();
  if (end > from && text[end - 1] == '\r') --end;
  return {end, next};
}

// The file's text without its byte-order mark.
std::string ReadText(const fs::path& file) {
  std::string content = Files::ReadAll(file);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());
  return content;
}

// The record of a level file; its thumbnail text, the bulk of the file, stays in the file.
std::optional<LevelData> ReadLevelFile(const fs::path& file) {
  std::string content;
  try {
    content = ReadText(file);
  } catch (const std::system_error& e) {
    Debug::LogError(fmt::format("Can't list a level: {}", e.what()));
    return std::nullopt;
  }
  LevelData level;
  level.sName = LevelNameOf(file.filename().string());
  if (!content.empty()) {  // a line that is missing reads as none
    const LineSpan first = LineAt(content, 0);
    if (first.next < content.size()) {
      const LineSpan second = LineAt(content, first.next);
      level.sLvlData = content.substr(first.next, second.end - first.next);
    }
    if (first.end == 0) {
      level.sTexData.emplace();
    } else {
      g_unreadThumbnails.try_emplace(*level.sName, file.string());
    }
  }
  return level;
}

LevelSaveQueue& SaveQueue() {
  static LevelSaveQueue queue;
  return queue;
}

std::vector<LevelInventoryManager::FinishedSave>& FinishedSaves() {
  static std::vector<LevelInventoryManager::FinishedSave> finished;
  return finished;
}

void LogNotSaved(std::string_view levelName, std::string_view reason) {
  Debug::LogError(fmt::format("Level {} was not saved: {}", JsonWriter::Quote(levelName), reason));
}

// The record of each level's latest background save, by name, kept here on the main thread
// (its thumbnail picture never reaches the writer's thread).
struct Submitted {
  uint64_t ticket = 0;
  LevelData record;
};
std::map<std::string, Submitted, std::less<>>& SubmittedSaves() {
  static std::map<std::string, Submitted, std::less<>> submitted;
  return submitted;
}

// Takes the writer's outcomes into the catalogue and the list of finished saves.
void CollectSaves() {
  for (LevelSaveQueue::Outcome& outcome : SaveQueue().TakeOutcomes()) {
    const auto submitted = SubmittedSaves().find(outcome.name);
    if (outcome.saved && submitted != SubmittedSaves().end()) {
      LevelData record = submitted->second.record;
      record.sLvlData = outcome.levelText;
      LevelInventoryManager::UpdateLevelData(record);
    } else if (!outcome.saved) {
      LogNotSaved(outcome.name, outcome.error);
    }
    if (submitted != SubmittedSaves().end() && submitted->second.ticket == outcome.ticket)
      SubmittedSaves().erase(submitted);
    FinishedSaves().push_back(std::move(outcome));
  }
}

// Writes the record's two lines; false (with an error line) when the file could not be written.
bool WriteLevelFile(const LevelData& levelData) {
  // A listed record whose thumbnail text is still in its file keeps it.
  std::optional<std::string> unread;
  if (const std::string* file = LevelInventoryManager::UnreadThumbnailFile(*levelData.sName);
      file != nullptr && !levelData.sTexData)
    unread = LevelInventoryManager::ReadThumbnailText(*file);
  const std::string_view thumb = levelData.sTexData ? *levelData.sTexData
                                 : unread           ? *unread
                                                    : std::string_view();
  const std::string_view text = levelData.sLvlData ? *levelData.sLvlData : std::string_view();
  const std::string error = LevelSaveQueue::WriteFile(
      LevelFile(*levelData.sName), Application::persistentDataPath(), thumb, text);
  if (error.empty()) return true;
  LogNotSaved(*levelData.sName, error);
  return false;
}

// Whether the record may be written; logs why not.
bool MaySave(const LevelData& levelData, std::string_view noNameWarning, std::string_view what) {
  if (!levelData.sName || levelData.sName->empty()) {
    Debug::LogWarning(noNameWarning);
    return false;
  }
  if (LevelName::Check(*levelData.sName) != LevelName::Fault::None) {
    Debug::LogWarning(fmt::format("Can't save {} because the name {} can't be a file name", what,
                                  JsonWriter::Quote(*levelData.sName)));
    return false;
  }
  return true;
}

// The file that the listing shows under that name: "<name>.lvl", or, for files that the game did
// not name (such as "notes.txt" or "old.lvl.lvl"), the first file of the folder listed so.
std::optional<fs::path> ListedFile(std::string_view levelName) {
  std::error_code error;
  fs::path file = LevelFile(levelName);
  if (fs::is_regular_file(file, error)) return file;
  for (fs::directory_iterator it(LevelFolder(), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && LevelNameOf(it->path().filename().string()) == levelName)
      return it->path();
  }
  return std::nullopt;
}

// The regular files of the level folder, which is made if missing; the error when the folder
// can't be made, is no folder, or can't be read to its end.
std::error_code ListFolder(std::vector<fs::path>& files) {
  const fs::path folder = LevelFolder();
  std::error_code error;
  fs::create_directories(folder, error);
  // Some standard libraries report a file in the folder's place as the file existing.
  if (error == std::errc::file_exists) return std::make_error_code(std::errc::not_a_directory);
  if (error) return error;
  fs::directory_iterator it(folder, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // a file that went away since is not listed
    if (it->is_regular_file(ignored)) files.push_back(it->path());
  }
  return error;
}

}  // namespace

const std::string* LevelInventoryManager::UnreadThumbnailFile(std::string_view levelName) {
  const auto it = g_unreadThumbnails.find(std::string(levelName));
  return it != g_unreadThumbnails.end() ? &it->second : nullptr;
}

std::optional<std::string> LevelInventoryManager::ReadThumbnailText(const std::string& file) {
  try {
    std::string content = ReadText(file);
    if (content.empty()) return std::nullopt;
    content.resize(LineAt(content, 0).end);
    return content;
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

void LevelInventoryManager::LoadMySavedLevels() {
  FinishSaves();
  levelsData.clear();
  g_unreadThumbnails.clear();
  listingFailed = false;
  std::vector<fs::path> files;
  if (const std::error_code error = ListFolder(files)) {
    // The player's device, not a broken file: the browser says so, and the log says why.
    Debug::LogError(fmt::format("Can't list the levels in {}: {}", JsonWriter::Quote(LevelFolder()),
                                error.message()));
    listingFailed = true;
    return;
  }
  std::vector<LevelData> levels;
  levels.reserve(files.size());
  for (const fs::path& file : files) {
    if (std::optional<LevelData> level = ReadLevelFile(file)) levels.push_back(std::move(*level));
  }
  levelsData = std::move(levels);
}

std::shared_ptr<Texture2D> LevelInventoryManager::ConvertStringToTexture(
    const std::optional<std::string>& sTexture, std::optional<std::string_view> levelName) {
  if (!sTexture) return nullptr;
  return ThumbnailReader().Read(*sTexture, levelName);
}

LevelData LevelInventoryManager::SaveLevel(LevelData levelData,
                                           std::span<const LevelPiece> levelAssets,
                                           bool* wasSaved) {
  if (wasSaved != nullptr) *wasSaved = false;
  if (!MaySave(levelData, "Can't save level because it doesn't have a name", "level")) {
    return levelData;
  }
  FinishSaves();  // an earlier background save of the level must not land after this one
  LevelData saved = levelData;
  saved.sLvlData = LevelText::Write(levelAssets);
  if (!WriteLevelFile(saved)) return levelData;
  UpdateLevelData(saved);
  if (wasSaved != nullptr) *wasSaved = true;
  return saved;
}

LevelData LevelInventoryManager::SaveScreenshot(LevelData levelData, std::shared_ptr<Texture2D> tex,
                                                bool* wasSaved) {
  if (wasSaved != nullptr) *wasSaved = false;
  if (!MaySave(levelData, "Can't save screenshot because the level doesn't have a name",
               "screenshot")) {
    return levelData;
  }
  if (!tex) throw ArgumentNullError("SaveScreenshot needs a texture", "tex");
  FinishSaves();
  const std::vector<uint8_t> png = EncodeToPNG(*tex);
  if (png.empty()) return levelData;  // the encoder logged why
  LevelData saved = levelData;
  saved.texThumb = std::move(tex);
  saved.sTexData = JsonByteArray::Write(png);
  if (!WriteLevelFile(saved)) return levelData;
  UpdateLevelData(saved);
  if (wasSaved != nullptr) *wasSaved = true;
  return saved;
}

bool LevelInventoryManager::SaveLevelInBackground(const LevelData& levelData,
                                                  std::vector<LevelPiece> pieces) {
  if (!MaySave(levelData, "Can't save level because it doesn't have a name", "level")) return false;
  static uint64_t lastTicket = 0;
  const std::string& name = *levelData.sName;
  Submitted& submitted = SubmittedSaves()[name];
  submitted = {++lastTicket, levelData};
  submitted.record.sLvlData.reset();  // the writer's text takes its place
  SaveQueue().Submit({name, lastTicket, LevelFile(name), Application::persistentDataPath(),
                      levelData.sTexData.value_or(std::string()), std::move(pieces)});
  return true;
}

std::vector<LevelInventoryManager::FinishedSave> LevelInventoryManager::TakeFinishedSaves() {
  CollectSaves();
  return std::exchange(FinishedSaves(), {});
}

void LevelInventoryManager::FinishSaves() {
  SaveQueue().WaitUntilIdle();
  CollectSaves();
}

void LevelInventoryManager::UpdateLevelData(const LevelData& levelData) {
  // The record given has its own thumbnail text now.
  if (levelData.sName) g_unreadThumbnails.erase(*levelData.sName);
  for (LevelData& record : levelsData) {
    if (record.sName == levelData.sName) {
      record = levelData;
      return;
    }
  }
  levelsData.push_back(levelData);
}

LevelData LevelInventoryManager::GetLevelData(std::string_view levelName) {
  for (const LevelData& record : levelsData) {
    if (record.sName != levelName) continue;
    LevelData level = record;
    if (const std::string* file = UnreadThumbnailFile(levelName)) {
      level.sTexData = ReadThumbnailText(*file);
      if (!level.sTexData)
        Debug::LogError(fmt::format("Can't read the thumbnail of level {} from its file",
                                    JsonWriter::Quote(levelName)));
    }
    if (!level.texThumb) level.texThumb = ConvertStringToTexture(level.sTexData, level.sName);
    return level;
  }
  return {};
}

bool LevelInventoryManager::DeleteLevel(std::string_view levelName) {
  if (!LevelName::StaysInFolder(levelName)) {
    Debug::LogWarning(fmt::format("Can't delete level {} because its name can't be a file name",
                                  JsonWriter::Quote(levelName)));
    return false;
  }
  FinishSaves();
  const auto record = std::find_if(levelsData.begin(), levelsData.end(),
                                   [&](const LevelData& r) { return r.sName == levelName; });
  if (record == levelsData.end()) return false;
  const std::optional<fs::path> file = ListedFile(levelName);
  if (!file) return false;
  std::error_code error;
  const bool removed = fs::remove(*file, error);
  if (error) {
    Debug::LogError(
        fmt::format("Can't delete level {}: {}", JsonWriter::Quote(levelName), error.message()));
  }
  if (!removed) return false;
  levelsData.erase(record);
  g_unreadThumbnails.erase(std::string(levelName));
  return true;
}

void LevelInventoryManager::Start() {
  LoadMySavedLevels();
}

}  // namespace lm
