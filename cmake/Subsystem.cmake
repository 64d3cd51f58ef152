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
# where Xvfb is not installed. Registered for a folder whose sources call the check, or
# name a case that runs only there (OnTheDisplay, UnderAWindowManager).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(korvall_display_test name)
  file(GLOB _src ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_checks FALSE)
  foreach(_f ${_src})
    file(STRINGS ${_f} _calls REGEX "expectNothingCut|OnTheDisplay|UnderAWindowManager")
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
    # Each shard records what its presses write (the wire's KORVALL_RECORD_WRITES) for
    # WriteActions.EveryRecordedActionIsListed, into a folder emptied as the run begins.
    set_tests_properties(${_test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i};KORVALL_RECORD_WRITES=${KORVALL_RECORDED_WRITES}"
      FIXTURES_REQUIRED WriteActionsRecording
      TIMEOUT 300 LABELS ${name})
  endforeach()
endfunction()

# korvall_hot_loops_alone(DIR): every source of a target under DIR that holds a
# function marked KORVALL_HOT_LOOP (src/platform/core/hotloop.h) compiles on its own,
# outside the unity batches. A batch shares one inlining budget out over all its files,
# and the long lists' row readers, built in batches, ran 4 to 5 % more instructions
# than built alone. Read as the build is configured: a function newly marked takes
# this at the next configure.
function(korvall_hot_loops_alone dir)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d ${_subdirs})
    korvall_hot_loops_alone(${_d})
  endforeach()
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_srcs ${_t} SOURCES)
    get_target_property(_srcdir ${_t} SOURCE_DIR)
    foreach(_s ${_srcs})
      if(NOT _s MATCHES "\\.cpp$")
        continue()
      endif()
      if(IS_ABSOLUTE "${_s}")
        set(_p "${_s}")
      else()
        set(_p "${_srcdir}/${_s}")
      endif()
      if(NOT EXISTS "${_p}")
        continue()
      endif()
      file(STRINGS "${_p}" _hot REGEX "^KORVALL_HOT_LOOP|[ \t]KORVALL_HOT_LOOP[ \t]" LIMIT_COUNT 1)
      if(_hot)
        set_source_files_properties("${_p}" DIRECTORY "${_srcdir}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
