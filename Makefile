# make run  - install what is missing, build, start the game (a window when there is a
#             display, otherwise a headless run that plays the loading flow and writes a screenshot)
# make test - install what is missing, build, run every test (unit, scene and end-to-end)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DIRONPULSE_WERROR=ON
endif

.PHONY: run test build deps bench clean

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/ironpulse; \
	else \
	  echo "No display: running headless, screenshot in $(BUILD)/ironpulse-headless.png"; \
	  SDL_VIDEODRIVER=offscreen $(BUILD)/ironpulse --headless --screenshot $(BUILD)/ironpulse-headless.png; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD)
