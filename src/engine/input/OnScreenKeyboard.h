#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lm {

// The platform's on-screen keyboard, as a handle the game keeps while it is open. On phones
// it is SDL's text-input keyboard; with --mobile on a desktop it is emulated by the real
// keyboard; in a page it is an input element of the page's own, whose text is the handle's.
// The engine hands it the characters typed each frame, or the page's text as it changes.
class OnScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };
  struct Options {
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;  // masked input
    bool alert = false;
  };

  // Opens a keyboard showing `text`. A keyboard opened before loses the focus and closes.
  static std::shared_ptr<OnScreenKeyboard> Open(std::string text, Options options);
  // Phones have one (and so does a desktop run with --mobile), and so does a page.
  static bool isSupported();
  // A page types every text into its input element, with a desktop's keyboard too (where it
  // takes paste and composition): its back end says so once at start.
  static void SetTypedThroughPage(bool page);
  static bool typedThroughPage();

  explicit OnScreenKeyboard(std::string text, Options options)
      : text_(std::move(text)), options_(options) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Open and taking characters.
  bool active() const { return active_; }
  // False closes the keyboard (status LostFocus); a closed one cannot be opened again, so true
  // changes nothing: open a new one.
  void SetActive(bool active) {
    if (!active) LoseFocus();
  }
  Status status() const { return status_; }
  bool done() const { return status_ == Status::Done; }
  bool wasCanceled() const { return status_ == Status::Canceled; }
  const Options& options() const { return options_; }

  // From the engine: the characters typed this frame. "\b" removes the last character; "\n"
  // confirms a single-line keyboard (and closes it) and is a line break on a multi-line one.
  void Type(std::string_view typed);
  // The keyboard's own confirm key, as the platform reports it.
  void Confirm() { Close(Status::Done); }
  // The back key or Escape.
  void Cancel() { Close(Status::Canceled); }
  void LoseFocus() { Close(Status::LostFocus); }

 private:
  void Close(Status status);

  std::string text_;
  Options options_;
  Status status_ = Status::Visible;
  bool active_ = true;
};

}  // namespace lm
