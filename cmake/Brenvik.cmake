# Helpers that keep every area's build the same shape.
#
#   brenvik_core_library(NAME SOURCES ... [DEPS ...])  static library, never links Qt
#   brenvik_ui_library(NAME SOURCES ... [DEPS ...])    static library over Qt Widgets
#   brenvik_core_test(NAME SOURCES ... [DEPS ...])     GoogleTest executable, GUI-free
#   brenvik_gui_test(NAME SOURCES ... [DEPS ...])      GoogleTest executable, offscreen Qt

# Seconds any one test may run before CTest ends it as failed: far above the slowest test on a
# loaded machine and above the time a test's child is given (120 s), so that a test that hangs fails
# in minutes instead of stalling the suite.
set(BRENVIK_TEST_TIMEOUT 300)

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
    PROPERTIES LABELS core TIMEOUT ${BRENVIK_TEST_TIMEOUT})
endfunction()

# brenvik_gui_test(name SOURCES ... [DEPS ...] [SCREEN config.json])
# SCREEN gives the offscreen platform the screens of a configuration file (its size is fixed when
# the program starts); without it the platform's own screen of 800 x 800 serves.
function(brenvik_gui_test name)
  cmake_parse_arguments(A "" "SCREEN" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_DEPS} Qt6::Widgets Qt6::Test
    GTest::gtest GTest::gmock brenvik_gui_test_main)
  target_compile_definitions(${name} PRIVATE BRENVIK_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set(platform offscreen)
  if(A_SCREEN)
    set(platform "offscreen:configfile=${A_SCREEN}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS gui TIMEOUT ${BRENVIK_TEST_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
endfunction()

# brenvik_area(PREFIX [CORE_DEPS ...] [UI_DEPS ...])
# Builds PREFIX_core from core/*.cpp and, with Qt, PREFIX_ui from ui/*.cpp (both globbed, so
# adding a file needs no edit here). An area without sources yet gets an interface library.
function(brenvik_area prefix)
  cmake_parse_arguments(A "" "" "CORE_DEPS;UI_DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp)
  if(core_sources)
    brenvik_core_library(${prefix}_core SOURCES ${core_sources} DEPS ${A_CORE_DEPS})
  else()
    add_library(${prefix}_core INTERFACE)
    target_include_directories(${prefix}_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${prefix}_core INTERFACE ${A_CORE_DEPS})
  endif()
  if(BRENVIK_WITH_QT)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    if(ui_sources)
      brenvik_ui_library(${prefix}_ui SOURCES ${ui_sources} DEPS ${prefix}_core ${A_UI_DEPS} common_ui)
    endif()
  endif()
endfunction()

# brenvik_area_tests(PREFIX [CORE_DEPS ...] [UI_DEPS ...])
# PREFIX_core_tests from core/*_test.cpp, PREFIX_ui_tests (offscreen) from ui/*_test.cpp.
function(brenvik_area_tests prefix)
  cmake_parse_arguments(A "" "" "CORE_DEPS;UI_DEPS" ${ARGN})
  file(GLOB core_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp)
  if(core_tests)
    brenvik_core_test(${prefix}_core_tests SOURCES ${core_tests} DEPS ${prefix}_core ${A_CORE_DEPS})
  endif()
  if(BRENVIK_WITH_QT AND TARGET ${prefix}_ui)
    file(GLOB ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
    if(ui_tests)
      brenvik_gui_test(${prefix}_ui_tests SOURCES ${ui_tests} DEPS ${prefix}_ui ${A_UI_DEPS})
    endif()
  endif()
endfunction()
