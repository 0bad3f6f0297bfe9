# The web edition: the platform-free core and the web front end compiled to
# WebAssembly with Emscripten (`emcmake cmake -S . -B build-web`). The page,
# its script and the bundle are put together by tools/web.sh into
# build-web/site. Built only by Emscripten; the desktop build never sees it.

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/frontend/web/*.cpp)
add_executable(tolvenira_web ${WEB_SOURCES})
target_link_libraries(tolvenira_web PRIVATE tolvenira_core)
# stb_vorbis from Debian's libstb-dev; only its own folder joins the include path.
find_path(STB_VORBIS_DIR stb_vorbis.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT STB_VORBIS_DIR)
  message(FATAL_ERROR "The web edition needs stb_vorbis.h. Install it with: apt-get install libstb-dev")
endif()
target_include_directories(tolvenira_web SYSTEM PRIVATE ${STB_VORBIS_DIR})
set_target_properties(tolvenira_web PROPERTIES OUTPUT_NAME tolvenira SUFFIX .js)
# 16 MiB: the heap's top over every tour screen is 11.3 MiB (the main menu's
# ambience decoded whole); the tour comparison in tests/web checks that no
# screen grows it. It may still grow (a grown-up's recording, a big voice pack).
foreach(_layer engine content screens portable frontend_portable headless driver)
  target_compile_options(tolvenira_${_layer} PRIVATE -Os)
endforeach()
target_compile_options(tolvenira_web PRIVATE -Os)
target_link_options(tolvenira_web PRIVATE
  -Os
  -sMODULARIZE=1
  -sEXPORT_NAME=createTolvenira
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=16777216
  -sFILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,HEAPU8,HEAP16,HEAP32,HEAPF32
  -sNO_EXIT_RUNTIME=1)

# The mixer the page's audio thread runs (web/mixer-core.js): the portable
# Mixer alone, as a standalone module with no JavaScript runtime, small enough
# to hand to an audio worklet and compile there.
add_executable(tolvenira_mixer ${PROJECT_SOURCE_DIR}/src/frontend/web/mixer/MixerModule.cpp)
target_link_libraries(tolvenira_mixer PRIVATE tolvenira_portable)
set_target_properties(tolvenira_mixer PROPERTIES OUTPUT_NAME mixer SUFFIX .wasm)
target_compile_options(tolvenira_mixer PRIVATE -O2 -fno-exceptions)
target_link_options(tolvenira_mixer PRIVATE
  -O2
  -fno-exceptions
  --no-entry
  -sSTANDALONE_WASM=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=1048576
  -sTOTAL_STACK=65536
  -sEXPORTED_FUNCTIONS=_tvm_configure,_tvm_clip,_tvm_fill,_tvm_filled,_tvm_drop,_tvm_play,_tvm_stop,_tvm_stop_all,_tvm_volume,_tvm_render,_tvm_ended_count,_tvm_ended,_tvm_onset,_tvm_playing,_tvm_held_bytes)
