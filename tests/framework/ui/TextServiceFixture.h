#pragma once

#include <string>

#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "support/EngineTest.h"

namespace lm::test {

// A headless engine whose registry holds a text service with a small table (on a template
// object, so that it loads nothing itself).
class TextServiceFixture : public EngineTest {
 protected:
  KTRGameText* ServeTexts() {
    auto* service = CreateTemplate("texts")->AddComponent<KTRGameText>();
    service->ParseTable("table\n2\npercentNum_Text\t[COUNT] %\nplay_Text\tSpielen\n", "DE");
    Global::gameText = service;
    return service;
  }
};

}  // namespace lm::test
