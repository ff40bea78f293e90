# Thin front on CMake: every target first makes sure the machine has what the build needs.
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: all setup configure build run test test-fast scalar sanitize fuzz bench figures package format clean

all: build

setup:
	@scripts/setup-deps.sh

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only the two programs: the tests and benchmarks are more than half of a whole build.
run: configure
	@cmake --build --preset $(PRESET) --target kolvarin kolvarin-cli
	$(BUILD_DIR)/kolvarin

# Every test: the suite, check/'s tests on its plain byte scans, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzzer.
test: test-fast scalar sanitize fuzz

test-fast: build
	@ctest --preset $(PRESET)

# The byte scans of check/ without SSE2, as a processor without it (arm64) runs them: only
# check/ and its tests are built, in their own folder.
scalar: setup
	@cmake --preset scalar >/dev/null
	@cmake --build --preset scalar
	@ctest --preset scalar

sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

fuzz: setup
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# The filter's throughput on real pages next to a memory copy; `figures` adds the command-line
# tool against cat, its peak memory on 1 GiB and the cost per file of many small files.
bench: build
	@scripts/setup-deps.sh --bench
	$(BUILD_DIR)/bench/kolvarin-bench

figures: build
	@scripts/setup-deps.sh --bench
	bench/figures.sh $(BUILD_DIR)

package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/*.deb

# The same files the clang_format test checks.
format:
	@cmake -DMODE=fix -DSOURCE_DIR=$(CURDIR) -P cmake/ClangFormat.cmake

clean:
	rm -rf build
