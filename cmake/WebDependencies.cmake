# The web build's libraries: static builds from Debian's source packages, made once by
# scripts/install-web-deps.sh into LUMORISLE_WEB_PREFIX. The targets carry the same names as the
# desktop's, so the game's folders link them unchanged.
set(LUMORISLE_WEB_PREFIX "" CACHE PATH "Where scripts/install-web-deps.sh installed the web libraries")
if(NOT LUMORISLE_WEB_PREFIX)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(LUMORISLE_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/lumorisle-web/prefix")
  else()
    set(LUMORISLE_WEB_PREFIX "$ENV{HOME}/.cache/lumorisle-web/prefix")
  endif()
endif()
if(NOT EXISTS ${LUMORISLE_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${LUMORISLE_WEB_PREFIX}: run scripts/install-web-deps.sh (or `make web`)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${LUMORISLE_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${LUMORISLE_WEB_PREFIX})

set(OPENSSL_ROOT_DIR ${LUMORISLE_WEB_PREFIX})
set(OPENSSL_USE_STATIC_LIBS TRUE)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
set(ZLIB_ROOT ${LUMORISLE_WEB_PREFIX})
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(Freetype REQUIRED)
# Emscripten's own system folder holds an SDL2 package that means its (frozen) port: ours comes first.
set(SDL2_DIR ${LUMORISLE_WEB_PREFIX}/lib/cmake/SDL2)
find_package(SDL2 REQUIRED CONFIG PATHS ${SDL2_DIR} NO_DEFAULT_PATH)
# SDL2_image 2.6's package file asks for libpng even when PNG comes from its bundled stb_image, as
# here: an empty stand-in answers it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

# The desktop finds SDL through pkg-config as PkgConfig::SDL2; the web build offers the same name.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static Freetype::Freetype ZLIB::ZLIB)

# Exceptions are caught in the game (bad files, broken answers), so they are on everywhere; the
# libc++ of emscripten's cache comes in this variant. The coroutines of libc++ 14 are the Coroutines
# TS ones, which clang still accepts with a deprecation note.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
