# Front door: `make run` builds and starts the game; `make test` installs what is
# missing, builds everything and runs the tests.
.PHONY: all deps build run test bench asan tsan clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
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

clean:
	rm -rf build
