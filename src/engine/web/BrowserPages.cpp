#include "engine/web/BrowserPages.h"

#include <string>

// In web/library.js.
extern "C" void lm_open_in_new_tab(const char* url);
extern "C" void lm_page_notice(const char* text);

namespace lm {

void OpenInNewTab(std::string_view url) {
  lm_open_in_new_tab(std::string(url).c_str());
}

void ShowPageNotice(std::string_view text) {
  lm_page_notice(std::string(text).c_str());
}

}  // namespace lm
