#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"

namespace lm {

// A content tool for the developers: when `processNow` is set, it sums the second column of a
// comma-separated file in the build's CSV folder (DeveloperFolders) and logs the total.
class CSVReader : public Component {
  LM_COMPONENT(CSVReader, Component)

 public:
  std::string fileName;  // in the CSV folder
  bool processNow = false;

  // The sum of the second fields of the lines after the header, up to the first empty line; a
  // line whose second field is missing or no number ends the sum there.
  static double SumSecondColumn(std::string_view text);

 protected:
  void Update() override;
};

}  // namespace lm
