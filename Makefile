# Every target installs what is missing first, so each works on a fresh Debian 12 machine.
BUILD   := build/release
SAN     := build/san
JOBS    := $(shell nproc)
CMAKE   := cmake -G Ninja -Wno-dev

.PHONY: all deps build build-san run test bench format format-check clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
	@cmake --build $(BUILD) -j $(JOBS)

# Unit tests and fuzz targets again, instrumented; libFuzzer needs clang.
build-san: deps
	@$(CMAKE) -S . -B $(SAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DREKURSION_GUI=OFF -DREKURSION_SANITIZE=ON -DREKURSION_FUZZ=ON
	@cmake --build $(SAN) -j $(JOBS)

run: build
	@$(BUILD)/src/Rekursion

test: format-check build build-san
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(SAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/benchmarks

SOURCES = $$(git ls-files '*.cpp' '*.h')

format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES)

clean:
	@rm -rf build
