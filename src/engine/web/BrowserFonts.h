#pragma once

namespace lm {

// Has the page fetch the whole fonts into fonts/full/ when a text needs a letter the page's cut
// fonts lack (web/library.js; the font library then draws that text with them).
void FetchWholeFontsWhenNeeded();

}  // namespace lm
