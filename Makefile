# Front door: `make run` builds and starts the game; `make test` installs what is
# missing, builds everything and runs the tests.
.PHONY: all deps build run test bench asan tsan clang fuzz clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

# Only the program and what it links: the tests and benchmarks wait for `make test`.
run: deps
	cmake --preset default
	cmake --build --preset default --target Tilora
	./scripts/run-app.sh build/default/app/Tilora

test: build
	ctest --preset default

bench: build
	@for b in build/default/bench/*_bench; do echo "== $$b"; "$$b" || exit 1; done

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

# The tree also builds with clang (not part of CI).
clang:
	./scripts/install-deps.sh clang
	cmake --preset clang
	cmake --build --preset clang
	ctest --preset clang

# Every decoder under libFuzzer for FUZZ_SECONDS each (not part of CI).
FUZZ_SECONDS ?= 20
fuzz:
	./scripts/install-deps.sh clang
	cmake --preset fuzz
	cmake --build --preset fuzz
	./scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
