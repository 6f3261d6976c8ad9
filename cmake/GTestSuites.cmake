# One ctest entry per GoogleTest suite: a suite's tests run one after another in one process, which
# saves starting the program (and its libraries) once per test; the cases of a parameterised suite keep
# an entry each, so the long ones split that way still run side by side. The list is made after every
# build of the program, as gtest_discover_tests makes its own.
#
# lumorisle_gtest_suites(TARGET LABELS label ENVIRONMENT env... ENVIRONMENT_MODIFICATION change...)
function(lumorisle_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABELS" "ENVIRONMENT;ENVIRONMENT_MODIFICATION")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}" -D "EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}" -D "CTEST_FILE=${ctest_file}" -D "LABELS=${arg_LABELS}"
      -D "ENVIRONMENT=${arg_ENVIRONMENT}" -D "ENVIRONMENT_MODIFICATION=${arg_ENVIRONMENT_MODIFICATION}"
      -P "${CMAKE_SOURCE_DIR}/cmake/GTestSuitesAdd.cmake"
    VERBATIM)
  # ctest reads the list when it runs; before the first build there is none.
  file(WRITE "${include_file}" "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
