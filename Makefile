# Two entry points for a fresh machine: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test deps build-release build-debug build-asan bench clean

deps:
	@bash scripts/install-deps.sh

define build_preset
	@cmake --preset $(1) >/dev/null
	@cmake --build --preset $(1) -j $(JOBS)
endef

build-release: deps
	$(call build_preset,release)

build-debug: deps
	$(call build_preset,debug)

build-asan: deps
	$(call build_preset,asan)

run: build-release
	./build/release/app/velmora $(ARGS)

test: build-debug build-asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build-release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
