# The SDL2 front end: window, input, audio mixer, SVG pictures and shaped text.
# Needs the Debian packages libsdl2-dev, libsdl2-ttf-dev, librsvg2-dev,
# libcairo2-dev, libvorbis-dev, libpng-dev and the font packages
# fonts-hosny-amiri, fonts-sil-andika (fonts-sil-scheherazade as a fallback).
if(NOT TOLVENIRA_SDL)
  return()
endif()

find_package(PkgConfig REQUIRED)
foreach(mod sdl2 SDL2_ttf librsvg-2.0 cairo vorbisfile libpng)
  pkg_check_modules(_probe_${mod} QUIET ${mod})
  if(NOT _probe_${mod}_FOUND)
    set(_pkg_sdl2 libsdl2-dev)
    set(_pkg_SDL2_ttf libsdl2-ttf-dev)
    set(_pkg_librsvg-2.0 librsvg2-dev)
    set(_pkg_cairo libcairo2-dev)
    set(_pkg_vorbisfile libvorbis-dev)
    set(_pkg_libpng libpng-dev)
    message(FATAL_ERROR "The SDL front end needs ${mod}: install the package ${_pkg_${mod}} "
                        "(or configure with -DTOLVENIRA_SDL=OFF)")
  endif()
endforeach()
pkg_check_modules(TV_SDL_DEPS REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf librsvg-2.0 cairo vorbisfile libpng)

find_package(Threads REQUIRED)
file(GLOB TV_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/sdl/*.cpp)
tolvenira_layer_library(sdl ${TV_SDL_SOURCES})
target_link_libraries(tolvenira_sdl PUBLIC PkgConfig::TV_SDL_DEPS Threads::Threads)

# The SDL front end: window and main loop, shots and the tour.
file(GLOB TV_FRONTEND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/frontend/sdl/*.cpp)
tolvenira_layer_library(frontend ${TV_FRONTEND_SOURCES})

add_executable(tolvenira ${PROJECT_SOURCE_DIR}/src/frontend/main.cpp)
target_compile_definitions(tolvenira PRIVATE TOLVENIRA_WITH_SDL=1)
target_link_libraries(tolvenira PRIVATE tolvenira_launch tolvenira_frontend)

if(TOLVENIRA_BENCH)
  # The floor for the start-up figure: an empty program that opens a window
  # and presents one frame.
  add_executable(tolvenira_bench_empty_window ${PROJECT_SOURCE_DIR}/bench/frontend_empty_window.cpp)
  target_link_libraries(tolvenira_bench_empty_window PRIVATE PkgConfig::TV_SDL_DEPS)
  file(GLOB TV_FRONTEND_BENCH CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/frontend_bench*.cpp)
  add_executable(tolvenira_frontend_bench ${TV_FRONTEND_BENCH})
  target_link_libraries(tolvenira_frontend_bench PRIVATE tolvenira_dev_bundle tolvenira_frontend)
  target_compile_definitions(tolvenira_frontend_bench PRIVATE
    TOLVENIRA_BINARY="$<TARGET_FILE:tolvenira>"
    TOLVENIRA_EMPTY_WINDOW="$<TARGET_FILE:tolvenira_bench_empty_window>")
  add_dependencies(tolvenira_frontend_bench tolvenira tolvenira_bench_empty_window)
endif()
