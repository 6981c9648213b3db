# The program's icon, drawn at build time by tools/icongen with the graphics
# layer: PNGs for the icon theme and a source that builds the same picture
# into the window back end. A build for another machine either skips the step
# or names an icongen built for the build machine.
option(FAULTBLOCK_ICONS "Draw the icons (and build the window icon in)" ON)
set(FAULTBLOCK_ICON_TOOL "" CACHE FILEPATH
    "A faultblock_icongen that runs on the build machine (empty: build one here)")
set(FAULTBLOCK_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icons)
set(FAULTBLOCK_ICON_SIZES 48 64 128 256)

# Adds the rule that draws the icons; call it from the directory whose
# targets use the window icon source.
function(faultblock_generate_icons)
  if(NOT FAULTBLOCK_ICONS)
    return()
  endif()
  if(FAULTBLOCK_ICON_TOOL)
    set(tool ${FAULTBLOCK_ICON_TOOL})
  else()
    set(tool $<TARGET_FILE:faultblock_icongen>)
    set(tool_target faultblock_icongen)
  endif()
  set(outputs ${FAULTBLOCK_ICON_DIR}/window_icon.cpp)
  foreach(size IN LISTS FAULTBLOCK_ICON_SIZES)
    list(APPEND outputs ${FAULTBLOCK_ICON_DIR}/icon-${size}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${tool} ${FAULTBLOCK_ICON_DIR}
    DEPENDS ${tool_target} ${FAULTBLOCK_ICON_TOOL}
    COMMENT "Drawing the icons"
    VERBATIM)
  add_custom_target(faultblock_icons ALL DEPENDS ${outputs})
endfunction()

# Builds the generated window icon into `target`, when the icons are drawn.
function(faultblock_use_window_icon target)
  if(FAULTBLOCK_ICONS)
    target_sources(${target} PRIVATE ${FAULTBLOCK_ICON_DIR}/window_icon.cpp)
    target_compile_definitions(${target} PRIVATE FAULTBLOCK_WINDOW_ICON=1)
  endif()
endfunction()
