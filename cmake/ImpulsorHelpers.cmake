# impulsor_add_test(NAME SOURCES... LIBS...): one GoogleTest executable, registered with CTest.
function(impulsor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main project_warnings)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       # Russian, whatever the locale of the machine running the tests.
                       ENVIRONMENT_MODIFICATION "LANGUAGE=set:ru")
endfunction()
