# The browser build (emscripten, `./dev wasm`): the game as a page with its assets and fonts
# preloaded, and the tests as a program for node. Included after the targets are defined.

# Exceptions are off by default in emscripten; the game and its libraries use them.
target_compile_options(lm_warnings INTERFACE -fexceptions)
target_link_options(lm_warnings INTERFACE -fexceptions)

set(LM_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
file(GLOB_RECURSE LM_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

set_target_properties(ledgemaker PROPERTIES SUFFIX ".html")
target_link_options(ledgemaker PRIVATE
  --shell-file ${LM_WEB_DIR}/page.html
  --js-library ${LM_WEB_DIR}/library.js
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  -sMINIFY_HTML=0)
set_property(TARGET ledgemaker APPEND PROPERTY LINK_DEPENDS
  ${LM_WEB_DIR}/page.html ${LM_WEB_DIR}/library.js ${LM_ASSET_FILES})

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
