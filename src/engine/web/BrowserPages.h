#pragma once

#include <string_view>

namespace lm {

// Opens a web address in a new tab of the browser, without access back to the game's page.
void OpenInNewTab(std::string_view url);
// Shows a line for the player over the game for a while, in the page's own notice.
void ShowPageNotice(std::string_view text);

}  // namespace lm
