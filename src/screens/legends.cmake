target_sources(faultblock_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/legends.cpp)
