// A fuzzed text table: reading it must never read outside it or crash, ids and texts must stay
// paired, and every id must be found again by a look-up.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/KTRGameText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder("text");
  static const std::unique_ptr<lm::Engine> engine = [] {
    lm::EngineConfig config;
    config.dataDir = folder.path().string();
    config.echoLog = false;
    return std::make_unique<lm::Engine>(config);
  }();
  static lm::KTRGameText* text = lm::CreateTemplate("text")->AddComponent<lm::KTRGameText>();
  text->stripDoubleQuotes = size > 0 && data[0] % 2 == 0;
  text->ParseTable(std::string(reinterpret_cast<const char*>(data), size), "FZ");
  if (text->gameStringIDs->size() != text->gameStrings->size()) std::abort();
  const auto& ids = *text->gameStringIDs;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The first entry of an id answers its look-ups.
    const size_t first =
        static_cast<size_t>(std::find(ids.begin(), ids.end(), ids[i]) - ids.begin());
    if (text->getText(text->getTextFromIDTag() + ids[i]) != (*text->gameStrings)[first])
      std::abort();
  }
  return 0;
}
