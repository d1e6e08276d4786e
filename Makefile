# tessalyn: build, test, benchmark and fuzz. Every target first installs the
# Debian packages that are missing (apt-get update only when one is).

# Packages each part of the system needs. A later issue adds its own line.
PACKAGES := cmake g++ make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
# The builds use Ninja and link with lld (half the time of ld for the big
# sanitizer-instrumented test executables).
PACKAGES += ninja-build lld
PACKAGES += python3
# The device screen written as PNG.
PACKAGES += libpng-dev
# Text on the real screen: FreeType over DejaVu with a CJK fallback.
PACKAGES += libfreetype-dev fonts-dejavu-core fonts-wqy-microhei
# The SDL2 backend and its smoke test under a virtual X server.
PACKAGES += libsdl2-dev xvfb xdotool xdg-utils
# The reader's window under a window manager, and where the desktop puts it.
PACKAGES += openbox x11-utils
# The desktop clipboard a paste into the reader's window takes.
PACKAGES += xclip
# A desktop keyboard layout without Latin letters for the reader's window.
PACKAGES += x11-xkb-utils
# Script engines as peers: node for the differential check, mujs and
# duktape for the benchmark.
PACKAGES += nodejs mujs duktape
# Peers and producers of test data: an HTML parser, image converters and a
# reference image decoder.
PACKAGES += libxml2-utils imagemagick netpbm python3-pil txt2pdbdoc libgif-dev giflib-tools
# The whole-process benchmark: English prose rendered from manual pages, and
# GNU time for the peak memory of each process.
PACKAGES += groff-base time
# The long-book tests' HTML manual: groff's html device (package groff).
PACKAGES += groff
# Sound: the integer Ogg Vorbis decoder, the speech synthesiser of the
# project's plug-in, and the producers and peers of audio test data.
PACKAGES += libvorbisidec-dev libespeak-ng-dev espeak-ng vorbis-tools sox
# Look-up queries: a large English word list for the query benchmark's
# dictionary, and the SQL command line as its peer.
PACKAGES += wamerican-huge sqlite3
# The spelling benchmark's peer: aspell -a with its English data (its master
# dictionary is made from wamerican-huge's words by the benchmark).
BENCH_PACKAGES := aspell aspell-en
# Instruction counts and system calls of whole processes (the script and
# library goal lines).
BENCH_PACKAGES += valgrind strace
# clang 14 and its sanitizer runtimes: the sanitizer build and the fuzz
# targets.
PACKAGES += clang-14 libclang-rt-14-dev
FUZZ_PACKAGES :=

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# How many fuzz targets `make fuzz` runs side by side (each takes one core).
FUZZ_JOBS ?= 1
# ON turns the release build's warnings into errors (CI does).
WERROR ?= OFF
# Extra compile options of the benchmarks' own files in the release build:
# none for `make build` and `make bench` (what they measure is the product's
# code at its optimisation); CI's release check compiles them without
# optimising, as it only asks that they build, link and warn of nothing.
BENCH_OPTIONS ?=
# ON compiles the release build's libraries in batches of files, as the
# sanitizer build does (CI's release check does: about half its CPU time);
# `make build`, `make bench` and `make run` compile file by file, as a build
# configured by hand does.
RELEASE_UNITY ?= OFF
# Files per batch where a build compiles in batches: 16 cost a fifth less
# CPU time than 8 in the sanitizer build (its headers read and its shared
# templates emitted half as often), and still leave more batches than cores.
UNITY_BATCH ?= 16

# What every CMake build here is configured with: g++, but clang 14 for
# the sanitizer build (see test-build).
CMAKE_COMMON := -G Ninja -DTESSALYN_LINKER=lld
GCC := -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
CLANG := -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14

# A build folder that an older Makefile configured for make, or for another
# compiler, is configured afresh (CMake refuses to change the generator of a
# folder, and a change of compiler would throw its other settings away).
# $(2) is the C++ compiler the folder is for.
ninja_folder = if [ -f $(1)/CMakeCache.txt ] && { ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' $(1)/CMakeCache.txt || \
	  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*$(2)$$' $(1)/CMakeCache.txt; }; then \
	  echo "$(1): configured afresh for Ninja and $(2)"; rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; fi

.PHONY: all deps fuzz-deps test test-build test-run test-tsan release-configure build release-check bench fuzz-build fuzz fuzz-seeds run clean

all: build

deps:
	@./tools/install-packages.sh $(PACKAGES)

fuzz-deps:
	@./tools/install-packages.sh $(PACKAGES) $(FUZZ_PACKAGES)

# Debug build with AddressSanitizer and UBSan, compiled by clang 14; every
# test under ctest. clang's UBSan checks more than g++ 12's (a null pointer
# offset, a member call on an object that is no longer there), and it
# compiles the tests in half g++'s time: g++ 12 gave every check's
# description a guard zone of the address sanitizer, tens of megabytes of
# data that every start of an instrumented program registered and the leak
# check scanned at its end. The release build (and so CI) still compiles
# everything but the tests with g++, warnings as errors. The
# benchmarks are left to the release build (`make build`), which compiles
# them with the optimiser and, in CI, with warnings as errors; here they
# would only cost the links of big instrumented programs that never run.
# Debug information is line tables only (-g1): all the sanitizers' reports
# need (function, file and line of each frame), and a sixth less compile
# time for the test files than -g; configure build/ by hand for a debugger.
# The tests and most libraries compile in batches of
# files (a unity build, TESSALYN_UNITY): a batch reads the headers and
# instantiates and emits the templates GoogleTest and the standard library
# share once (at -O0 with the sanitizers, most of a test file's compile
# time); the test executables share one precompiled header of GoogleTest
# and the standard library (TESSALYN_PCH). A build configured by hand has
# neither, so a file that misses an include still fails there.
test: test-build
	$(MAKE) test-run

test-build: deps
	@$(call ninja_folder,build,clang++-14)
	cmake -S . -B build $(CMAKE_COMMON) $(CLANG) -DCMAKE_BUILD_TYPE=Debug -DTESSALYN_SANITIZE=ON -DTESSALYN_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DTESSALYN_UNITY=ON -DTESSALYN_UNITY_BATCH=$(UNITY_BATCH) -DTESSALYN_PCH=ON
	cmake --build build -j $(JOBS)

# A failing shard's whole output is shown (the failing tests are named in
# its "[  FAILED  ]" lines); a very long one loses its middle, not its end.
test-run:
	cd build && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest -j $(JOBS) --output-on-failure --test-output-truncation middle --timeout 600

# The audio tests (the player, the wave devices and the speech plug-in, each
# with threads of its own) under ThreadSanitizer, in build-tsan/.
test-tsan: deps
	@$(call ninja_folder,build-tsan,g++)
	cmake -S . -B build-tsan $(CMAKE_COMMON) $(GCC) -DCMAKE_BUILD_TYPE=Debug -DTESSALYN_TSAN=ON -DTESSALYN_BENCH=OFF
	cmake --build build-tsan -j $(JOBS) --target test_audio
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/test_audio

# The release build: the libraries, programs, tools and benchmarks, without
# the tests and without any test hook. It links with the system's default
# linker, as a build configured by hand does, so that CI checks what a
# person building it gets.
release-configure: deps
	@$(call ninja_folder,build-release,g++)
	cmake -S . -B build-release $(CMAKE_COMMON) $(GCC) -DTESSALYN_LINKER= -DCMAKE_BUILD_TYPE=Release \
	  -DTESSALYN_TESTS=OFF -DTESSALYN_FUZZ=OFF -DTESSALYN_TEST_HOOKS=OFF -DTESSALYN_WERROR=$(WERROR) \
	  -DTESSALYN_BENCH_OPTIONS="$(BENCH_OPTIONS)" -DTESSALYN_UNITY=$(RELEASE_UNITY) \
	  -DTESSALYN_UNITY_BATCH=$(UNITY_BATCH)

build: release-configure
	cmake --build build-release -j $(JOBS)

# What CI asks of the release build: no warning, and no test hook in it.
# Its libraries compile in batches: a batch would hide a file that forgets
# an include, but every library file is compiled by itself in the sanitizer
# build, alone or by the files-alone check (FilesAlone.* checks each file a
# batch holds after its first).
release-check:
	$(MAKE) build WERROR=ON BENCH_OPTIONS=-O0 RELEASE_UNITY=ON
	./tools/check-no-test-hooks.sh build-release

# Every benchmark runs, even after one fails; the end of the run gives the
# table of goals (each with its figure and whether it is met) that the
# benchmarks printed, then the benchmarks that failed (the make then fails).
# BENCH=<names> runs only the benchmarks whose names contain one of them.
bench: build
	@./tools/install-packages.sh $(BENCH_PACKAGES)
	@./bench/run_benchmarks.sh build-release/bin $(BENCH)

# libFuzzer with clang 14, in build-fuzz/. An undefined-behaviour report stops
# a target, as in `make test`; book and picture targets take inputs up to
# 64 KB. Each target's seeds are fuzz/corpus/<name>/ (minimised by the merge)
# and fuzz/pinned/<name>/ (written by hand or kept for a fault once found:
# the merge never prunes them).
BIG_INPUT_FUZZ_TARGETS := book_header book_header_summary palm_database_open image_decoder ogg_vorbis_source
FUZZ_TARGET_LOOP = set -e; for f in build-fuzz/bin/fuzz_*; do \
	  name=$${f\#\#*/fuzz_}; \
	  maxlen=; case " $(BIG_INPUT_FUZZ_TARGETS) " in *" $$name "*) maxlen=-max_len=65536;; esac; \
	  pinned=fuzz/pinned/$$name; seeds=; \
	  for d in fuzz/corpus/$$name $$pinned; do if [ -d $$d ]; then seeds="$$seeds $$d"; fi; done;

fuzz-build: fuzz-deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DTESSALYN_FUZZ=ON -DTESSALYN_TESTS=OFF -DTESSALYN_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

# Runs each target for FUZZ_SECONDS from its seeds. What it finds stays in
# build-fuzz/found/<name>/ (the next run starts from it too), a failing input
# in build-fuzz/artifacts/<name>/; the committed seeds are never written.
# Every target runs even when one stops; each one's output is kept in
# build-fuzz/logs/<name>.log, and the end lists each target's runs and, for
# one that stopped, its exit status and the first report line that says why.
# FUZZ_JOBS targets run side by side (tools/fuzz-target.sh runs one).
# The make fails when any target stopped.
fuzz: fuzz-build
	@mkdir -p build-fuzz/logs; rm -f build-fuzz/logs/summary.txt; \
	ls build-fuzz/bin/fuzz_* | xargs -P $(FUZZ_JOBS) -I{} ./tools/fuzz-target.sh {} $(FUZZ_SECONDS); \
	echo "== summary (FUZZ_SECONDS=$(FUZZ_SECONDS), FUZZ_JOBS=$(FUZZ_JOBS))"; sort build-fuzz/logs/summary.txt; \
	! grep -q STOPPED build-fuzz/logs/summary.txt

# Refreshes the committed seed sets on purpose: each target's seeds and what
# `make fuzz` found are merged into an empty folder that starts from the
# pinned seeds, so fuzz/corpus/<name>/ keeps only the smallest inputs that
# reach code the others do not. The merge counts edges, not hit counts
# (-use_counters=0): every edge stays covered with a tenth of the files.
fuzz-seeds: fuzz-build
	@$(FUZZ_TARGET_LOOP) \
	  merged=build-fuzz/merged/$$name; rm -rf $$merged; mkdir -p $$merged build-fuzz/found/$$name; \
	  if [ -d $$pinned ]; then cp $$pinned/* $$merged/; fi; \
	  "$$f" -merge=1 -use_counters=0 $$maxlen $$merged $$seeds build-fuzz/found/$$name 2>build-fuzz/merged/$$name.log \
	    || { cat build-fuzz/merged/$$name.log >&2; exit 1; }; \
	  if [ -d $$pinned ]; then for p in $$pinned/*; do rm -f "$$merged/$${p##*/}"; done; fi; \
	  rm -rf fuzz/corpus/$$name; mv $$merged fuzz/corpus/$$name; \
	  echo "== $$name: $$(ls fuzz/corpus/$$name | wc -l) seeds beside $$(ls $$pinned 2>/dev/null | wc -l) pinned"; \
	done

# The reader on the developer's desktop (an SDL2 window), or headless
# without a display: a fresh device root is prepared first (and then opens
# the sample book); BOOK=<device path or host file> opens that book. Only
# what it runs is built: the reader, its speech plug-in and deviceprep (the
# benchmarks are `make bench`'s).
RUN_TARGETS := tessalyn corvplugin_text_to_speech deviceprep
DEVICE_ROOT ?= $(or $(TESSALYN_DEVICE_ROOT),$(or $(XDG_DATA_HOME),$(HOME)/.local/share)/tessalyn/device)
RUN_OUT ?= $(CURDIR)/build-release/run
run: release-configure
	cmake --build build-release -j $(JOBS) --target $(RUN_TARGETS)
	@set -e; root="$(DEVICE_ROOT)"; arg=""; \
	if [ ! -d "$$root" ] || [ -z "$$(ls -A "$$root" 2>/dev/null)" ]; then \
	  build-release/bin/deviceprep "$$root"; arg='\eBooks\sample.corv'; fi; \
	if [ -n "$(BOOK)" ]; then \
	  if [ -f "$(BOOK)" ]; then cp "$(BOOK)" "$$root/eBooks/"; arg="\\eBooks\\$$(basename "$(BOOK)")"; \
	  else arg="$(BOOK)"; fi; fi; \
	if [ -z "$$SDL_AUDIODRIVER" ] && [ ! -e /dev/snd ]; then export SDL_AUDIODRIVER=dummy; fi; \
	export TESSALYN_DEVICE_ROOT="$$root" TESSALYN_FONTS="$${TESSALYN_FONTS:-freetype}"; \
	if [ -z "$$DISPLAY" ] || [ "$$TESSALYN_BACKEND" = headless ]; then \
	  mkdir -p "$(RUN_OUT)"; \
	  printf 'wait 500\nshot %s/first.png\nkey next\nwait 500\nshot %s/second.png\nquit\n' "$(RUN_OUT)" "$(RUN_OUT)" \
	    > "$(RUN_OUT)/input.txt"; \
	  TESSALYN_BACKEND=headless TESSALYN_INPUT="$${TESSALYN_INPUT:-$(RUN_OUT)/input.txt}" \
	    build-release/bin/tessalyn "$$arg"; \
	  echo "$(RUN_OUT)/first.png"; echo "$(RUN_OUT)/second.png"; \
	else build-release/bin/tessalyn "$$arg"; fi

clean:
	rm -rf build build-release build-fuzz build-tsan
