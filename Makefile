# Front door: `make test` installs what is missing, builds everything and runs the tests.
.PHONY: all deps build test bench asan tsan clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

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

clean:
	rm -rf build
