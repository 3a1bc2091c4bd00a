# Set-up and everyday commands. `make run` and `make test` work from a fresh clone on a fresh
# Debian 12 machine: both install what is missing first.
.PHONY: deps build run test build-asan test-asan test-tsan bench fuzz fuzz-build content-tools content content-check format clean

PACKAGES := g++ cmake ninja-build pkg-config make libgtest-dev libgmock-dev libbenchmark-dev \
	nlohmann-json3-dev libssl-dev libsqlite3-dev libfmt-dev libglm-dev libbullet-dev librecast-dev libcurl4-openssl-dev \
	libpng-dev libjpeg62-turbo-dev libcpp-httplib-dev libcli11-dev clang libclang-rt-14-dev
FUZZ_SECONDS ?= 30
RUN_ARGS ?= play
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing >/dev/null; \
	fi

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@./build/default/app/longshot $(RUN_ARGS)

test: build
	@ctest --preset default

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@ctest --preset asan

# By hand, not in CI: the whole suite under ThreadSanitizer.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan

bench: build
	@./build/default/bench/longshot_bench

# The generated content: `make content` rewrites it under content/ from the generator's design table;
# `make content-check` (CI) regenerates into a temporary folder, compares byte for byte with what is
# committed and validates it, naming the file of every difference and fault.
content-tools: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target longshot_contentgen longshot_contentcheck

content: content-tools
	@./build/default/tools/longshot_contentgen --out content

content-check: content-tools
	@tmp=$$(mktemp -d) && trap 'rm -rf "$$tmp"' EXIT && \
	./build/default/tools/longshot_contentgen --out "$$tmp" >/dev/null && \
	./build/default/tools/longshot_contentcheck --content content --generated "$$tmp"

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# Runs every fuzz target for the executions it gets alone in FUZZ_SECONDS, one per core (see
# fuzz/run); a finding fails the run.
fuzz: fuzz-build
	@fuzz/run build/fuzz $(FUZZ_SECONDS)

format:
	@find src app tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build
