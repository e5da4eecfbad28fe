#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/LevelSelectEntry.h"
#include "menus/MainMenuManager.h"
#include "menus/ScreenPlay.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

// One call by name that a widget makes when the player uses it.
struct Call {
  std::string caller;  // the widget and where it lies
  std::string name;
  bool withArgument;
  const GameObject* target;
  bool inTemplate;
  // A template's button without a target of its own: whoever copies it aims the copy.
  bool aimedWhenCopied;
};

std::string PathOf(const GameObject& o) {
  const Transform* parent = o.transform().parent();
  return (parent != nullptr ? PathOf(parent->gameObject()) + "/" : std::string()) + o.name();
}

// Whether a component of the target offers the name (the most derived declaration along its
// type's chain, as a call finds it), taking an argument exactly when the call passes one.
bool Receives(const GameObject& target, const std::string& name, bool withArgument) {
  for (const Ref<Component>& ref : target.ComponentRefs()) {
    if (!ref) continue;
    for (const ComponentType* t = &ref->GetType(); t != nullptr; t = t->base) {
      if (const MessageTable::Entry* entry = t->messages.Find(name)) {
        if (entry->takesArgument == withArgument) return true;
        break;
      }
    }
  }
  return false;
}

void AddCall(std::vector<Call>& calls, const Component& widget, std::string kind, std::string name,
             bool withArgument, const GameObject* target, bool aimedWhenCopied = false) {
  calls.push_back({kind + " on " + PathOf(widget.gameObject()), std::move(name), withArgument,
                   target, widget.gameObject().isTemplate(), aimedWhenCopied});
}

// Every call by name of the tree's widgets, active or not: the buttons' clicks, the dialogs'
// close operations, the Back key's and the text boxes' messages.
void CollectCalls(const GameObject& root, std::vector<Call>& calls) {
  for (const KTRButton3D* b : root.GetComponentsInChildren<KTRButton3D>(true)) {
    if (b->function.empty()) continue;
    const GameObject* target = b->callFunctionOn.Get();
    AddCall(calls, *b, "button", b->function, !b->argument.empty(),
            target != nullptr ? target : &b->gameObject(),
            target == nullptr && b->gameObject().isTemplate());
  }
  for (const Dialog* d : root.GetComponentsInChildren<Dialog>(true)) {
    if (!d->closeMethodName.empty())
      AddCall(calls, *d, "dialog", d->closeMethodName, false, &d->gameObject());
  }
  for (const BackKey* k : root.GetComponentsInChildren<BackKey>(true)) {
    if (k->screen) AddCall(calls, *k, "back key", "OnBack", false, k->screen.Get());
  }
  for (const InputTextBox* box : root.GetComponentsInChildren<InputTextBox>(true)) {
    if (box->onInputCallObj)
      AddCall(calls, *box, "text box", "OnInputTextBoxInputUp", true, box->onInputCallObj.Get());
    if (box->onSubmitCallObj)
      AddCall(calls, *box, "text box", "OnInputTextBoxSubmit", true, box->onSubmitCallObj.Get());
  }
}

std::vector<Call> CallsOfSceneAndTemplates() {
  std::vector<Call> calls;
  for (const GameObject* root : CurrentObjects().RootObjects())
    CollectCalls(*root, calls);
  for (const GameObject* root : CurrentObjects().TemplateRoots())
    CollectCalls(*root, calls);
  return calls;
}

// Why the call would reach nobody, or empty when it reaches a receiver. A template's button
// that its copier aims is good when a button of the scene with its name and argument is.
std::string Fault(const Call& call, const std::vector<Call>& calls) {
  const auto received = [](const Call& c) { return Receives(*c.target, c.name, c.withArgument); };
  if (received(call)) return {};
  if (call.aimedWhenCopied) {
    for (const Call& copy : calls) {
      if (!copy.inTemplate && copy.name == call.name && copy.withArgument == call.withArgument &&
          received(copy))
        return {};
    }
    return call.caller + " calls " + call.name + " on the object its copy is aimed at, but no" +
           " button of the scene with that name reaches a receiver";
  }
  return call.caller + " calls " + call.name + " on " + PathOf(*call.target) +
         ", where no component offers it " + (call.withArgument ? "with" : "without") +
         " an argument";
}

struct SceneCase {
  const char* label;
  const char* scene;
  // Scenes that move on at once are looked at as built, before their first frame.
  bool runFrames = true;
  // Handed over as the level browser hands a level to the level scene.
  bool withLevel = false;
  bool levelAsPlay = true;
  // The services of the loading scene, which the menu finds running.
  bool servicesFirst = false;
  // What the player opens before the calls are looked at.
  std::function<void()> open = [] {};
  // Names that must be among the calls: the walk reached the lists, dialogs and templates.
  std::set<std::string> among = {};
};

void PrintTo(const SceneCase& c, std::ostream* out) {
  *out << c.label;
}

// The level browser's entries make their buttons when first selected.
void SelectEveryEntry() {
  for (const Ref<LevelSelectEntry>& entry :
       FindObjectOfType<MainMenuManager>()->screenPlay->entries()) {
    if (!entry->IsCreateNew()) entry->OnSelected();
  }
}

// The alert's button is aimed as the alert opens.
void ShowAnAlert() {
  FindObjectOfType<AlertManager>()->ShowAlert("Title", "Message");
}

class HandlerNamesTest : public test::EngineTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  HandlerNamesTest() {
    RegisterScenes();
    std::filesystem::create_directories(dataDir() / "myLevels");
    test::WriteFile(dataDir() / "myLevels" / "Meadow.lvl", "\n[]\n");
  }
  ~HandlerNamesTest() override { LevelInventoryManager::levelsData.clear(); }
};

TEST_P(HandlerNamesTest, EveryNamedCallOfTheSceneAndItsTemplatesHasAReceiver) {
  const SceneCase& c = GetParam();
  if (c.servicesFirst) test::StartGameServices(driver());
  if (c.withLevel) {
    Global::loadLvlData = {"Meadow", nullptr, std::nullopt, "[]"};
    Global::loadLvlAsPlay = c.levelAsPlay;
  }
  engine().LoadSceneNow(c.scene);
  if (c.runFrames) {
    ASSERT_TRUE(
        driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 60));
    Step(2);
    c.open();
    Step();
    ASSERT_EQ(SceneManager::activeSceneName(), c.scene);
  }
  const std::vector<Call> calls = CallsOfSceneAndTemplates();
  std::set<std::string> names;
  for (const Call& call : calls) {
    names.insert(call.name);
    const std::string fault = Fault(call, calls);
    EXPECT_TRUE(fault.empty()) << fault;
  }
  for (const std::string& name : c.among)
    EXPECT_TRUE(names.contains(name)) << "no call of " << name << " found";
}

// Every scene, the level scene as a play and in the editor, each with the names of a list's
// copies, a dialog and a template it must have found.
const SceneCase kScenes[] = {
    {.label = "entry", .scene = "entry", .runFrames = false},
    {.label = "main", .scene = "main", .runFrames = false},
    {.label = "loadGame", .scene = "loadGame", .among = {"OnBtnTimeInc", "Show", "Hide"}},
    {.label = "mainMenu",
     .scene = "mainMenu",
     .servicesFirst = true,
     .open = SelectEveryEntry,
     .among = {"OnSelected", "OnBtnPlay", "OnBtnEdit", "OnBtnDelete", "OnBtnDeleteYes",
               "OnBtnManageVendor", "OnInputTextBoxSubmit", "OnBtnGoogleSignIn", "OnBack"}},
    {.label = "levelBasePlay",
     .scene = "levelBase",
     .withLevel = true,
     .among = {"OnBtnPause", "OnBtnPausePlay", "OnBtnWinExit", "OnBack"}},
    {.label = "levelBaseEdit",
     .scene = "levelBase",
     .withLevel = true,
     .levelAsPlay = false,
     .among = {"OnSelected", "OnBtnUndo", "OnBtnTestPlay", "OnBtnUseScreenshot"}},
    {.label = "tutorialHub", .scene = "tutorialHub", .among = {"OnBtnPause", "OnBtnPauseExit"}},
    {.label = "widgetGallery",
     .scene = "widgetGallery",
     .open = ShowAnAlert,
     .among = {"OnBtnGalleryPick", "OnBtnShowEffects", "OnBtnShowWidgets", "OnBtnAlertOk",
               "OnBtnOk"}},
};

std::string Label(const testing::TestParamInfo<SceneCase>& param) {
  return param.param.label;
}

INSTANTIATE_TEST_SUITE_P(Scenes, HandlerNamesTest, ::testing::ValuesIn(kScenes), Label);

}  // namespace
}  // namespace lm
