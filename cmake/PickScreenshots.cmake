# Copies the tour pictures the metainfo names (TOUR/NN-<stop>.png) to OUT/<stop>.png.
#   cmake -DTOUR=DIR -DOUT=DIR -DSTOPS="a;b" -P PickScreenshots.cmake
file(MAKE_DIRECTORY ${OUT})
foreach(_stop IN LISTS STOPS)
  file(GLOB _found ${TOUR}/[0-9][0-9]-${_stop}.png)
  if(NOT _found)
    message(FATAL_ERROR "The tour has no stop named ${_stop}")
  endif()
  file(COPY_FILE ${_found} ${OUT}/${_stop}.png)
endforeach()
