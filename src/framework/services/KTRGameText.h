#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routines/Routine.h"

namespace lm {

// The text service: loads the table of the player's language once the settings are loaded,
// and answers look-ups by text id ("getTextFromID->" + id); other texts pass unchanged. It also
// groups thousands and writes durations as clock text.
class KTRGameText : public Component {
  LM_COMPONENT(KTRGameText, Component)

 public:
  std::optional<std::vector<std::string>> gameStringIDs;
  std::optional<std::vector<std::string>> gameStrings;
  std::string getTextFromIDString = "getTextFromID->";
  bool stripDoubleQuotes = false;
  std::string numSeparatorID = "getTextFromID->numSeparator_Text";
  std::optional<std::string> sNumSeparator;
  // The codes of the seven languages, which name their tables.
  static constexpr const char* kLanguageCodes[] = {"DE", "EN", "ES", "FR", "IT", "NL", "RU"};
  // The seven tables: a header line, the entry count, then one "id<TAB>text" line per entry.
  std::string gameTextDE, gameTextEN, gameTextES, gameTextFR, gameTextIT, gameTextNL, gameTextRU;
  bool textLoaded = false;

  std::string getText(const std::string& stringID) const;
  std::string getTextFromIDTag() const { return getTextFromIDString; }
  std::string formatValueText(int val) const;
  static std::string formatTimeText(int seconds);
  std::string getNumSeparator() const { return sNumSeparator.value_or(""); }

  // Fills the id and text arrays from a table. Malformed parts never read outside the table:
  // entries without a tab and missing lines are skipped with a warning.
  void ParseTable(const std::string& table, const std::string& tableName);
  const std::string& TableFor(const std::string& languageCode) const;

  // Groups the digits of `val` in threes from the right with `separator`.
  static std::string GroupDigits(int val, const std::string& separator);

 protected:
  void Awake() override;

 private:
  Routine LoadText();
};

}  // namespace lm
