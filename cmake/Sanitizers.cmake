# LUMORISLE_SANITIZE: every target built with the address and undefined-behaviour sanitizers (the asan
# preset, and the second half of `make test`). Undefined behaviour stops the program, so a test fails on it.
option(LUMORISLE_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

if(LUMORISLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every executable target of dir and the folders below it.
function(_lumorisle_executables dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _lumorisle_executables(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every target exists: in a sanitized build every program gets the sanitizer defaults and
# keeps its shared libraries loaded (see cmake/sanitizer/SanitizerDefaults.cpp).
function(lumorisle_sanitizer_support)
  if(NOT LUMORISLE_SANITIZE)
    return()
  endif()
  _lumorisle_executables(${CMAKE_SOURCE_DIR} programs)
  foreach(program IN LISTS programs)
    target_sources(${program} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer/SanitizerDefaults.cpp)
    target_compile_definitions(${program} PRIVATE
      LUMORISLE_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/cmake/sanitizer/lsan.supp")
    target_link_options(${program} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endforeach()
endfunction()
