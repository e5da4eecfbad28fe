#include "engine/web/BrowserFonts.h"

#include "engine/sdl/FontLibrary.h"

// In web/library.js.
extern "C" void lm_fetch_whole_fonts();

namespace lm {

void FetchWholeFontsWhenNeeded() {
  FontLibrary::Shared().SetWholeFontSource([] { lm_fetch_whole_fonts(); });
}

}  // namespace lm
