# korvall_subsystem(NAME LINKS...): one static library per subsystem folder, made of
# every source, header and form in that folder.
function(korvall_subsystem name)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# korvall_test_folder(NAME LINKS...): one test program per tests/ folder, every *.cpp in it.
#
# CTest runs each program in a few shards (gtest's own sharding): one process and one
# QApplication runs a share of the program's cases, so the suite pays for starting Qt a
# few dozen times rather than once per case. Every case still runs, exactly once; the
# shard's output names each case and its failures. Configure with -DKORVALL_TEST_EACH=ON
# to register every case with CTest on its own (one process per case, `ctest -R Name`).
option(KORVALL_TEST_EACH "Register every test case with CTest as a test of its own" OFF)
set(KORVALL_TESTS_PER_SHARD 30 CACHE STRING "About how many test cases one CTest shard runs")

# The folder's content-fit cases (those that call expectNothingCut) run once more on a
# virtual X display with Debian's desktop fonts (tools/run-on-display.py, which finds
# the cases as it starts), as the test NAME.display with the label "display"; skipped
# where Xvfb is not installed. Registered for a folder whose sources call the check.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(korvall_display_test name)
  file(GLOB _src ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_checks FALSE)
  foreach(_f ${_src})
    file(STRINGS ${_f} _calls REGEX "expectNothingCut")
    if(_calls)
      set(_checks TRUE)
      break()
    endif()
  endforeach()
  if(NOT _checks)
    return()
  endif()
  add_test(NAME ${name}.display
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/run-on-display.py
                   $<TARGET_FILE:${name}> ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name}.display PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS "display;${name}")
endfunction()

function(korvall_test_folder name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE test_main test_support ${ARGN})
  # Tests that read the project's own files (the demo scenarios) find them here.
  target_compile_definitions(${name} PRIVATE KORVALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  korvall_display_test(${name})
  if(KORVALL_TEST_EACH)
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 LABELS ${name})
    return()
  endif()
  # The number of shards follows the number of cases the folder's sources declare.
  set(_cases 0)
  foreach(_f ${_src})
    file(STRINGS ${_f} _decl REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
    list(LENGTH _decl _n)
    math(EXPR _cases "${_cases} + ${_n}")
  endforeach()
  math(EXPR _shards "(${_cases} + ${KORVALL_TESTS_PER_SHARD} - 1) / ${KORVALL_TESTS_PER_SHARD}")
  if(_shards LESS 1)
    set(_shards 1)
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _n "${_i} + 1")
    set(_test ${name}.shard${_n}of${_shards})
    add_test(NAME ${_test} COMMAND ${name})
    set_tests_properties(${_test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}"
      TIMEOUT 300 LABELS ${name})
  endforeach()
endfunction()
