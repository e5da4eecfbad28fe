#include "support/GameServicesUp.h"

#include "content/GameServices.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"

namespace lm::test {

void StartGameServices(HeadlessDriver& driver) {
  {
    SpawnBatch batch;
    CreateGameObject("Global")->AddComponent<Global>();
    GameServices::Build();
  }
  driver.StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 10);
}

}  // namespace lm::test
