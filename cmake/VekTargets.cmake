# vek_library(<name> SOURCES ... [LIBS ...]): a library of one source folder;
# its headers are included by folder path from the top (e.g. "objbase/dbase.h").
function(vek_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# vek_test(<name> [OWN_MAIN|QT_MAIN] SOURCES ... [LIBS ...]): a GoogleTest
# executable whose cases run headless through CTest; OWN_MAIN when a source
# has main(), QT_MAIN for the shared main with a Qt application.
function(vek_test name)
  cmake_parse_arguments(A "OWN_MAIN;QT_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vek_testsupport ${A_LIBS} GTest::gtest GTest::gmock)
  if(A_QT_MAIN)
    target_link_libraries(${name} PRIVATE vek_testqtmain)
  elseif(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vek_fuzzer(<name> SOURCES ... [LIBS ...]): a libFuzzer target with its
# seed corpus in fuzz/<name>/corpus; CI runs it for a bounded number of runs.
function(vek_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY VEK_FUZZERS ${name})
endfunction()
