faultblock_add_test(screens_legends_test ${CMAKE_CURRENT_LIST_DIR}/legends_test.cpp)
