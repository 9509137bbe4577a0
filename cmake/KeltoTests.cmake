# kelto_test(NAME [OWN_MAIN] SOURCES... LIBS libs...): one GoogleTest executable registered with CTest.
# Every test runs offscreen, so forms and dialogs never need a display. OWN_MAIN: the test brings
# its own main() (for instance to create a QApplication). Tests are listed when ctest runs, in
# its environment (offscreen), so a test main that creates a QApplication never needs a display.
function(kelto_test name)
  cmake_parse_arguments(KT "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} GTest::gtest GTest::gmock)
  if(NOT KT_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELTO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
