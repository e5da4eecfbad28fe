#include "online/PlayFabAPI.h"

#include "online/OnlineServices.h"

namespace lm {

PlayFabAPI_Authentication& PlayFabAPI::Authentication() {
  return OnlineServices::Current().authentication();
}

}  // namespace lm
