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
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "norvan: no display (set DISPLAY, or start it under Xvfb: Xvfb :99 & DISPLAY=:99 make run)"; \
	  exit 1; \
	fi
	@$(BUILD)/app/norvan

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
