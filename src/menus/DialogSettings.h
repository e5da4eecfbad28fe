#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/LoadingIcon.h"

namespace lm {

// The settings dialog: sliders for the music and sound-effect volumes, saved when the player
// lets go of one, and a button that opens the page where the player manages the personal
// data the analytics service has collected. A release on a relay that targets the dialog's own
// object (its backdrop) closes it.
class DialogSettings : public Dialog {
  LM_COMPONENT(DialogSettings, Dialog)

 public:
  // Both sliders send their calls to the dialog's object.
  Ref<KTRSlider> sliderMusic;
  Ref<KTRSlider> sliderSFX;
  // A fetch of the personal-data page address is running.
  bool isGettingVendorLink = false;
  // Shown during that fetch; the dialog hides it when the answer comes.
  Ref<LoadingIcon> loadingIconVendorData;

  static void DeclareMessages(MessageTable::Builder<DialogSettings>& m) {
    m.Add("Close", &DialogSettings::Close);
    m.Add("OnSliderUpdate", &DialogSettings::OnSliderUpdate);
    m.Add("OnSliderInputUp", &DialogSettings::OnSliderInputUp);
    m.Add("OnInputUpReceived", &DialogSettings::OnInputUpReceived);
    m.Add("OnBtnManageVendor", &DialogSettings::OnBtnManageVendor);
    m.Add("OnGetVendorURL", &DialogSettings::OnGetVendorURL);
    m.Add("OnGetVendorURLError", &DialogSettings::OnGetVendorURLError);
  }

  void Open(Camera* inputCamera);
  void Close();
  void UpdateVolumeSliders();
  void OnSliderUpdate(KTRSlider* updatingSlider);
  void OnSliderInputUp(KTRSlider* useSlider);
  void OnInputUpReceived(bool didHit);
  void OnBtnManageVendor();
  void OnGetVendorURL(const std::string& url);
  void OnGetVendorURLError(const std::string& reason);

 private:
  void HideSpinner();
};

}  // namespace lm
