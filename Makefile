BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps build test check-sanitize bench run format clean install package drive fuzz

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (Debug, own folder).
check-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DNORVAN_SANITIZE=ON \
	  -DNORVAN_BENCHMARKS=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

run: build
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error no display to open the window on: set DISPLAY, or start Xvfb first (Xvfb :99 & DISPLAY=:99 make run)))
	@$(BUILD)/app/norvan

# The programs, the menu entry, the icon, the file type, the manual page and the README under
# PREFIX; DESTDIR stages them elsewhere. Builds only when nothing is built yet, so that
# `make build && sudo make install` leaves the build folder to its owner. Installed in place,
# the MIME and desktop databases of PREFIX are brought up to date (the Debian package leaves
# that to the system's triggers).
install: $(if $(wildcard $(BUILD)/cmake_install.cmake),,build)
	@DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'
ifeq ($(DESTDIR),)
	@if command -v update-mime-database >/dev/null; then \
	  update-mime-database '$(PREFIX)/share/mime'; fi
	@if command -v update-desktop-database >/dev/null; then \
	  update-desktop-database -q '$(PREFIX)/share/applications'; fi
endif

# The Debian package: $(BUILD)/norvan_<version>_<architecture>.deb
package: build
	@cmake --build $(BUILD) --target package

# A long random drive of the window (tests/app/test_random_drive.cpp): EVENTS events for each of
# SEEDS. A finding prints its seed and the events before it.
EVENTS ?= 20000
SEEDS ?= 1,2,3,4,5
drive: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen NORVAN_DRIVE_EVENTS=$(EVENTS) \
	  NORVAN_DRIVE_SEEDS=$(SEEDS) tests/app/app_test_random_drive

# The fuzz targets (fuzz/): a clang build with libFuzzer, AddressSanitizer and UBSan in
# $(FUZZ_BUILD), each target run for FUZZ_SECONDS; what they find new joins fuzz/corpus/,
# which `make test` replays.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_JOBS=$(JOBS) bash fuzz/run-fuzzers.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
