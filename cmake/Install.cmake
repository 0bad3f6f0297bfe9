# Installing Tolvenira in the GNU layout, so that it can be installed like any
# other program and found in the applications menu:
#
#   bin/tolvenira
#   share/tolvenira/                 the bundle: cues.tsv, sounds/, art/, icon.svg
#   share/applications/<id>.desktop  the menu entry
#   share/icons/hicolor/*/apps/      the bee, at the usual sizes and as SVG
#   share/metainfo/<id>.metainfo.xml the AppStream description
#   share/man/man1/tolvenira.1.gz    the manual page, made from the option table
#
# The program finds its bundle relative to its own folder, so the installed
# tree can be moved as a whole. The type faces come from the Debian font
# packages; TOLVENIRA_INSTALL_FONTS installs the bundle's copies as well, for a
# system without them.
include(GNUInstallDirs)

option(TOLVENIRA_INSTALL_FONTS "Install the bundle's copies of the fonts (for systems without the font packages)" OFF)

# The app's identity: the menu entry's and the metainfo's name, the icon's
# name and the window's class, so that the desktop ties the window to its entry.
set(TOLVENIRA_APP_ID org.tolvenira.Tolvenira)
set(TOLVENIRA_EXECUTABLE tolvenira)
set(TOLVENIRA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TOLVENIRA_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/icon/tolvenira.svg)

# Where the bundle is seen from the program: both relative, so that no path of
# the machine that built it is compiled into the program.
file(RELATIVE_PATH _bundle_from_bindir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tolvenira)
get_target_property(_program_dir tolvenira BINARY_DIR)
if(NOT TOLVENIRA_BUNDLE)
  set(TOLVENIRA_BUNDLE ${CMAKE_BINARY_DIR}/assets)
endif()
file(RELATIVE_PATH _bundle_from_build ${_program_dir} ${TOLVENIRA_BUNDLE})
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/frontend/BundleLocation.cpp PROPERTIES COMPILE_DEFINITIONS
  "TOLVENIRA_BUNDLE_FROM_BINDIR=\"${_bundle_from_bindir}\";TOLVENIRA_BUNDLE_FROM_BUILD=\"${_bundle_from_build}\"")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/frontend/CommandLine.cpp PROPERTIES COMPILE_DEFINITIONS
  "TOLVENIRA_VERSION=\"${PROJECT_VERSION}\"")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/frontend/sdl/DesktopSession.cpp PROPERTIES COMPILE_DEFINITIONS
  "TOLVENIRA_APP_ID=\"${TOLVENIRA_APP_ID}\"")

# ------------------------------------------------------------------ the program and its bundle
install(TARGETS tolvenira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TOLVENIRA_ASSETS)
  install(FILES ${TOLVENIRA_BUNDLE}/cues.tsv ${TOLVENIRA_BUNDLE}/icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvenira)
  install(DIRECTORY ${TOLVENIRA_BUNDLE}/sounds ${TOLVENIRA_BUNDLE}/art
          DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvenira)
  if(TOLVENIRA_INSTALL_FONTS)
    install(DIRECTORY ${TOLVENIRA_BUNDLE}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvenira)
  endif()
else()
  message(STATUS "TOLVENIRA_ASSETS is OFF: an install of this build has no bundle and will not start")
endif()

# ------------------------------------------------------------------ the menu entry and the metainfo
# The screenshots the metainfo shows: tour stops ("tolvenira --tour DIR"), each
# with its caption in English and Indonesian. `cmake --build <dir> --target
# tolvenira_screenshots` makes them, for upload to TOLVENIRA_SCREENSHOT_URL.
set(TOLVENIRA_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}screenshots" CACHE STRING
    "Where the metainfo's screenshots are published")
set(TOLVENIRA_SCREENSHOTS
  "main-menu|The main menu: learning, games and the safari|Menu utama: belajar, bermain dan safari"
  "stage1-syllables|The bee says each syllable the child touches|Lebah mengucapkan setiap suku kata yang disentuh"
  "stage6-verses|Short verses in the last stage|Potongan ayat di tahap terakhir"
  "game-menu|Five games with stars for the best scores|Lima permainan dengan bintang untuk nilai terbaik"
  "quiz1-question|A timed quiz: which letter did the bee say?|Kuis berwaktu: huruf mana yang diucapkan lebah?"
  "letter-drive|The safari stops at every letter|Safari berhenti di setiap huruf")
set(TOLVENIRA_METAINFO_SCREENSHOTS "")
set(_screenshot_type " type=\"default\"")
set(_screenshot_stops "")
foreach(_shot IN LISTS TOLVENIRA_SCREENSHOTS)
  string(REPLACE "|" ";" _parts "${_shot}")
  list(GET _parts 0 _stop)
  list(GET _parts 1 _en)
  list(GET _parts 2 _id)
  list(APPEND _screenshot_stops ${_stop})
  string(APPEND TOLVENIRA_METAINFO_SCREENSHOTS
    "    <screenshot${_screenshot_type}>\n"
    "      <caption>${_en}</caption>\n"
    "      <caption xml:lang=\"id\">${_id}</caption>\n"
    "      <image type=\"source\" width=\"800\" height=\"480\">${TOLVENIRA_SCREENSHOT_URL}/${_stop}.png</image>\n"
    "    </screenshot>\n")
  set(_screenshot_type "")
endforeach()
string(STRIP "${TOLVENIRA_METAINFO_SCREENSHOTS}" TOLVENIRA_METAINFO_SCREENSHOTS)
string(PREPEND TOLVENIRA_METAINFO_SCREENSHOTS "    ")

# The metainfo's release notes must describe this version.
file(READ ${TOLVENIRA_PACKAGING_DIR}/tolvenira.metainfo.xml.in _metainfo)
if(NOT _metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/tolvenira.metainfo.xml.in has no release notes for version ${PROJECT_VERSION}")
endif()

set(TOLVENIRA_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${TOLVENIRA_APP_ID}.desktop)
set(TOLVENIRA_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${TOLVENIRA_APP_ID}.metainfo.xml)
configure_file(${TOLVENIRA_PACKAGING_DIR}/tolvenira.desktop.in ${TOLVENIRA_DESKTOP_FILE} @ONLY)
configure_file(${TOLVENIRA_PACKAGING_DIR}/tolvenira.metainfo.xml.in ${TOLVENIRA_METAINFO_FILE} @ONLY)
install(FILES ${TOLVENIRA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOLVENIRA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# ------------------------------------------------------------------ the icons
# The bee of assets/icon/tolvenira.svg, rasterised at the hicolor theme's usual sizes.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "The icons need 'rsvg-convert'. Install it with: apt-get install librsvg2-bin")
endif()
set(_icons)
foreach(_size 16 22 24 32 48 64 128 256 512)
  set(_png ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${TOLVENIRA_APP_ID}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${_size} --height=${_size} --output=${_png} ${TOLVENIRA_ICON_SVG}
    DEPENDS ${TOLVENIRA_ICON_SVG}
    COMMENT "Icon ${_size}x${_size}"
    VERBATIM)
  list(APPEND _icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(tolvenira_icons ALL DEPENDS ${_icons})
install(FILES ${TOLVENIRA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TOLVENIRA_APP_ID}.svg)

# ------------------------------------------------------------------ the manual page
# Written from the same option table as --help by a small tool, so the two
# cannot drift apart; compressed without a time stamp, as Debian wants it.
find_program(GZIP_PROGRAM gzip REQUIRED)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(STATUS "A cross build without an emulator cannot run tolvenira_manpage: no manual page")
else()
  add_executable(tolvenira_manpage ${PROJECT_SOURCE_DIR}/tools/ManPage.cpp)
  target_link_libraries(tolvenira_manpage PRIVATE tolvenira_launch)
  set(_man ${CMAKE_BINARY_DIR}/packaging/tolvenira.1)
  add_custom_command(
    OUTPUT ${_man}.gz
    COMMAND tolvenira_manpage ${_man}
    COMMAND ${GZIP_PROGRAM} -9 -n -f ${_man}
    DEPENDS tolvenira_manpage
    COMMENT "Manual page"
    VERBATIM)
  add_custom_target(tolvenira_man ALL DEPENDS ${_man}.gz)
  install(FILES ${_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# ------------------------------------------------------------------ the screenshots
add_custom_target(tolvenira_screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/tour ${CMAKE_BINARY_DIR}/screenshots
  COMMAND $<TARGET_FILE:tolvenira> --tour ${CMAKE_BINARY_DIR}/tour
  COMMAND ${CMAKE_COMMAND} -DTOUR=${CMAKE_BINARY_DIR}/tour -DOUT=${CMAKE_BINARY_DIR}/screenshots
          "-DSTOPS=${_screenshot_stops}" -P ${PROJECT_SOURCE_DIR}/cmake/PickScreenshots.cmake
  DEPENDS tolvenira
  COMMENT "Screenshots for the metainfo, from the tour"
  VERBATIM)
