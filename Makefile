# Thin front end over CMake. `make run` and `make test` install what is
# missing (Debian packages), build, and then start the program or run every test.

BUILD_DIR ?= build
DEB_BUILD_DIR ?= build-deb
DEB_OUT_DIR ?= .
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libzip-dev \
            hershey-fonts-data console-setup-linux \
            libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool
# What `make deb` needs besides: CPack's dependency lookup runs dpkg-shlibdeps and file.
DEB_PACKAGES := dpkg-dev file
# What only the tests need: the checkers of the installed files and the package.
TEST_PACKAGES := $(DEB_PACKAGES) desktop-file-utils appstream groff-base lintian gettext fonts-dejavu-core fonts-noto-mono poppler-utils \
                 libxml2-utils unzip
# The WebAssembly build's compiler, and the browser its page is tested in:
# only `make web` and `make test` ask for these, not `make run`.
WEB_PACKAGES := emscripten
BROWSER_PACKAGES := chromium
WEB_DIR ?= build-web
PORT ?= 8000
# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH ?= /usr/share/nodejs
# The prefix of `make install`, when given; the build keeps it until it is given again.
CONFIGURE_PREFIX := $(if $(PREFIX),-DCMAKE_INSTALL_PREFIX=$(PREFIX))
# The ARM build's cross compiler and emulator, and the libraries it links, from
# Debian's arm64 architecture. Adding that architecture moves the host's libc6
# to the matching version, so only test-arm64 asks for these.
ARM64_PACKAGES := g++-aarch64-linux-gnu qemu-user-static \
                  libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libzip-dev:arm64
ARM64_BUILD_DIR ?= build-arm64
# What the ARM build makes and runs (the sweep checks its recorded digest);
# the journeys keep their runs, to be compared with the native program's.
ARM64_JOURNEYS := shell_journeys_test shell_frames_test shell_views_test shell_practice_journeys_test lang_journeys_test
ARM64_TESTS := numbers_tests model_tests model_sweep_tests render_view_panel_test $(ARM64_JOURNEYS)
ARM64_RUNS := $(abspath $(ARM64_BUILD_DIR))/runs
empty :=
space := $(empty) $(empty)
tests_matching = '^($(subst $(space),|,$(strip $(1))))\.'

# The sanitized suite and the fuzz targets: for developers and CI, not needed
# to build or run the program.
SANITIZE_DIR ?= build-sanitize
SANITIZE_PACKAGES := libasan8 libubsan1
SOAK_KEYS ?= 1000000
SOAK_RUNS ?= 1
FUZZ_DIR ?= $(CURDIR)/build-fuzz
FUZZ_PACKAGES := cmake make pkg-config libpng-dev zlib1g-dev hershey-fonts-data console-setup-linux \
                 clang-14 libclang-rt-14-dev llvm-14
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := key_script stroked_font help_page options po_catalogue help_source
# Leaks of the libraries under the window (SDL, Mesa, libdbus) are theirs.
# Mesa draws with softpipe: llvmpipe's JIT deadlocks the sanitizers' full
# stack unwinding, which the window tests use.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
                 GALLIUM_DRIVER=softpipe

.PHONY: all deps npm-deps npm-install deb-deps web-deps test-deps scorm-runtime arm64-deps test-arm64 configure build run web serve test check bench install uninstall deb clean pot \
        sanitize-deps test-sanitize fuzz-deps fuzz

all: build

# $(call install-missing,PACKAGES): apt-get installs those not installed yet.
define install-missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	echo "Installing:$$missing"; \
	if [ "$$(id -u)" -eq 0 ]; then \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing && exit 0; \
	elif command -v sudo >/dev/null 2>&1; then \
	  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing && exit 0; \
	fi; \
	echo "Could not install the packages. Please run, as root:"; \
	echo "  apt-get install$$missing"; \
	exit 1
endef

deps:
	$(call install-missing,$(PACKAGES))

deb-deps: deps
	$(call install-missing,$(DEB_PACKAGES))

web-deps: deps
	$(call install-missing,$(WEB_PACKAGES))

test-deps: deps
	$(call install-missing,$(TEST_PACKAGES) $(WEB_PACKAGES) $(BROWSER_PACKAGES))

arm64-deps: deps
	@dpkg --print-foreign-architectures | grep -qx arm64 || { \
	  echo "Adding the arm64 package architecture"; \
	  if [ "$$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; \
	  elif command -v sudo >/dev/null 2>&1; then sudo dpkg --add-architecture arm64; \
	  else echo "Please run, as root:"; echo "  dpkg --add-architecture arm64 && apt-get update"; \
	       echo "  apt-get install $(ARM64_PACKAGES)"; exit 1; fi; }
	$(call install-missing,$(ARM64_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CONFIGURE_PREFIX)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and what it needs (its help file, fonts and icon), not the tests.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target faultblock
	$(BUILD_DIR)/src/shell/faultblock

# The web page and the node program (build-web/site, build-web/node), with
# the native build's generators.
web: configure web-deps
	cmake --build $(BUILD_DIR) -j $(JOBS) --target faultblock_fontgen helpc faultblock_mangen faultblock_icongen faultblock_langgen
	emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DFAULTBLOCK_HOST_TOOLS=$(abspath $(BUILD_DIR))/host_tools.cmake
	cmake --build $(WEB_DIR) -j $(JOBS)

# The page on this machine, compressed as a school's server should send it (assets/web/serve.py).
serve: web
	python3 assets/web/serve.py $(WEB_DIR)/site $(PORT)

test: test-deps build web scorm-runtime
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The learning platform's runtime that the package's web test frames it in:
# npm's scorm-again at the version tests/web/package-lock.json pins, in the build.
NPM_DIR := $(BUILD_DIR)/npm
# npm comes with Node.js where Node.js is not Debian's; else from Debian's npm.
scorm-runtime: $(NPM_DIR)/node_modules/.package-lock.json
npm-deps:
	@command -v npm >/dev/null 2>&1 || $(MAKE) --no-print-directory npm-install
npm-install:
	$(call install-missing,npm)
$(NPM_DIR)/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json | npm-deps
	mkdir -p $(NPM_DIR)
	cp tests/web/package.json tests/web/package-lock.json $(NPM_DIR)/
	cd $(NPM_DIR) && npm ci --ignore-scripts --no-audit --no-fund

# The fast native check: the build and every test that needs neither the
# WebAssembly build, Chromium, nor the packaging and install checkers.
CHECK_SKIPS := web|package|install
check: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -LE '$(CHECK_SKIPS)'

# The translations' template from the texts marked in the sources, and the
# catalogues brought up to it (new texts untranslated, changed ones fuzzy).
pot: configure
	cmake --build $(BUILD_DIR) --target faultblock_langgen
	cmake -DSOURCE_DIR=$(CURDIR) -DLANGGEN=$(abspath $(BUILD_DIR))/tools/langgen/faultblock_langgen \
	      -DWORK=$(abspath $(BUILD_DIR))/pot-sources -DOUT=$(CURDIR)/po/faultblock.pot \
	      -DVERSION=$$(sed -n 's/^project(faultblock VERSION \([^ ]*\).*/\1/p' CMakeLists.txt) -P cmake/MakePot.cmake
	for po in po/*.po; do msgmerge --quiet --update --backup=off --no-wrap $$po po/faultblock.pot; done

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# Cross-builds for 64-bit ARM, with the native build's generators, runs the
# model and journey tests under the emulator, and checks that every journey
# left the same trace, byte for byte, and the same pictures, pixel for pixel,
# as the native program.
test-arm64: build arm64-deps
	cmake -S . -B $(ARM64_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	      -DFAULTBLOCK_HOST_TOOLS=$(abspath $(BUILD_DIR))/host_tools.cmake \
	      -DFAULTBLOCK_WITH_WINDOW=OFF -DFAULTBLOCK_BENCH=OFF
	cmake --build $(ARM64_BUILD_DIR) -j $(JOBS) --target faultblock $(ARM64_TESTS)
	rm -rf $(ARM64_RUNS)
	FAULTBLOCK_KEEP_RUNS=$(ARM64_RUNS)/native \
	  ctest --test-dir $(BUILD_DIR) -R $(call tests_matching,$(ARM64_JOURNEYS)) --output-on-failure -j $(JOBS)
	FAULTBLOCK_KEEP_RUNS=$(ARM64_RUNS)/arm64 \
	  ctest --test-dir $(ARM64_BUILD_DIR) -R $(call tests_matching,$(ARM64_TESTS)) --output-on-failure -j $(JOBS)
	$(BUILD_DIR)/tests/compare_runs $(ARM64_RUNS)/native $(ARM64_RUNS)/arm64

install: build
	cmake --install $(BUILD_DIR)

uninstall:
	cmake --build $(BUILD_DIR) --target uninstall

# The Debian package: a build of its own with the prefix /usr, Debian's
# compiler flags (hardened) and no tests, the documentation laid out as Debian
# wants it; the .deb lands in DEB_OUT_DIR.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
# The project's web site for the package's Homepage and the metainfo (none
# when empty); the time of the last commit for every date in the package,
# unless SOURCE_DATE_EPOCH is given, so that two builds give the same bytes.
FAULTBLOCK_HOMEPAGE ?=
# The build directory's name kept out of the program, wherever it is.
DEB_PATH_MAP = -ffile-prefix-map=$(abspath $(DEB_BUILD_DIR))=build-deb
deb: export SOURCE_DATE_EPOCH ?= $(shell git -C $(CURDIR) log -1 --format=%ct 2>/dev/null)
# The package carries the web page's site (for --scorm), from `make web`; the
# package tests name none here (DEB_WEB=), taking the site `make test` built,
# so that no build of it runs while the page's tests serve it.
DEB_WEB ?= web
deb: deb-deps $(DEB_WEB)
	cmake -S . -B $(DEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	      -DFAULTBLOCK_DEB=ON -DFAULTBLOCK_TESTS=OFF -DFAULTBLOCK_BENCH=OFF \
	      -DFAULTBLOCK_HOMEPAGE="$(FAULTBLOCK_HOMEPAGE)" \
	      -DFAULTBLOCK_WEB_SITE=$(abspath $(WEB_DIR))/site \
	      -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS) $(DEB_PATH_MAP)" \
	      -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS) $(DEB_PATH_MAP)" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD_DIR) -j $(JOBS)
	cd $(DEB_BUILD_DIR) && cpack -G DEB
	mkdir -p $(DEB_OUT_DIR) && cp $(DEB_BUILD_DIR)/faultblock_*.deb $(DEB_OUT_DIR)/

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and a soak of $(SOAK_KEYS) random key presses through the headless program.
# The package build and the web page's tests are left out: they test no
# sanitized code, and the package keeps one build tree, the native build's.
SANITIZE_SKIPS := web|package
sanitize-deps: test-deps
	$(call install-missing,$(SANITIZE_PACKAGES))

test-sanitize: sanitize-deps
	cmake -S . -B $(SANITIZE_DIR) -DFAULTBLOCK_SANITIZE=ON -DFAULTBLOCK_BENCH=OFF \
	      -DFAULTBLOCK_SOAK_KEYS=$(SOAK_KEYS) -DFAULTBLOCK_SOAK_RUNS=$(SOAK_RUNS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) -LE '$(SANITIZE_SKIPS)'

# libFuzzer on the parsers of outside input, $(FUZZ_SECONDS) s each, from the
# seed corpora in tests/fuzz (the stroked fonts also from the installed Hershey
# fonts); what they find new is kept in $(FUZZ_DIR)/corpus, the files they
# write for the program in $(FUZZ_DIR)/scratch. A crash, a leak or an input
# that takes over 5 s fails the run.
fuzz-deps:
	$(call install-missing,$(FUZZ_PACKAGES))

fuzz: fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -DFAULTBLOCK_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@for t in $(FUZZ_TARGETS); do \
	  echo "== fuzz $$t for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/findings/$$t $(FUZZ_DIR)/scratch; \
	  seeds=$(CURDIR)/tests/fuzz/$$t; \
	  if [ $$t = stroked_font ]; then seeds="$$seeds /usr/share/hershey-fonts"; fi; \
	  $(SANITIZER_ENV) ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer TMPDIR=$(FUZZ_DIR)/scratch \
	    $(FUZZ_DIR)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=5 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/findings/$$t/ \
	    $(FUZZ_DIR)/corpus/$$t $$seeds > $(FUZZ_DIR)/fuzz_$$t.log 2>&1 \
	    || { tail -n 60 $(FUZZ_DIR)/fuzz_$$t.log; echo "fuzz $$t: FAILED, see $(FUZZ_DIR)/findings/$$t"; exit 1; }; \
	  grep -E "^Done|stat::number_of_executed_units" $(FUZZ_DIR)/fuzz_$$t.log; \
	done

clean:
	rm -rf $(BUILD_DIR) $(DEB_BUILD_DIR) $(ARM64_BUILD_DIR) $(WEB_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
