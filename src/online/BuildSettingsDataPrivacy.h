#pragma once

#include <string_view>
#include <utility>

#include "engine/core/BuildSettings.h"
#include "online/DataPrivacy.h"

namespace lm {

// The data-privacy module of a build without an analytics service of its own: the
// personal-data page is the build setting "analyticsPersonalDataUrl", a failure when unset.
class BuildSettingsDataPrivacy : public DataPrivacy {
 public:
  static constexpr std::string_view kUrlSetting = "analyticsPersonalDataUrl";

  explicit BuildSettingsDataPrivacy(BuildSettings settings) : settings_(std::move(settings)) {}

 protected:
  void Fetch(Request request) override;

 private:
  BuildSettings settings_;
};

}  // namespace lm
