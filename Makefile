# The two commands of the README, and a few helpers.
PORT ?= 8080
PRESET ?= dev
BUILD = build/$(PRESET)

.PHONY: run test test-asan build bootstrap configure clean format

# Until the browser viewer exists, `run` plays a short demo script in the demo recorder.
run: build
	./$(BUILD)/pvrsim --plugin $(BUILD)/mervane.tap --script sim/demo.pvrsim

test: build
	ctest --preset $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

build: bootstrap configure
	cmake --build --preset $(PRESET)

configure:
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

bootstrap:
	@scripts/bootstrap

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
