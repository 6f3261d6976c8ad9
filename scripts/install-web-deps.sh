#!/usr/bin/env bash
# Installs emscripten and builds the game's libraries for the web from Debian's source packages,
# once, into $XDG_CACHE_HOME/lumorisle-web; a no-op when that cache is complete.
#
# Debian's emscripten (3.1.6) has a frozen port cache, so -sUSE_SDL=2 and the other ports are not
# available: every library is built here with emcmake/emmake as a static library in one prefix.
set -euo pipefail

cache="${XDG_CACHE_HOME:-$HOME/.cache}/lumorisle-web"
prefix="$cache/prefix"
src="$cache/src"
jobs="${JOBS:-$(nproc)}"
# Bump when the set of libraries or their options change, so an older cache is built again.
stamp="$prefix/.complete-4"

[ -f "$stamp" ] && command -v emcc >/dev/null && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

packages=(emscripten cmake ninja-build dpkg-dev tcl nodejs sox librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  updated=1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs source lines: add a deb-src twin of the system's own entry when there is none.
if ! grep -rqs '^\s*\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  system=/etc/apt/sources.list.d/debian.sources
  if [ -f "$system" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$system" | $sudo tee /etc/apt/sources.list.d/lumorisle-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/lumorisle-deb-src.list >/dev/null
  else
    echo "install-web-deps: no Debian source lines to copy" >&2
    exit 1
  fi
  updated=0
fi
[ "$updated" -eq 1 ] || $sudo apt-get update -qq

mkdir -p "$prefix/lib" "$prefix/include" "$src"

# fetch NAME: unpacks Debian's source of NAME under $src once and prints its folder. A source that the
# security suite does not serve comes from the main suite instead.
fetch() {
  local name="$1" dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$src" && { apt-get source -qq "$name" >/dev/null 2>&1 || apt-get source -qq "$name/bookworm" >/dev/null; })
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "install-web-deps: could not fetch the source of $name" >&2; exit 1; }
  echo "$dir"
}

# cmake_build NAME DIR ARGS...: a static build of a CMake project installed into the prefix.
cmake_build() {
  local name="$1" dir="$2"
  shift 2
  [ -f "$cache/built-$name" ] && return 0
  echo "== $name"
  rm -rf "$dir/build-web"
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build-web.log" 2>&1 || { tail -30 "$dir/build-web.log"; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >>"$dir/build-web.log" 2>&1 || { tail -30 "$dir/build-web.log"; exit 1; }
  cmake --install "$dir/build-web" >>"$dir/build-web.log" 2>&1 || { tail -30 "$dir/build-web.log"; exit 1; }
  touch "$cache/built-$name"
}

# zlib through its own configure: Debian's source lacks the Windows files its CMake project lists.
if [ ! -f "$cache/built-zlib" ]; then
  echo "== zlib"
  dir="$(fetch zlib)"
  (
    cd "$dir"
    emconfigure ./configure --static --prefix="$prefix" >build-web.log 2>&1
    emmake make -j "$jobs" libz.a >>build-web.log 2>&1
    emmake make install >>build-web.log 2>&1
  ) || { tail -30 "$dir/build-web.log"; exit 1; }
  touch "$cache/built-zlib"
fi

cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# FreeType uses the zlib above for compressed fonts: without it, it compiles in a copy of its own
# whose symbols clash with the real one at link time.
cmake_build freetype-zlib "$(fetch freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

# SVG through the bundled nanosvg, PNG through the bundled stb_image; nothing else is needed.
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
cmake_build sdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=ON \
  "${image_off[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

cmake_build sdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Wave effects and Ogg music (the bundled stb_vorbis); every other format is off.
cmake_build sdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

cmake_build pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cmake_build fmt "$(fetch fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_build spdlog "$(fetch spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -Dfmt_DIR="$prefix/lib/cmake/fmt"
cmake_build nlohmann-json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF

# OpenSSL's libcrypto for the saves' AES, SHA-1 and secure random: plain C (no-asm), no threads. Its
# Configure is given emcc directly (emconfigure would double the compiler prefix).
if [ ! -f "$cache/built-openssl" ]; then
  echo "== openssl"
  dir="$(fetch openssl)"
  (
    cd "$dir"
    make clean >/dev/null 2>&1 || true
    CC=emcc CXX=em++ AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
      no-engine no-tests no-afalgeng no-ui-console -DOPENSSL_NO_SECURE_MEMORY >build-web.log 2>&1
    make -j "$jobs" CROSS_COMPILE= build_libs >>build-web.log 2>&1
  ) || { tail -30 "$dir/build-web.log"; exit 1; }
  mkdir -p "$prefix/include/openssl"
  cp "$dir/libcrypto.a" "$prefix/lib/"
  cp "$dir"/include/openssl/*.h "$prefix/include/openssl/"
  touch "$cache/built-openssl"
fi

# SQLite as its amalgamation, single-threaded like the page.
if [ ! -f "$cache/built-sqlite" ]; then
  echo "== sqlite"
  dir="$(fetch sqlite3)"
  (
    rm -rf "$dir/build-web" && mkdir -p "$dir/build-web" && cd "$dir/build-web"
    # The amalgamation is made by host tools (lemon, tclsh), so this configure is the machine's own.
    ../configure --disable-tcl >build-web.log 2>&1
    make sqlite3.c >>build-web.log 2>&1
    # The page has one thread; its folder lives in memory between syncs to IndexedDB, where a rollback
    # journal is all the safety there is to have (write-ahead logging needs shared memory).
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c sqlite3.c -o sqlite3.o \
      >>build-web.log 2>&1
    emar rcs libsqlite3.a sqlite3.o
  ) || { tail -30 "$dir/build-web/build-web.log"; exit 1; }
  cp "$dir/build-web/libsqlite3.a" "$prefix/lib/"
  cp "$dir/build-web/sqlite3.h" "$dir/build-web/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$dir/build-web/sqlite3.h" "$prefix/include/"
  touch "$cache/built-sqlite"
fi

touch "$stamp"
echo "Web libraries ready in $prefix"
