# The one entry point for building, testing and running the suite.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
REL_DIR := build/release
BENCH_DIR := build/bench
# The sanitizer build, and the optimised build that `make run` ships; the tests run in both.
# The sanitizer build keeps line tables only (-g1): its reports still name file and line, and
# full debug information costs a fifth of its compile time.
TEST_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
# The optimised build keeps line tables only too: a fault's stack still names file and line. Its
# test programs, which are not shipped, compile without them (cmake/Compilation.cmake).
REL_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The tests' optimised build also compiles the benchmarks, so that none stops building unseen.
REL_TEST_OPTIONS := $(REL_OPTIONS) -DVK_BENCH=ON
# The fuzzing targets compiled with clang and linked, uninstrumented, without optimisation or
# debug information (fuzz/README.md builds them to run): code they cover cannot stop building
# with clang unseen. The same build compiles every source alone, without batches or precompiled
# headers (sources_seules): a source that lacks an include cannot hide behind its neighbours. Only
# GoogleTest comes precompiled, to a source whose first line includes it, where it changes nothing.
FUZZ_DIR := build/fuzz-controle
FUZZ_OPTIONS := -DCMAKE_BUILD_TYPE= -DVK_FUZZ=ON -DVK_FUZZ_CONTROLE=ON

# $(call construit,<folder>,<options>)
define construit
	cmake -S . -B $(1) -G Ninja $(2)
	cmake --build $(1) -j $(JOBS)
endef

# $(call verifie,<folder>)
# Each build's tests keep their files in a folder of their own: two suites run at once (two
# builds, two clones) would otherwise write the same names in /tmp.
define verifie
	rm -rf $(1)/tmp && mkdir -p $(1)/tmp
	cd $(1) && TMPDIR=$(CURDIR)/$(1)/tmp TEST_TMPDIR=$(CURDIR)/$(1)/tmp QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -j $(JOBS)
endef

# The fuzzing targets' check and the sources' one, where clang is installed
# (scripts/install-deps.sh installs it).
define controle_fuzz
	@if command -v clang++ >/dev/null 2>&1; then \
		echo "Checking that the fuzzing targets build with clang and that every source compiles alone"; \
		CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja $(FUZZ_OPTIONS) && \
		cmake --build $(FUZZ_DIR) -j $(JOBS) --target cibles_fuzz sources_seules; \
	else \
		echo "clang++ is not installed: the fuzzing targets and the sources alone are not checked."; \
	fi
endef

.PHONY: deps test run bench clean

deps:
	@bash scripts/install-deps.sh

test: deps
	$(call controle_fuzz)
	$(call construit,$(TEST_DIR),$(TEST_OPTIONS))
	$(call verifie,$(TEST_DIR))
	$(call construit,$(REL_DIR),$(REL_TEST_OPTIONS))
	$(call verifie,$(REL_DIR))

run: deps
	$(call construit,$(REL_DIR),$(REL_OPTIONS) -DVK_BENCH=OFF)
	@if [ -x $(REL_DIR)/shell/VarendaKorimble ]; then \
		VK_NOUVELLE_FIGURE=1 $(REL_DIR)/shell/VarendaKorimble; \
	else \
		echo "The libraries are built; the main program is not built yet."; \
	fi

bench: deps
	$(call construit,$(BENCH_DIR),-DCMAKE_BUILD_TYPE=Release -DVK_BENCH=ON)
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

clean:
	rm -rf build
