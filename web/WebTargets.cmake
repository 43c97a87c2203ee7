# The browser build's programs: brightyard.js (+ .wasm, + .data with the assets and the font)
# for the page, the page itself in site/, and brightyard-node.js, the same game for Node (the
# headless runner and the bot, on the real file system).
set(web_objects App Brightyard HollowpineExamples Hollowpine Engine)
set(web_main "${CMAKE_SOURCE_DIR}/app/main.cpp")
set(dejavu "/usr/share/fonts/truetype/dejavu")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")

# -O2 emits .js: linking to .html there crashes emscripten 3.1.6's minifier, and the page is
# our own. The main loop is the browser's animation frame, so no ASYNCIFY.
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/audio.js")

add_executable(brightyard "${web_main}")
target_link_libraries(brightyard PRIVATE ${web_objects})
set_target_properties(brightyard PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${web_assets};${CMAKE_SOURCE_DIR}/web/pixel_ratio.js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/game")
target_link_options(brightyard PRIVATE ${web_common_link}
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js"
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")

set(BRIGHTYARD_SOURCE_ASSETS "${CMAKE_SOURCE_DIR}/assets")
configure_file("${CMAKE_SOURCE_DIR}/web/node-pre.js.in" "${CMAKE_BINARY_DIR}/node-pre.js" @ONLY)
add_executable(brightyard-node "${web_main}")
target_link_libraries(brightyard-node PRIVATE ${web_objects})
set_target_properties(brightyard-node PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/node-pre.js")
target_link_options(brightyard-node PRIVATE ${web_common_link}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "SHELL:--pre-js ${CMAKE_BINARY_DIR}/node-pre.js")

file(GLOB web_page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/site/sw.js"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/web/assemble_site.py" "${CMAKE_BINARY_DIR}/game"
          "${CMAKE_BINARY_DIR}/site"
  DEPENDS brightyard ${web_page} "${CMAKE_SOURCE_DIR}/web/assemble_site.py"
          "${CMAKE_SOURCE_DIR}/tools/make_web_icons.py"
  COMMENT "Laying out the page in site/")
add_custom_target(site ALL DEPENDS "${CMAKE_BINARY_DIR}/site/sw.js")
