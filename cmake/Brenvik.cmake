# Helpers that keep every area's build the same shape.
#
#   brenvik_core_library(NAME SOURCES ... [DEPS ...])  static library, never links Qt
#   brenvik_ui_library(NAME SOURCES ... [DEPS ...])    static library over Qt Widgets
#   brenvik_core_test(NAME SOURCES ... [DEPS ...])     GoogleTest executable, GUI-free
#   brenvik_gui_test(NAME SOURCES ... [DEPS ...])      GoogleTest executable, offscreen Qt

function(brenvik_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

function(brenvik_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
endfunction()

function(brenvik_core_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BRENVIK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS core)
endfunction()

function(brenvik_gui_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_DEPS} Qt6::Widgets Qt6::Test
    GTest::gtest GTest::gmock brenvik_gui_test_main)
  target_compile_definitions(${name} PRIVATE BRENVIK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
