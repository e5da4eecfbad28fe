#include "menus/DialogSettings.h"

#include "engine/core/Application.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "online/DataPrivacy.h"

namespace lm {

void DialogSettings::Open(Camera* inputCamera) {
  if (!CheckOpen()) {
    Destroy(&gameObject());
    return;
  }
  if (sliderMusic) sliderMusic->useCamera = inputCamera;
  if (sliderSFX) sliderSFX->useCamera = inputCamera;
  UpdateVolumeSliders();
}

void DialogSettings::Close() {
  OnDialogClose();
  Destroy(&gameObject());
}

void DialogSettings::UpdateVolumeSliders() {
  const KTRGameSettings* settings = Global::gameSettings.Get();
  if (settings == nullptr) return;
  if (sliderMusic) sliderMusic->SetSliderValue(settings->volumeMusic);
  if (sliderSFX) sliderSFX->SetSliderValue(settings->volumeSFX);
}

void DialogSettings::OnSliderUpdate(KTRSlider* updatingSlider) {
  KTRGameSettings* settings = Global::gameSettings.Get();
  if (settings == nullptr || updatingSlider == nullptr) return;
  // Nothing is saved while the knob moves: the file is written once, on release.
  if (updatingSlider == sliderMusic.Get()) {
    settings->SetMusicVolume(updatingSlider->GetSliderValue());
  } else if (updatingSlider == sliderSFX.Get()) {
    settings->SetSFXVolume(updatingSlider->GetSliderValue());
  }
}

void DialogSettings::OnSliderInputUp(KTRSlider*) {
  if (KTRGameSettings* settings = Global::gameSettings.Get()) settings->TrySaveSettings();
}

void DialogSettings::OnInputUpReceived(bool) {
  Close();
}

void DialogSettings::OnBtnManageVendor() {
  if (isGettingVendorLink) return;
  isGettingVendorLink = true;
  DataPrivacy* privacy = DataPrivacy::Current();
  if (privacy == nullptr) {
    OnGetVendorURLError("no data-privacy module");
    return;
  }
  // The dialog may be gone by the time the answer comes.
  const Ref<DialogSettings> self = this;
  privacy->FetchPrivacyUrl(
      [self](const std::string& url) {
        if (self) self->OnGetVendorURL(url);
      },
      [self](const std::string& reason) {
        if (self) self->OnGetVendorURLError(reason);
      });
}

void DialogSettings::OnGetVendorURL(const std::string& url) {
  Application::OpenURL(url);
  HideSpinner();
  isGettingVendorLink = false;
}

void DialogSettings::OnGetVendorURLError(const std::string&) {
  // The player is not shown why: the button simply works again.
  HideSpinner();
  isGettingVendorLink = false;
}

void DialogSettings::HideSpinner() {
  if (loadingIconVendorData) loadingIconVendorData->gameObject().SetActive(false);
}

}  // namespace lm
