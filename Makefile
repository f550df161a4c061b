# make run    installs what is missing, builds and starts the program
# make test   installs what is missing, builds and runs the whole test suite:
#             short fuzzing runs of the model and the editor windows, the
#             tests, and the tests again under AddressSanitizer and
#             UndefinedBehaviorSanitizer
# make check  the tests once, without the sanitizer build and the fuzzing run
# make package  builds what the Debian package holds (no tests) and the
#             package build/corvane_VERSION-1_ARCH.deb, linked as build/corvane.deb
# make install-package  builds the package and installs it (as root or with sudo)
# make package-test  builds the package, runs lintian on it (an error fails),
#             installs it, starts the installed program offscreen and removes
#             the package again (as root)
JOBS ?= 2
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_WINDOW_SECONDS ?= 20

.PHONY: run test check sanitize fuzz deps configure build bench package install-package package-test

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/corvane

check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j$(JOBS)

fuzz: deps
	CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCORVANE_FUZZ_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-windows
	$(FUZZ_BUILD)/bin/fuzz_model -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus fuzz/seeds
# Qt keeps caches (fonts, styles) from run to run, which makes libFuzzer scan
# the whole heap for leaks after every run; the leak check at the end stays.
	QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/bin/fuzz_windows -max_total_time=$(FUZZ_WINDOW_SECONDS) \
		-detect_leaks=0 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/windows- \
		$(FUZZ_BUILD)/corpus-windows fuzz/seeds-windows

test: fuzz check sanitize

bench:
	scripts/install-deps.sh --with-display-tools
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)
	$(BUILD)/bin/bench_transfer
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/bench_channels
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/bench_history
	$(BUILD)/bin/bench_startup

package: configure
	cmake --build $(BUILD) -j$(JOBS) --target corvane_package_contents
	rm -f $(BUILD)/corvane_*.deb
	cd $(BUILD) && cpack
	cd $(BUILD) && ln -sf corvane_*.deb corvane.deb

install-package: package
	$$( [ "$$(id -u)" -eq 0 ] || echo sudo ) apt-get install -y --reinstall ./$(BUILD)/corvane.deb

package-test: package
	scripts/test-package.sh $(BUILD)/corvane.deb
