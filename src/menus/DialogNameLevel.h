#pragma once

#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelName.h"

namespace lm {

// The dialog that asks for the name of a new level. It refuses a blank name, a name that a level
// already has (ignoring case and the white space around it) or that the level store could not
// keep, saying why, and hands an accepted name to its callback; it does not close itself then.
// Under the field it says how many characters are left once few are, and when a text was cut
// at the limit.
class DialogNameLevel : public Dialog {
  LM_COMPONENT(DialogNameLevel, Dialog)

 public:
  using OnNameSet = std::function<void(const std::string& sName)>;

  Ref<InputTextBox> inputTextBox;
  // Its click calls OnBtnOk on this dialog. Dimmed while the name is blank.
  Ref<KTRButton3D> btnOk;
  // Under the text box; shown from a refused OK until the player changes the name.
  Ref<TextLabel> textError;
  // Right under the text box: the characters left, or that the text was cut at the limit.
  Ref<TextLabel> textLimit;
  // The trimmed name of the last OK press.
  std::string sLastNameAttempt;
  OnNameSet OnNameSetCallback;

  static void DeclareMessages(MessageTable::Builder<DialogNameLevel>& m) {
    m.Add("Close", &DialogNameLevel::Close);
    m.Add("OnBtnOk", &DialogNameLevel::OnBtnOk);
    m.Add("OnBtnCancel", &DialogNameLevel::OnBtnCancel);
    m.Add("OnInputTextBoxSubmit", &DialogNameLevel::OnInputTextBoxSubmit);
  }

  // The camera is accepted for symmetry with the other dialogs and not used.
  void Open(Camera* inputCamera, OnNameSet callback);
  void Close();
  // A refused name keeps entry going, for mending it.
  void OnBtnOk();
  void OnBtnCancel();
  // Enter in the text box does what OK does.
  void OnInputTextBoxSubmit(Object*) { OnBtnOk(); }
  void OnNameExists();
  // A name the level store refuses, with the reason of its fault.
  void OnNameInvalid(LevelName::Fault fault);

 protected:
  // After the text box's typing of the frame, so that the lines under it follow at once.
  void LateUpdate() override;

 private:
  // Shows the reason when `name` cannot be a new level's.
  bool Refused(const std::string& name);
  void ShowError(const std::string& textId);
  void HideError();
  void ShowLimit();
  void DimOkButton(float alpha);
};

}  // namespace lm
