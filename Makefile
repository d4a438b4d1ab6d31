# make run        set up, build (release, static libraries) and run the game (headless when there is no display)
# make test       set up, build and run every test, then each fuzz target for 10 s on its seeds
# make bench      build and run the benchmarks (release, static libraries: what make run ships)
# make test-asan  the tests (but the level replays) under address and undefined-behaviour sanitizers
# make world      rebuild the city scene (assets/scenes/scene1.json) from assets/world/city.json
# make test-clang the tests built with clang
# make fuzz       build the fuzz targets (clang, libFuzzer) and run each for FUZZ_SECONDS (default 60)
# make sounds     synthesise the game's sounds into assets/audio (tools/soundgen)
# make models     build the game's models into assets/models (tools/modelgen)
# make garage     write the garage's machines, items, textures and icons into assets (tools/garagegen)
# make levels     record the 40 level scripts into tests/scripts/levels (tools/levelpilot) and print their results
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench test-asan test-clang fuzz deps build build-release build-release-static clean sounds models world garage levels

deps:
	@bash scripts/deps.sh

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build build/debug -j $(JOBS)

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)

# The game as shipped: one executable with every library linked in (it starts
# without loading and relocating a shared object per library).
build-release-static: deps
	@cmake --preset release-static >/dev/null
	@cmake --build build/release-static -j $(JOBS) --target kelvor

run: build-release-static
	./build/release-static/app/kelvor $(ARGS)

test: build
	cd build/debug && ctest -j $(JOBS) --output-on-failure --timeout 300
	@cat build/debug/levels/table.txt
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10 FUZZ_SEED=1

bench: deps
	@cmake --preset release-static >/dev/null
	@cmake --build build/release-static -j $(JOBS)
	@for b in build/release-static/bench/*/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# Every test but the 40 level replays (level 1's scripts stand in for them);
# any sanitizer report fails the run, also one from a child process.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@bash scripts/test-asan.sh build/asan -j $(JOBS)

sounds: build
	./build/debug/tools/soundgen/soundgen assets/audio

models: build
	./build/debug/tools/modelgen/modelgen assets/models

world: build
	./build/debug/tools/worldgen/worldgen

garage: build
	./build/debug/tools/garagegen/garagegen assets

clean:
	rm -rf build

test-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build build/clang -j $(JOBS)
	cd build/clang && ctest -j $(JOBS) --output-on-failure --timeout 300

# make test-static: the tests with every library built static
.PHONY: test-static
test-static: deps
	@cmake --preset static >/dev/null
	@cmake --build build/static -j $(JOBS)
	cd build/static && ctest -j $(JOBS) --output-on-failure --timeout 300

FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@bash scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

levels: build
	@JOBS=$(JOBS) tools/levelpilot/record-levels.sh
