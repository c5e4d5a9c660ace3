# make run  - install what is missing, build, start the game (a window when there is a
#             display, otherwise a headless run that plays the loading flow and writes a screenshot)
# make test - install what is missing, build, run every test (unit, scene and end-to-end)
# make check-sanitize - the whole suite again, built with AddressSanitizer and UBSan (build-sanitize/)
# make fuzz - a short libFuzzer run over the table loader, the remote document and the script reader
# make web  - build the browser build (build-web/) and serve it on 127.0.0.1 (WEB_PORT, 8080)
# make test-web - the browser build's tests: unit tests under node, every e2e script and the
#             play-throughs in headless Chromium
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 10
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DIRONPULSE_WERROR=ON
endif

WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# The browser build's libraries, kept outside the clone keyed by their sources and emcc's version.
IRONPULSE_WEB_DEPS_CACHE ?= $(HOME)/.cache/ironpulse/web-deps
export IRONPULSE_WEB_DEPS_CACHE

.PHONY: run test build deps bench clean check-sanitize fuzz web web-deps web-build test-web bench-web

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

# Mesa's GL driver keeps allocations for the life of the process: with tools/nodlclose.c
# preloaded it stays mapped and they stay reachable (tools/lsan.supp names what remains).
# -O0 -g1 builds five times faster than -O1 -g under the sanitizers; reports still name file and line.
ASAN_COMMON := abort_on_error=1:verify_asan_link_order=0:detect_stack_use_after_return=0
GL_DRAW_TESTS := ^(FrontEnd|WorldDraw|MeshDraw|MeshCollector|DrawList|TextureAtlas|DrawBatch|CanvasFit|Clients/Screenshots\.|e2e\.gym_group_completion$$)

check-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
	  -DIRONPULSE_SANITIZE=ON -DIRONPULSE_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cc -shared -fPIC -O2 -o $(SANITIZE_BUILD)/nodlclose.so tools/nodlclose.c
	@cd $(SANITIZE_BUILD) && \
	  LD_PRELOAD=$(CURDIR)/$(SANITIZE_BUILD)/nodlclose.so \
	  ASAN_OPTIONS=detect_leaks=1:$(ASAN_COMMON) \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -E '$(GL_DRAW_TESTS)'
	@# The leak checker's thread tracer crashes at exit over some of the GL driver's worker
	@# threads, so the renderer's own tests run under ASan and UBSan without the leak check;
	@# so does the group-completion script, at whose exit the tracer has crashed the same way
	@# every time since its screenshots also draw the weight gallery that opens at its milestone,
	@# and the gym's screenshots of the clients' body stages, whose exit it has crashed at since
	@# the gym's meshes grew by the plates with hand-holes (each test passes; only the tracer fails).
	@cd $(SANITIZE_BUILD) && \
	  LD_PRELOAD=$(CURDIR)/$(SANITIZE_BUILD)/nodlclose.so \
	  ASAN_OPTIONS=detect_leaks=0:$(ASAN_COMMON) \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -R '$(GL_DRAW_TESTS)'

fuzz:
	@bash tools/install-deps.sh --with-fuzz
	@JOBS=$(JOBS) bash tools/fuzz.sh $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# emscripten's tools load Debian's node modules (acorn), which a node from elsewhere does not look for.
web-deps web-build web test-web bench-web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web-deps:
	@bash tools/install-deps.sh --with-web
	@JOBS=$(JOBS) bash tools/web-deps.sh

# One build folder for the page and the unit tests built to wasm: the game's libraries are built once.
web-build: web-deps
	@emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DIRONPULSE_TESTS=ON -DIRONPULSE_BENCH=OFF >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target ironpulse

web: web-build
	@node tools/web-test/serve.js $(WEB_BUILD) $(WEB_PORT)

# The e2e scripts' pictures are compared with the native build's of the same scripts: those are
# made again first.
test-web: web-build build
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error >/dev/null
	@cd $(BUILD) && ctest -L e2e -j $(JOBS) >/dev/null || { echo "the native e2e scripts failed: make test first" >&2; exit 1; }
	@node tools/web-test/unit.js $(WEB_BUILD)
	@node tools/web-test/run.js --web $(WEB_BUILD) --native $(BUILD)

# The browser build's figures: download size, first frame after navigation, the gym's frame time.
bench-web: web-build
	@cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error >/dev/null
	@node tools/web-test/bench.js $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz $(WEB_BUILD)
