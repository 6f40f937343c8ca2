# Every target installs what is missing first, so each works on a fresh Debian 12 machine.
BUILD   := build/release
RELEASE := build/rel
SAN     := build/san
ARM64   := build/arm64
JOBS    := $(shell nproc)
# Every build of the Makefile, and so CI, fails on a warning of the project's own code.
CMAKE   := cmake -G Ninja -Wno-dev -DREKURSION_WERROR=ON

.PHONY: all deps build build-release build-san test-arm64 run test stress bench format format-check clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
	@cmake --build $(BUILD) -j $(JOBS)

# The optimised build without debug information, -O3, where GCC 12 warns of other things than at
# -O2 (its false -Wrestrict on strings, each suppressed where it fires): built, so that it keeps
# building with -Werror; its tests are the release build's.
build-release: deps
	@$(CMAKE) -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++
	@cmake --build $(RELEASE) -j $(JOBS)

# Every test again, the window's included, and the fuzz targets, under AddressSanitizer and
# UBSan; libFuzzer needs clang. Leaks inside system libraries are listed, with their reasons,
# in tests/sanitizer/leaks.supp. The routines use the software compound-interest step here, so
# it is tested on x86-64 as on ARM64.
build-san: deps
	@$(CMAKE) -S . -B $(SAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DREKURSION_GUI=ON -DREKURSION_SANITIZE=ON -DREKURSION_FUZZ=ON \
		-DREKURSION_SOFTWARE_STEP=ON
	@cmake --build $(SAN) -j $(JOBS)

# The whole program and its tests for 64-bit ARM, against a sysroot of Debian's arm64 packages
# kept outside the clone, run under qemu. A new sysroot needs a new build directory.
test-arm64: deps
	@sysroot=$$(scripts/arm64-sysroot.sh) && \
	if ! grep -qxF "REKURSION_SYSROOT:PATH=$$sysroot" $(ARM64)/CMakeCache.txt 2>/dev/null; then \
		rm -rf $(ARM64); fi && \
	$(CMAKE) -S . -B $(ARM64) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DREKURSION_SYSROOT:PATH=$$sysroot
	@cmake --build $(ARM64) -j $(JOBS)
	@cd $(ARM64) && ctest --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/src/Rekursion

test: format-check build build-release build-san
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(SAN) && ctest --output-on-failure -j $(JOBS)
ifeq ($(shell uname -m),x86_64)
	@$(MAKE) --no-print-directory test-arm64
endif

# Start-up and the X11 tests with every core busy, where X servers reset slowly: minutes, so
# not part of test. STARTS, LOOPS and ROUNDS set how often.
stress: build
	@tests/stress/x11_under_load.sh $(BUILD)

bench: build
	@$(BUILD)/tests/steps/compare_steps
	@$(BUILD)/bench/benchmarks
	@QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$(CURDIR)/tests/gui/fonts.conf \
		$(BUILD)/bench/window_benchmarks

SOURCES = $$(git ls-files '*.cpp' '*.h')

format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES)

clean:
	@rm -rf build
