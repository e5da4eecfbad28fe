# The browser build (emscripten, `./dev wasm`): the game as a page with its assets and fonts
# preloaded, and the tests as a program for node. Included after the targets are defined.

# Exceptions are off by default in emscripten; the game and its libraries use them. WebAssembly's
# own exceptions need no call through JavaScript around each call that may throw, so the code is
# smaller and quicker than with emscripten's JavaScript ones.
target_compile_options(lm_warnings INTERFACE -fwasm-exceptions)
target_link_options(lm_warnings INTERFACE -fwasm-exceptions)

set(LM_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
file(GLOB_RECURSE LM_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

# The page preloads the fonts cut to the letters it can need (web/subset-fonts).
find_program(LM_PYFTSUBSET pyftsubset REQUIRED)
file(GLOB LM_TEXT_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.txt)
file(GLOB LM_BUNDLED_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.lvl
     ${CMAKE_SOURCE_DIR}/assets/levels/examples/*.lvl)
set(LM_PAGE_FONTS ${CMAKE_BINARY_DIR}/page-fonts)
add_custom_command(OUTPUT ${LM_PAGE_FONTS}/DejaVuSans.ttf ${LM_PAGE_FONTS}/DejaVuSans-Bold.ttf
  COMMAND ${LM_WEB_DIR}/subset-fonts ${CMAKE_BINARY_DIR}/fonts ${LM_PAGE_FONTS} ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${LM_WEB_DIR}/subset-fonts ${LM_TEXT_TABLES} ${LM_BUNDLED_LEVELS}
  COMMENT "Cutting the fonts for the page")
add_custom_target(lm_page_fonts DEPENDS ${LM_PAGE_FONTS}/DejaVuSans.ttf ${LM_PAGE_FONTS}/DejaVuSans-Bold.ttf)
add_dependencies(ledgemaker lm_page_fonts)

# The game's code outside the engine and the character's play runs on a tap, an answer or a
# scene's start, not in a frame's heavy work, and is compiled for size: the page's download is
# most of its start, and the frame's code keeps its speed.
foreach(cold lm_localbackend_core lm_online lm_startup lm_menus lm_framework lm_levels lm_levelscene
     lm_async lm_content)
  target_compile_options(${cold} PRIVATE -Oz)
endforeach()
# The music is made while the page starts, with no thread to make it on: at full speed.
file(GLOB LM_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/content/synth/*.cpp)
set_source_files_properties(${LM_SYNTH_SOURCES} TARGET_DIRECTORY lm_content PROPERTIES COMPILE_OPTIONS -O3)

set_target_properties(ledgemaker PROPERTIES SUFFIX ".html")
target_link_options(ledgemaker PRIVATE
  --shell-file ${LM_WEB_DIR}/page.html
  --js-library ${LM_WEB_DIR}/library.js
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  # The notes beside the assets are for their makers, not for the game.
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${LM_PAGE_FONTS}@/fonts"
  # Smallest code: the page's download is most of its start.
  -Oz
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  -sMINIFY_HTML=0)
set_property(TARGET ledgemaker APPEND PROPERTY LINK_DEPENDS
  ${LM_WEB_DIR}/page.html ${LM_WEB_DIR}/library.js ${LM_ASSET_FILES}
  ${LM_PAGE_FONTS}/DejaVuSans.ttf ${LM_PAGE_FONTS}/DejaVuSans-Bold.ttf)
# The web app's files beside the page, and the build's version in the page and its worker.
file(GLOB LM_WEB_ICONS CONFIGURE_DEPENDS ${LM_WEB_DIR}/icons/*.png)
add_custom_command(TARGET ledgemaker POST_BUILD
  COMMAND node ${LM_WEB_DIR}/make-page-files.mjs ${CMAKE_BINARY_DIR}
  VERBATIM)
set_property(TARGET ledgemaker APPEND PROPERTY LINK_DEPENDS
  ${LM_WEB_DIR}/make-page-files.mjs ${LM_WEB_DIR}/service-worker.js
  ${LM_WEB_DIR}/ledgemaker.webmanifest ${LM_WEB_ICONS})

if(TARGET ledgemaker_tests)
  # In memory, with the assets, fonts and test data at the paths the tests expect; node has no
  # navigator, which SDL's locale code reads. The page's library is linked for the engine's calls
  # into it; headless runs never make them.
  target_link_options(ledgemaker_tests PRIVATE
    --js-library ${LM_WEB_DIR}/library.js
    "SHELL:--embed-file ${CMAKE_BINARY_DIR}/assets@/assets"
    "SHELL:--embed-file ${CMAKE_BINARY_DIR}/fonts@/fonts"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/tests/data@${CMAKE_SOURCE_DIR}/tests/data"
    --pre-js ${LM_WEB_DIR}/node-pre.js
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=node
    -sEXIT_RUNTIME=1)
  set_property(TARGET ledgemaker_tests APPEND PROPERTY LINK_DEPENDS
    ${LM_WEB_DIR}/node-pre.js ${LM_WEB_DIR}/library.js ${LM_ASSET_FILES})
endif()
