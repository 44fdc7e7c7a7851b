# Two entry points for a fresh machine: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
GAME := ./build/release/app/velmora

.PHONY: run test deps build-release build-debug build-asan smoke bench clean web web-test

deps:
	@bash scripts/install-deps.sh

# $(1) is the preset; $(2), when given, the only targets to build.
define build_preset
	@cmake --preset $(1) >/dev/null
	@cmake --build --preset $(1) -j $(JOBS) $(if $(2),--target $(2))
endef

build-release: deps
	$(call build_preset,release)

build-debug: deps
	$(call build_preset,debug)

build-asan: deps
	$(call build_preset,asan)

# A player waits for the game alone, not for the tests and benchmarks.
run: deps
	$(call build_preset,release,velmora)
	$(GAME) $(ARGS)

# Every suite in the sanitizer build (assertions on, warnings as errors), the release game and its benchmarks
# as a packager builds them, then the game itself as `make run` starts it, headless for 600 frames. The debug
# build is a developer's: every test it would run, the sanitizer build runs with its assertions too.
test: build-asan build-release
	ctest --preset asan -j $(JOBS)
	@$(MAKE) --no-print-directory smoke

# The release game on a fresh data directory of its own, removed afterwards; fails when the game does.
smoke: build-release
	@data=$$(mktemp -d) && trap 'rm -rf "$$data"' EXIT && \
	  echo "VELMORA_DATA_DIR=$$data $(GAME) --headless --frames 600" && \
	  VELMORA_DATA_DIR="$$data" $(GAME) --headless --frames 600

bench: build-release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

# The game for a phone's browser, into build/web/ (scripts/build-web.sh; its libraries are built once, under
# build/web-deps/), and its test in Debian's Chromium emulating a phone. Neither is part of `test`.
web:
	@JOBS=$(JOBS) bash scripts/build-web.sh

web-test:
	@bash scripts/web-test.sh

clean:
	rm -rf build
