# Writes the ctest entries of one GoogleTest program (see GTestSuites.cmake): one per suite, named
# after it, and one per case of a parameterised suite or test, named as GoogleTest names it.
# -DEXECUTABLE=program -DWORKING_DIR=dir -DCTEST_FILE=out -DLABELS=label -DENVIRONMENT=... -DENVIRONMENT_MODIFICATION=...
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests ended with ${rc}:\n${listing}")
endif()

# Each line stands alone: the comments GoogleTest adds ("# GetParam() = ...") go, and the characters
# that CMake lists would read are kept out of the way.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
macro(add_entry name filter skip_when_skipped)
  string(APPEND script "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABELS}]==] WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " ENVIRONMENT [==[${ENVIRONMENT}]==] ENVIRONMENT_MODIFICATION [==[${ENVIRONMENT_MODIFICATION}]==]")
  # A lone test that skips itself reads as skipped; a suite's entry does not, as its other tests may
  # have failed.
  if(${skip_when_skipped})
    string(APPEND script " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND script ")\n")
endmacro()

set(suite "")
set(whole_suite FALSE)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^Running main\\(\\)")
    continue()
  endif()
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    # A parameterised suite ("Prefix/Suite") has an entry a case; any other, one entry.
    if(suite MATCHES "/")
      set(whole_suite FALSE)
    else()
      set(whole_suite TRUE)
      set(listed_${suite} FALSE)
    endif()
  elseif(line MATCHES "^  +(.+)$")
    string(STRIP "${CMAKE_MATCH_1}" test)
    if(test MATCHES "/" OR NOT whole_suite)
      add_entry("${suite}.${test}" "${suite}.${test}" TRUE)
    elseif(NOT listed_${suite})
      set(listed_${suite} TRUE)
      add_entry("${suite}" "${suite}.*-*/*" FALSE)
    endif()
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
