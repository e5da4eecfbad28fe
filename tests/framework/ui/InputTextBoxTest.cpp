#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/TextLabel.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/InputTextBox.h"
#include "framework/ui/PointerScene.h"

namespace lm {
namespace {

// Takes the taps a text box reports and starts entry only when told to; counts its submits.
class TapListener : public Component {
  LM_COMPONENT(TapListener, Component)
 public:
  std::vector<InputTextBox*> taps;
  std::vector<std::string> submits;
  bool startEntry = false;
  static void DeclareMessages(MessageTable::Builder<TapListener>& m) {
    m.Add("OnInputTextBoxInputUp", &TapListener::OnInputTextBoxInputUp);
    m.Add("OnInputTextBoxSubmit", &TapListener::OnInputTextBoxSubmit);
  }
  void OnInputTextBoxInputUp(InputTextBox* box) {
    taps.push_back(box);
    if (startEntry) box->StartTextInput();
  }
  void OnInputTextBoxSubmit(InputTextBox* box) { submits.push_back(box->GetText()); }
};

// Text boxes on the pointer scene; each is a box of 4 by 1 around the origin with its relay.
class InputTextBoxTest : public test::PointerScene {
 protected:
  InputTextBox* Box(const std::string& text = "") {
    SpawnBatch batch;
    GameObject* o = &AddRelay("box", {0.0f, 0.0f}, {4.0f, 1.0f})->gameObject();
    auto* box = o->AddComponent<InputTextBox>();
    box->textInput = o->AddComponent<TextLabel>();
    box->inputCollider = o->GetComponent<BoxCollider>();
    box->InitText(text);
    return box;
  }
  static std::string Times(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
      all += text;
    return all;
  }
  // The label as the player sees it.
  static const std::string& Shown(const InputTextBox* box) { return box->textInput->text; }
  void Type(const std::string& text) {
    engine().input().QueueText(text);
    Step();
  }
};

TEST_F(InputTextBoxTest, DesktopTypingAppliesEachFramesCharactersInOrder) {
  const int kAny = std::numeric_limits<int>::max();
  const struct {
    const char* what;
    std::string start;
    std::string typed;
    std::string text;
    int maxLength = kAny;
    bool allowNewLine = true;
    bool allowSpace = true;
  } cases[] = {
      {"a, b, backspace, c", "", "ab\bc", "ac"},
      {"backspace on nothing", "", "\b", ""},
      {"Enter kept", "a", "\nb", "a\nb"},
      {"Enter dropped", "a", "\n\rb", "ab", kAny, false},
      {"spaces dropped, also the ones already there", " a b", "c d ", "abcd", kAny, true, false},
      {"a letter past the limit is left out", "abc", "d", "abc", 3},
      {"the backspace after it still deletes", "abc", "d\b", "ab", 3},
      {"a deletion first makes room", "abc", "\bd", "abd", 3},
      {"a paste keeps its start", "ab", "cdefg", "abcd", 4},
      {"and nothing after the cut, not even what would fit", "a", "ü😀b", "aü", 3},
      {"backspace takes a whole two-byte letter", "Zü", "\b", "Z"},
      {"and a whole four-byte one", "a😀", "\b", "a"},
      {"backspaces over several letters", "ЗАМ", "\b\bx", "Зx"},
      {"a four-byte letter is two UTF-16 units", "a", "😀", "a", 2},
      {"which fit in three", "a", "😀", "a😀", 3},
      {"two-byte letters are one unit each", "", "üé", "üé", 2},
      {"tab, escape and delete are not typed", "a", "\t\x1b\x7f b", "a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step();  // a frame with nothing typed, so that entry starts on a clean frame
    InputTextBox* box = Box(c.start);
    box->charMaxLength = c.maxLength;
    box->allowNewLine = c.allowNewLine;
    box->allowSpace = c.allowSpace;
    box->StartTextInput();
    Type(c.typed);
    EXPECT_EQ(box->GetText(), c.text);
    EXPECT_EQ(Shown(box), c.text + "|");
    box->StopTextInput();
    EXPECT_EQ(Shown(box), c.text);
    Destroy(&box->gameObject());
  }
}

// A text of 200 characters typed in one frame (a paste) keeps the first characters that fit,
// counted in UTF-16 units, on a desktop and on a phone (whose keyboard then holds the same),
// and the box says it was cut until the next change that fits.
TEST_F(InputTextBoxTest, ALongPasteKeepsTheCharactersThatFitAndSaysSo) {
  const struct {
    const char* what;
    std::string start;
    std::string pasted;
    int limit;
    std::string kept;
  } cases[] = {
      {"letters", "", Times("ab", 100), 24, Times("ab", 12)},
      {"after the text there", "Hill", Times("x", 200), 24, "Hill" + Times("x", 20)},
      {"two-byte letters, one unit each", "", Times("Ж", 200), 24, Times("Ж", 24)},
      {"a four-byte letter is never split", "a", Times("😀", 200), 24, "a" + Times("😀", 11)},
      {"one unit left over", "", Times("ж😀", 100), 11, Times("ж😀", 3) + "ж"},
  };
  for (const bool phone : {false, true}) {
    Global::isMobilePlatform = phone;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(phone ? "phone: " : "desktop: ") + c.what);
      Step();
      InputTextBox* box = Box(c.start);
      box->charMaxLength = c.limit;
      box->allowNewLine = false;
      box->StartTextInput();
      EXPECT_FALSE(box->WasCut());
      Type(c.pasted);
      EXPECT_EQ(box->GetText(), c.kept);
      EXPECT_TRUE(box->WasCut());
      if (phone) {
        EXPECT_EQ(box->keyboard->text(), c.kept);
      }
      Step(2);
      EXPECT_TRUE(box->WasCut()) << "until the text changes";
      Type("\b");
      std::string shorter = c.kept;
      Utf8Text::RemoveLastCharacter(shorter);
      EXPECT_EQ(box->GetText(), shorter);
      EXPECT_FALSE(box->WasCut()) << "a change that fits";
      box->StopTextInput();
      Destroy(&box->gameObject());
    }
  }
}

TEST_F(InputTextBoxTest, EnterAfterALongPasteSubmitsWhatWasKept) {
  auto* listener = CreateGameObject("listener")->AddComponent<TapListener>();
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    listener->submits.clear();
    Step();
    InputTextBox* box = Box();
    box->charMaxLength = 5;
    box->allowNewLine = false;
    box->onSubmitCallObj = &listener->gameObject();
    box->StartTextInput();
    Type("Meadowlands\n");
    EXPECT_EQ(listener->submits, std::vector<std::string>{"Meado"});
    EXPECT_TRUE(box->WasCut());
    box->StopTextInput();
    Destroy(&box->gameObject());
  }
}

// What an input method composes shows after the text while entry runs; only what it commits
// is typed.
TEST_F(InputTextBoxTest, ACompositionShowsUntilItIsCommitted) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    Step();
    InputTextBox* box = Box("ab");
    box->charMaxLength = 4;
    box->StartTextInput();
    engine().input().QueueComposition("にほ");
    Step();
    EXPECT_EQ(box->GetText(), "ab");
    EXPECT_EQ(Shown(box), "abにほ|");
    engine().input().QueueComposition("にほん");
    Step();
    EXPECT_EQ(Shown(box), "abにほん|") << "not cut: nothing of it is typed yet";
    EXPECT_FALSE(box->WasCut());
    Type("日本");
    EXPECT_EQ(box->GetText(), "ab日本");
    EXPECT_EQ(Shown(box), "ab日本|");
    box->StopTextInput();
    engine().input().QueueComposition("x");
    Step();
    EXPECT_EQ(Shown(box), "ab日本") << "entry over: nothing composed shows";
    engine().input().QueueComposition("");
    Destroy(&box->gameObject());
  }
}

// While it takes text the box tells the engine where it is on screen: its collider, as the
// last camera that draws its layer shows it.
TEST_F(InputTextBoxTest, WhileTakingTextTheBoxTellsWhereItIsOnScreen) {
  const auto area = [&] { return engine().input().textArea(); };
  InputTextBox* box = Box();  // 4 by 1 around the origin
  Step();
  EXPECT_FALSE(area()) << "not taking text";
  box->StartTextInput();
  Step();
  // The first camera shows 10 units across the screen's height, centred on the origin.
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float unit = screen.y / 10.0f;
  ASSERT_TRUE(area());
  EXPECT_EQ(*area(), glm::vec4(screen / 2.0f - glm::vec2(2.0f, 0.5f) * unit, 4.0f * unit, unit));

  AddCamera("other layers", 3, {5.0f, 0.0f})->cullingMask = 1u << 3;
  Camera* top = AddCamera("on top", 0, {1.0f, 0.0f});
  top->depth = 1.0f;
  Step();
  ASSERT_TRUE(area());
  EXPECT_EQ(area()->x, screen.x / 2.0f - 3.0f * unit) << "through the camera drawn last";

  box->StopTextInput();
  Step();
  EXPECT_FALSE(area());
}

TEST_F(InputTextBoxTest, AOneLineFieldShowsTheEndWhileTypingAndTheStartOnceDone) {
  InputTextBox* box = Box();
  box->allowNewLine = false;
  TextLabel& label = *box->textInput;
  label.fontSize = 0.5f;
  label.rectSize = {4.0f, 1.0f};
  box->StartTextInput();
  const std::string typed = "Castle of the seven windy towers";
  for (const char c : typed)
    Type(std::string(1, c));
  ASSERT_EQ(box->GetText(), typed);
  const auto fitsOnOneLine = [&] {
    EXPECT_EQ(label.lineCount(), 1);
    EXPECT_LE(label.textBounds().size().x, label.rectSize.x + 1e-3f);
  };
  const std::string typing = Shown(box);
  fitsOnOneLine();
  ASSERT_GT(typing.size(), 1u);
  EXPECT_EQ(typing.back(), '|') << "the cursor stays in view";
  const std::string tail = typing.substr(0, typing.size() - 1);
  EXPECT_LT(tail.size(), typed.size());
  EXPECT_EQ(typed.substr(typed.size() - tail.size()), tail) << "the end that fits";
  box->StopTextInput();
  fitsOnOneLine();
  EXPECT_EQ(typed.substr(0, Shown(box).size()), Shown(box)) << "the start that fits";
  box->InitText("Hut");
  EXPECT_EQ(Shown(box), "Hut") << "a short text whole";
}

TEST_F(InputTextBoxTest, EnterSubmitsAOneLineFieldOnADesktopAndOnAPhone) {
  auto* listener = CreateGameObject("listener")->AddComponent<TapListener>();
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    listener->submits.clear();
    InputTextBox* box = Box();
    box->allowNewLine = false;
    box->onSubmitCallObj = &listener->gameObject();
    box->StartTextInput();
    Type("Lvl\n");  // in one frame, as a script types it
    EXPECT_EQ(box->GetText(), "Lvl");
    EXPECT_EQ(listener->submits, std::vector<std::string>{"Lvl"});
    // A phone's keyboard closes on its confirm key; a desktop keeps typing.
    EXPECT_EQ(box->GetIsInputingText(), !phone);
    box->StopTextInput();
    Step();  // entry starts again on a frame with nothing typed
    box->StartTextInput();
    if (phone) engine().input().QueueKey(KeyCode::Escape, true);
    Type("2");
    EXPECT_EQ(listener->submits.size(), 1u) << "no Enter, no submit; cancelling is no Enter";
    box->StopTextInput();
    Destroy(&box->gameObject());
    Step();
  }
}

// The hint shows while the field is empty, also while it takes text (a dialog may start entry
// at once), on a desktop and on a phone.
TEST_F(InputTextBoxTest, TheHintShowsWhileTheFieldIsEmpty) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Global::isMobilePlatform = phone;
    InputTextBox* box = Box();
    box->allowNewLine = false;
    box->hint = CreateGameObject("hint", &box->transform())->AddComponent<TextLabel>();
    const auto shown = [&] { return box->hint->gameObject().activeSelf(); };
    box->InitText("");
    EXPECT_TRUE(shown()) << "empty";
    box->StartTextInput();
    EXPECT_TRUE(shown()) << "taking text, still empty";
    Type("a");
    EXPECT_FALSE(shown()) << "the first letter typed";
    Type("\b");
    EXPECT_TRUE(shown()) << "emptied by a backspace";
    Type("b");
    box->StopTextInput();
    EXPECT_FALSE(shown()) << "entry over, with a text";
    box->InitText("");
    EXPECT_TRUE(shown()) << "cleared";
    box->InitText("Hill");
    EXPECT_FALSE(shown()) << "given a text";
    Destroy(&box->gameObject());
    Step();
  }
}

TEST_F(InputTextBoxTest, HiddenCharactersShowOneStarPerLetter) {
  InputTextBox* box = Box("abc");
  box->hideCharacters = true;
  box->InitText("abc");
  EXPECT_EQ(Shown(box), "***");
  box->StartTextInput();
  EXPECT_EQ(Shown(box), "***|");
  Type("ü😀");
  EXPECT_EQ(box->GetText(), "abcü😀");
  EXPECT_EQ(Shown(box), "*****|");
  box->StopTextInput();
  EXPECT_EQ(Shown(box), "*****");
}

TEST_F(InputTextBoxTest, TheCursorBlinksEverySevenTenthsOfASecond) {
  Step();  // the first step of entry counts the frame it starts in: 1/60 s
  InputTextBox* box = Box("x");
  box->StartTextInput();
  const auto cursorShown = [&] { return Shown(box) == "x|"; };
  // 42 frames of 1/60 s add up to 0.7 exactly in single precision: the 42nd frame switches.
  Step(40);
  EXPECT_TRUE(cursorShown()) << "41 frames";
  Step();
  EXPECT_FALSE(cursorShown()) << "42 frames";
  EXPECT_EQ(Shown(box), "x");
  Step(41);
  EXPECT_FALSE(cursorShown()) << "83 frames";
  Step();
  EXPECT_TRUE(cursorShown()) << "84 frames";
}

TEST_F(InputTextBoxTest, ATapPlaysTheSoundAndStartsEntryOrGoesToTheListener) {
  InputTextBox* box = Box();
  box->audioEffect = AddSound("tap");
  const AudioSource& sound = *box->audioEffect->audioTrack;
  const auto tap = [&] {
    PressAt({1.5f, 0.0f});
    ReleaseAt({1.5f, 0.0f});
  };
  auto* relay = box->GetComponent<InputReceiver>();
  relay->setInputActiveState(false);
  EXPECT_FALSE(box->isInputActive) << "it follows its relay";
  tap();
  box->OnInputUpReceived(true);  // nor does a direct call start anything
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_FALSE(box->GetIsInputingText());

  relay->setInputActiveState(true);
  PressAt({1.5f, 0.0f});
  MoveTo({5.0f, 0.0f});
  ReleaseAt({5.0f, 0.0f});  // slid off: a tap all the same
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_TRUE(box->GetIsInputingText());
  box->StopTextInput();

  auto* listener = CreateGameObject("listener")->AddComponent<TapListener>();
  box->onInputCallObj = &listener->gameObject();
  tap();
  EXPECT_EQ(listener->taps, std::vector<InputTextBox*>{box});
  EXPECT_FALSE(box->GetIsInputingText()) << "the listener decides";
  listener->startEntry = true;
  tap();
  EXPECT_TRUE(box->GetIsInputingText());
  box->StopTextInput();

  box->onInputCallObj = CreateGameObject("deaf");
  tap();
  EXPECT_EQ(log_.Count(LogType::Error, "OnInputTextBoxInputUp"), 1);
  EXPECT_FALSE(box->GetIsInputingText());
}

TEST_F(InputTextBoxTest, OnAPhoneTheKeyboardOpensOnceAndItsTextIsMirrored) {
  Global::isMobilePlatform = true;
  InputTextBox* box = Box("Lev");
  box->hideCharacters = true;
  box->StartTextInput();
  const std::shared_ptr<OnScreenKeyboard> keyboard = box->keyboard;
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(keyboard->text(), "Lev");
  EXPECT_TRUE(keyboard->options().secure);
  EXPECT_TRUE(keyboard->options().alert);
  EXPECT_FALSE(keyboard->options().multiline);
  EXPECT_FALSE(keyboard->options().autocorrection);
  box->StartTextInput();
  EXPECT_EQ(box->keyboard, keyboard) << "entry runs: nothing reopens";

  Type("el😀\b");
  EXPECT_EQ(box->GetText(), "Level");
  EXPECT_EQ(Shown(box), "*****|");
  box->InitText("Map");
  EXPECT_EQ(keyboard->text(), "Map");
  box->StopTextInput();
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(Shown(box), "***");

  box->StartTextInput();
  ASSERT_NE(box->keyboard, keyboard) << "a closed keyboard is replaced by a new one";
  EXPECT_EQ(box->keyboard->text(), "Map");
}

TEST_F(InputTextBoxTest, OnAPhoneALongKeyboardTextIsCutAndADismissedKeyboardEndsEntry) {
  Global::isMobilePlatform = true;
  InputTextBox* box = Box("ab");
  box->charMaxLength = 3;
  box->allowSpace = false;
  box->StartTextInput();
  Type(" c d");
  EXPECT_EQ(box->GetText(), "abc") << "spaces taken out, then cut at three letters";
  EXPECT_EQ(box->keyboard->text(), "abc") << "the keyboard keeps what the box keeps";
  Type("\b");
  EXPECT_EQ(box->GetText(), "ab");

  // A page hands over its text at the start of the frame in which Escape cancels.
  box->keyboard->SetText("abd");
  engine().input().QueueKey(KeyCode::Escape, true);
  Type("x");
  EXPECT_FALSE(box->GetIsInputingText());
  EXPECT_EQ(box->GetText(), "abd") << "the last text counts, the keys after Escape do not";
  EXPECT_EQ(Shown(box), "abd");
}

// A box that leaves the screen mid-entry (its dialog hidden, its scene unloaded) ends the entry:
// the phone's keyboard closes, and the box takes entry again once it is back.
TEST_F(InputTextBoxTest, ABoxSwitchedOffOrDestroyedMidEntryClosesItsKeyboard) {
  Global::isMobilePlatform = true;
  InputTextBox* box = Box("Lev");
  box->StartTextInput();
  Type("el");
  std::shared_ptr<OnScreenKeyboard> keyboard = box->keyboard;
  ASSERT_TRUE(keyboard && keyboard->active());
  box->gameObject().SetActive(false);
  EXPECT_FALSE(keyboard->active());
  EXPECT_FALSE(box->GetIsInputingText());
  EXPECT_EQ(Shown(box), "Level") << "no cursor left on the label";

  box->gameObject().SetActive(true);
  box->StartTextInput();
  ASSERT_NE(box->keyboard, keyboard);
  keyboard = box->keyboard;
  EXPECT_EQ(keyboard->text(), "Level");
  Type("s");
  EXPECT_EQ(box->GetText(), "Levels");
  Destroy(&box->gameObject());
  Step();
  EXPECT_FALSE(keyboard->active());
}

}  // namespace
}  // namespace lm
