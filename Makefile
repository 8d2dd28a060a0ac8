BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build test bench run format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

run: build
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error no display to open the window on: set DISPLAY, or start Xvfb first (Xvfb :99 & DISPLAY=:99 make run)))
	@$(BUILD)/app/norvan

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
