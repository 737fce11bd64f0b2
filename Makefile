# The two commands of the README, and a few helpers.
PORT ?= 8080
PRESET ?= dev
BUILD = build/$(PRESET)

.PHONY: run test test-asan build bench fuzz tidy bootstrap configure clean format

# The demo recorder with the plug-in, in a browser on http://127.0.0.1:$(PORT)/ until Ctrl-C.
# Builds only what it runs (pvrsim, the plug-in, the demo files), not the tests.
run: bootstrap configure
	cmake --build --preset $(PRESET) --target pvrsim mervane demo_logos demo_units
	./$(BUILD)/pvrsim --plugin $(BUILD)/mervane.tap --disk $(BUILD)/demo-disk --serve $(PORT)

test: build
	ctest --preset $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

# Every benchmark under callgrind, in one table of instructions in the plug-in against targets.
bench: build
	scripts/bench $(BUILD)

# Every fuzz target of the file readers for SECONDS each (scripts/fuzz): executions, coverage and
# findings per target.
SECONDS ?= 60
fuzz: bootstrap
	scripts/fuzz --seconds $(SECONDS)

build: bootstrap configure
	cmake --build --preset $(PRESET)

configure:
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

bootstrap:
	@scripts/bootstrap

# The plug-in's one style (.clang-tidy: braces, casts, nullptr) over all its sources; fails on a finding.
tidy: configure
	scripts/tidy $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
