# The two commands of the README: `make run` (set up, build, play) and `make test` (set up, build, test).
BUILD ?= build
# The sanitizer build (the asan preset): the same suite under the address and undefined-behaviour sanitizers.
ASAN_BUILD := build-asan
# Both suites from cold took longer than CI's 40 minutes on two cores, so the sanitizer half leaves out
# the tests of the SDL backend (the render and smoke labels, the Sdl* tests); `make test ASAN_SKIP=` runs them.
ASAN_SKIP ?= -LE '^(render|smoke)$$' -E '^(Sdl|FrameTexture/Sdl)'
JOBS ?= $(shell nproc)
# ccache, when the machine has it, makes rebuilds in several checkouts cheap.
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

.PHONY: all deps configure build run test soak bench gallery pot clean web web-serve web-test web-measure

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/apps/lumorisle $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@cmake --preset asan $(LAUNCHER) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900 $(ASAN_SKIP)

# The random player of the suite, a million actions long (outside the suite: it takes a while).
soak: build
	LUMORISLE_MONKEY_ACTIONS=1000000 $(BUILD)/tests/tests_sim --gtest_filter='*Monkey.*'

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Every screen in each of the game's languages, into gallery/LANG/.
GALLERY_LANGUAGES := en es fr de pt_BR it
gallery: build
	@for lang in $(GALLERY_LANGUAGES); do $(BUILD)/apps/lumorisle --gallery gallery/$$lang --lang $$lang || exit 1; done

# The translators' template and catalogues, after texts were added or changed.
pot:
	@scripts/update-pot.sh

# The web build (WebAssembly in build-web/site/): libraries from Debian's sources (built once into
# $XDG_CACHE_HOME/lumorisle-web), the desktop build's generated sounds and translations, then emscripten.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

web: configure
	@scripts/install-web-deps.sh
	@cmake --build $(BUILD) --target soundgen_audio translations -j $(JOBS) > /dev/null
	@emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORISLE_BUILD_TESTS=OFF \
	  -DLUMORISLE_BUILD_BENCH=OFF -DLUMORISLE_NATIVE_GENERATED_DIR=$(abspath $(BUILD))/generated-assets > /dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	node scripts/web-serve.mjs $(WEB_BUILD)/site 127.0.0.1 $(WEB_PORT)

web-test: web
	@scripts/web-test.sh $(WEB_BUILD)/site

web-measure: web
	@scripts/web-test.sh --measure $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
