# The one entry point for building, testing and running the suite.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
REL_DIR := build/release
BENCH_DIR := build/bench
# The sanitizer build, and the optimised build that `make run` ships; the tests run in both.
# The sanitizer build keeps line tables only (-g1): its reports still name file and line, and
# full debug information costs a fifth of its compile time.
TEST_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
# Where clang is installed (scripts/install-deps.sh installs it), the sanitizer build is clang's
# and checks two things on the way, at the price of one build: the fuzzing targets compile and
# link, without the fuzzer's instrumentation (fuzz/README.md builds them to run), so code they
# cover cannot stop building with clang unseen; and every source compiles alone, without batches
# or precompiled headers (sources_seules), so a source that lacks an include cannot hide behind
# its neighbours. Only GoogleTest comes precompiled, to a source whose first line includes it,
# where it changes nothing.
CONTROLE_OPTIONS := -DVK_FUZZ=ON -DVK_FUZZ_CONTROLE=ON
# The optimised build keeps line tables only too: a fault's stack still names file and line. Its
# test programs' own code, which is not shipped, compiles without them and unoptimised
# (cmake/Compilation.cmake).
REL_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The tests' optimised build also compiles the benchmarks, so that none stops building unseen.
REL_TEST_OPTIONS := $(REL_OPTIONS) -DVK_BENCH=ON

# The compilers spend much of their time taking fresh pages from the system: glibc's allocator
# asks for huge pages instead, where the system gives them on request (Debian's default), and
# clang then compiles a tenth to a fifth faster. A glibc that does not know the setting ignores it.
COMPILE := GLIBC_TUNABLES=$${GLIBC_TUNABLES:+$$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1 cmake --build

# $(call construit,<folder>,<options>)
define construit
	cmake -S . -B $(1) -G Ninja $(2)
	$(COMPILE) $(1) -j $(JOBS)
endef

# $(call verifie,<folder>)
# Each build's tests keep their files in a folder of their own: two suites run at once (two
# builds, two clones) would otherwise write the same names in /tmp.
define verifie
	rm -rf $(1)/tmp && mkdir -p $(1)/tmp
	cd $(1) && TMPDIR=$(CURDIR)/$(1)/tmp TEST_TMPDIR=$(CURDIR)/$(1)/tmp QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -j $(JOBS)
endef

# The sanitizer build, with its two checks where clang is installed. A folder configured with
# another compiler is made again: CMake keeps the compiler it first found.
define construit_test
	@if command -v clang++ >/dev/null 2>&1; then \
		echo "The sanitizer build, with clang: the fuzzing targets build and every source compiles alone"; \
		if [ -f $(TEST_DIR)/CMakeCache.txt ] && \
			! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' $(TEST_DIR)/CMakeCache.txt; then \
			rm -rf $(TEST_DIR); \
		fi; \
		CC=clang CXX=clang++ cmake -S . -B $(TEST_DIR) -G Ninja $(TEST_OPTIONS) $(CONTROLE_OPTIONS); \
	else \
		echo "clang++ is not installed: the fuzzing targets and the sources alone are not checked."; \
		cmake -S . -B $(TEST_DIR) -G Ninja $(TEST_OPTIONS); \
	fi
	$(COMPILE) $(TEST_DIR) -j $(JOBS)
endef

.PHONY: deps test run bench clean

deps:
	@bash scripts/install-deps.sh

test: deps
	$(call construit_test)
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
