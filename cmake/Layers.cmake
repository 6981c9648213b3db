# The layers of src/, bottom to top, and the layers each one uses directly.
# A layer may use whatever it reaches through these lists, and nothing else:
# src/CMakeLists.txt links each layer's library by them, and
# tests/layers/check_layers.sh reads this file to check every include.
# One layer per line, in the form set(FAULTBLOCK_LAYER_USES_<layer> <layers>).
set(FAULTBLOCK_LAYERS base lang numbers gfx platform input scene model render screens record modes worksheets scorm shell)

set(FAULTBLOCK_LAYER_USES_base)
set(FAULTBLOCK_LAYER_USES_lang)
set(FAULTBLOCK_LAYER_USES_numbers)
set(FAULTBLOCK_LAYER_USES_gfx base)
set(FAULTBLOCK_LAYER_USES_platform base)
set(FAULTBLOCK_LAYER_USES_input platform)
set(FAULTBLOCK_LAYER_USES_scene numbers gfx lang)
set(FAULTBLOCK_LAYER_USES_model scene)
set(FAULTBLOCK_LAYER_USES_render model)
set(FAULTBLOCK_LAYER_USES_screens model input)
set(FAULTBLOCK_LAYER_USES_record model input)
set(FAULTBLOCK_LAYER_USES_modes render screens record)
set(FAULTBLOCK_LAYER_USES_worksheets modes)
set(FAULTBLOCK_LAYER_USES_scorm platform lang)
set(FAULTBLOCK_LAYER_USES_shell worksheets scorm)
