# The program's icon, drawn at build time by tools/icongen with the graphics
# layer: PNGs for the icon theme and a source that builds the same picture
# into the window back end. A build for another machine either skips the step
# or takes the icongen of a native build with the other generators
# (FAULTBLOCK_HOST_TOOLS).
option(FAULTBLOCK_ICONS "Draw the icons (and build the window icon in)" ON)
set(FAULTBLOCK_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icons)
set(FAULTBLOCK_ICON_SIZES 16 22 24 32 48 64 128 256)

# Adds the rule that draws the icons; call it from the directory whose
# targets use the window icon source.
function(faultblock_generate_icons)
  if(NOT FAULTBLOCK_ICONS)
    return()
  endif()
  if(NOT TARGET faultblock_icongen)
    message(FATAL_ERROR "The host tools name no faultblock_icongen: give FAULTBLOCK_HOST_TOOLS of a native "
                        "build that draws the icons, or -DFAULTBLOCK_ICONS=OFF")
  endif()
  set(outputs ${FAULTBLOCK_ICON_DIR}/window_icon.cpp ${FAULTBLOCK_ICON_DIR}/icon.svg)
  foreach(size IN LISTS FAULTBLOCK_ICON_SIZES)
    list(APPEND outputs ${FAULTBLOCK_ICON_DIR}/icon-${size}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND faultblock_icongen ${FAULTBLOCK_ICON_DIR}
    DEPENDS faultblock_icongen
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
