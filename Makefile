# The two commands of the README: `make run` (set up, build, play) and `make test` (set up, build, test).
BUILD ?= build
JOBS ?= $(shell nproc)
# ccache, when the machine has it, makes rebuilds in several checkouts cheap.
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

.PHONY: all deps configure build run test bench gallery clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

gallery: build
	$(BUILD)/apps/lumorisle --gallery gallery

clean:
	rm -rf $(BUILD)
