# The layers of the program, lowest first. A layer may use (link to and include
# from) the layers it names and, through them, the layers below those; never a
# layer above it. The build makes one library per layer and a link check per
# layer (tools/LayerLinkCheck.cpp); `ctest -L layers` scans every #include under
# src/ against this table (cmake/CheckLayers.cmake). Data only, so that the
# check script can read it too.
#
#   tolvenira_layer(NAME DIRS folders under src/ USES layers right below)

set(TV_LAYERS "")
macro(tolvenira_layer name)
  cmake_parse_arguments(_tl "NATIVE" "" "DIRS;USES" ${ARGN})
  list(APPEND TV_LAYERS ${name})
  set(TV_LAYER_${name}_DIRS ${_tl_DIRS})
  set(TV_LAYER_${name}_USES ${_tl_USES})
  # NATIVE: may include a platform's own headers (SDL, the browser's).
  set(TV_LAYER_${name}_NATIVE ${_tl_NATIVE})
endmacro()

# The timeline runtime: document, elements, events, the event loop.
tolvenira_layer(engine     DIRS engine)
# The content tables: lessons, quiz levels, cues, safari rows, settings.
tolvenira_layer(content    DIRS content)
# The small interfaces the app asks of a platform (header only).
tolvenira_layer(interfaces DIRS platform)
# The app's screens and their rules.
tolvenira_layer(screens    DIRS shell progress learning games safari ads voice
                           USES engine content interfaces)
# Platform implementations every front end shares: directory storage, the
# stand-in advertising SDK, the asset bundle and its cue manifest.
tolvenira_layer(portable   DIRS platform/portable USES engine content interfaces)
# The rules every front end shares, beneath them all and free of SDL and the
# browser: the letterbox, the pointer gate, picture raster sizes and cache
# budgets, the house colours.
tolvenira_layer(frontend_portable DIRS frontend/portable USES engine portable)
# Test doubles: audio with real cue lengths and no sound, recording host and links.
tolvenira_layer(headless   DIRS platform/headless USES engine interfaces)
# SDL2 backends: audio mixer, pictures, text, input, drawing.
tolvenira_layer(sdl        DIRS platform/sdl USES engine interfaces portable frontend_portable NATIVE)
# The headless driver: the app on headless backends, scripts and the dump.
tolvenira_layer(driver     DIRS driver USES screens portable headless)
# The front ends: the SDL window and main loop, the tour and shots, the browser
# edition, and main().
tolvenira_layer(frontend   DIRS frontend frontend/sdl frontend/web frontend/web/mixer USES driver frontend_portable sdl NATIVE)

# Inside a layer, its folders may be parts in an order of their own: a part
# includes only itself and the parts it names (and theirs), so no two parts of
# a layer include each other. A folder of a layer that names no parts is free.
#   tolvenira_part(FOLDER USES folders of the same layer right below)
macro(tolvenira_part dir)
  cmake_parse_arguments(_tp "" "" "USES" ${ARGN})
  set(TV_PART_${dir} TRUE)
  set(TV_PART_${dir}_USES ${_tp_USES})
endmacro()

# The screens' parts, lowest first: the app object and the house style, then
# the banner's placements, the game menu's scores and the journal, then the
# subsystems that show them.
tolvenira_part(shell)
tolvenira_part(ads      USES shell)
tolvenira_part(progress USES shell ads)
tolvenira_part(learning USES progress)
tolvenira_part(games    USES progress)
tolvenira_part(safari   USES progress)
tolvenira_part(voice    USES shell)

# Every layer (KIND LAYER) or part (KIND PART) that NAME may use, itself
# included, into VAR.
function(tolvenira_closure kind name var)
  set(_out ${name})
  foreach(_use IN LISTS TV_${kind}_${name}_USES)
    tolvenira_closure(${kind} ${_use} _sub)
    list(APPEND _out ${_sub})
  endforeach()
  list(REMOVE_DUPLICATES _out)
  set(${var} ${_out} PARENT_SCOPE)
endfunction()
