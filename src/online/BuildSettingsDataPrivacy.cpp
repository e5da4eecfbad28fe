#include "online/BuildSettingsDataPrivacy.h"

#include <fmt/format.h>

namespace lm {

void BuildSettingsDataPrivacy::Fetch(Request request) {
  if (auto url = settings_.Get(kUrlSetting)) {
    request.Succeed(std::move(*url));
  } else {
    request.Fail(fmt::format("the build settings have no address \"{}\"", kUrlSetting));
  }
}

}  // namespace lm
