# The asset bundle: voices and sounds, pictures and fonts, built into
# ${CMAKE_BINARY_DIR}/assets. The program finds it there, beside itself, and an
# installed copy under share/tolvenira (cmake/Install.cmake).
#
#   assets/sounds/<cue>.ogg   every cue of the catalogue (recordings in
#                             assets/voices/ override the synthetic voice)
#   assets/cues.tsv           name, duration in ms and bytes of each cue
#   assets/art/<key>.svg      every picture, checked to parse
#   assets/fonts/*.ttf        copies of the three type faces (an installed app
#                             uses the font packages' files instead)
#   assets/icon.svg           the window's icon

# The exporter prints the content tables for the build; it is small and always built.
add_executable(tolvenira_export ${PROJECT_SOURCE_DIR}/tools/ExportContent.cpp)
target_link_libraries(tolvenira_export PRIVATE tolvenira_content)

if(NOT TOLVENIRA_ASSETS)
  return()
endif()

set(TOLVENIRA_BUNDLE ${CMAKE_BINARY_DIR}/assets)

# ------------------------------------------------------------------ the tools
function(tolvenira_need_program var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "The asset build needs '${program}'. Install it with: apt-get install ${package}")
  endif()
endfunction()

tolvenira_need_program(ESPEAK_NG espeak-ng espeak-ng)
tolvenira_need_program(SOX sox sox)
tolvenira_need_program(SOXI soxi sox)
tolvenira_need_program(OGGENC oggenc vorbis-tools)
tolvenira_need_program(OGGINFO ogginfo vorbis-tools)
tolvenira_need_program(RSVG_CONVERT rsvg-convert librsvg2-bin)
tolvenira_need_program(BASH bash bash)

# sox must read Ogg Vorbis (for durations and the checks).
execute_process(COMMAND ${SOX} -h OUTPUT_VARIABLE _sox_help ERROR_QUIET)
if(NOT _sox_help MATCHES " vorbis")
  message(FATAL_ERROR "sox cannot read Ogg Vorbis. Install it with: apt-get install libsox-fmt-base")
endif()

# espeak-ng must have its Arabic voice.
execute_process(COMMAND ${ESPEAK_NG} --voices=ar OUTPUT_VARIABLE _espeak_voices ERROR_QUIET)
if(NOT _espeak_voices MATCHES "sem/ar")
  message(FATAL_ERROR "espeak-ng has no Arabic voice. Install it with: apt-get install espeak-ng-data")
endif()

# The emphatic letters' speaker (tools/EmphaticSpeech.cpp) reads phonemes
# through espeak-ng's library, which reports where each phoneme lies.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TV_ESPEAK_NG IMPORTED_TARGET espeak-ng)
if(NOT TV_ESPEAK_NG_FOUND)
  message(FATAL_ERROR "The asset build needs espeak-ng's library. Install it with: apt-get install libespeak-ng-dev")
endif()
add_executable(tolvenira_emphatic_speech ${PROJECT_SOURCE_DIR}/tools/EmphaticSpeech.cpp)
target_link_libraries(tolvenira_emphatic_speech PRIVATE PkgConfig::TV_ESPEAK_NG)

# ------------------------------------------------------------------ the fonts
function(tolvenira_find_font var package file)
  execute_process(COMMAND dpkg -L ${package} OUTPUT_VARIABLE _files ERROR_QUIET RESULT_VARIABLE _rc)
  string(REGEX MATCH "[^\n]*/${file}" _path "${_files}")
  if(NOT _rc EQUAL 0 OR NOT _path OR NOT EXISTS "${_path}")
    # Without dpkg (or with a hand-installed font) look in the usual places.
    find_file(_path_${var} ${file} PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES
              opentype/fonts-hosny-amiri truetype/andika truetype/fonts-hosny-amiri NO_DEFAULT_PATH)
    set(_path "${_path_${var}}")
  endif()
  if(NOT _path OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "The asset build needs the font ${file}. Install it with: apt-get install ${package}")
  endif()
  set(${var} "${_path}" PARENT_SCOPE)
endfunction()

tolvenira_find_font(FONT_QURAN fonts-hosny-amiri AmiriQuran.ttf)
tolvenira_find_font(FONT_ARABIC fonts-hosny-amiri Amiri-Regular.ttf)
tolvenira_find_font(FONT_LATIN fonts-sil-andika Andika-Regular.ttf)

set(_bundle_outputs)
foreach(_font ${FONT_QURAN} ${FONT_ARABIC} ${FONT_LATIN})
  get_filename_component(_name ${_font} NAME)
  add_custom_command(
    OUTPUT ${TOLVENIRA_BUNDLE}/fonts/${_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVENIRA_BUNDLE}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_font} ${TOLVENIRA_BUNDLE}/fonts/${_name}
    DEPENDS ${_font}
    COMMENT "Font ${_name}"
    VERBATIM)
  list(APPEND _bundle_outputs ${TOLVENIRA_BUNDLE}/fonts/${_name})
endforeach()

# ------------------------------------------------------------------ the art
# Every subsystem's pictures; each is checked to render before it is copied.
file(GLOB _art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
foreach(_svg ${_art})
  get_filename_component(_name ${_svg} NAME)
  add_custom_command(
    OUTPUT ${TOLVENIRA_BUNDLE}/art/${_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVENIRA_BUNDLE}/art
    COMMAND ${RSVG_CONVERT} --format=png --width=16 --height=16 ${_svg} > /dev/null
    COMMAND ${CMAKE_COMMAND} -E copy ${_svg} ${TOLVENIRA_BUNDLE}/art/${_name}
    DEPENDS ${_svg}
    COMMENT "Art ${_name}"
    VERBATIM)
  list(APPEND _bundle_outputs ${TOLVENIRA_BUNDLE}/art/${_name})
endforeach()

# The app's icon, for the window: the same bee as the menu entry's.
add_custom_command(
  OUTPUT ${TOLVENIRA_BUNDLE}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/icon/tolvenira.svg ${TOLVENIRA_BUNDLE}/icon.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon/tolvenira.svg
  COMMENT "Icon"
  VERBATIM)
list(APPEND _bundle_outputs ${TOLVENIRA_BUNDLE}/icon.svg)

# ------------------------------------------------------------------ the sounds
# 1. The catalogue as the current build holds it. The file is only rewritten
#    when its content changes, so an unrelated relink remakes no sound.
set(_catalogue ${CMAKE_BINARY_DIR}/cue_catalogue.tsv)
add_custom_command(
  OUTPUT ${_catalogue}
  COMMAND $<TARGET_FILE:tolvenira_export> cues > ${_catalogue}.new
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_catalogue}.new ${_catalogue}
  COMMAND ${CMAKE_COMMAND} -E remove ${_catalogue}.new
  DEPENDS tolvenira_export
  COMMENT "Cue catalogue"
  VERBATIM)

# 2. The voices: the script remakes only the cues whose text, recipe or
#    recording changed, and writes the manifest.
file(GLOB _recordings CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/voices/*.ogg ${PROJECT_SOURCE_DIR}/assets/voices/*.wav)
# The list itself is a dependency too, so that removing a recording brings the
# synthetic voice back (the file is rewritten only when the list changes).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/voice_recordings.txt CONTENT "${_recordings}\n")
add_custom_command(
  OUTPUT ${TOLVENIRA_BUNDLE}/cues.tsv
  COMMAND ${CMAKE_COMMAND} -E env TOLVENIRA_EMPHATIC_SPEECH=$<TARGET_FILE:tolvenira_emphatic_speech>
          ${BASH} ${PROJECT_SOURCE_DIR}/tools/voices.sh build ${_catalogue}
          ${PROJECT_SOURCE_DIR}/assets/voices ${TOLVENIRA_BUNDLE} ${CMAKE_BINARY_DIR}/cuekeys
  DEPENDS ${_catalogue} ${PROJECT_SOURCE_DIR}/tools/voices.sh ${_recordings} ${CMAKE_BINARY_DIR}/voice_recordings.txt
          tolvenira_emphatic_speech
  COMMENT "Voices and sounds (espeak-ng, sox, oggenc)"
  VERBATIM)
list(APPEND _bundle_outputs ${TOLVENIRA_BUNDLE}/cues.tsv)

add_custom_target(tolvenira_assets ALL DEPENDS ${_bundle_outputs})

# Prints the bundle's size: cmake --build <dir> --target tolvenira_bundle_size
add_custom_target(tolvenira_bundle_size
  COMMAND du -sh --apparent-size ${TOLVENIRA_BUNDLE}
  COMMAND du -sh --apparent-size ${TOLVENIRA_BUNDLE}/sounds ${TOLVENIRA_BUNDLE}/art ${TOLVENIRA_BUNDLE}/fonts
  DEPENDS tolvenira_assets
  VERBATIM)
