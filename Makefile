# The two commands of the README: `make demo` runs the engine's main job, `make test` runs all tests
# (the C++ tests and, as one ctest test, the Python tests).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WHEEL_BUILD ?= build-wheel
FUZZ_SECONDS ?= 120
JOBS ?= $(shell nproc)
# PYTHON makes the project's virtual environment VENV, which holds the build and test packages;
# the build, the tests and the wheel use the environment's interpreter.
PYTHON ?= python3
VENV ?= .venv
VENV_PYTHON = $(abspath $(VENV))/bin/python
CMAKE = $(abspath $(VENV))/bin/cmake
CTEST = $(abspath $(VENV))/bin/ctest
CMAKE_FLAGS ?=
DOCX ?=

.PHONY: all bootstrap configure build test demo wheel wheel-test asan fuzz bench clean

all: build

bootstrap:
	@scripts/bootstrap $(PYTHON) $(VENV)

# Configures again when the virtual environment was made after the last configuration.
configure: bootstrap
	@if [ ! -f $(BUILD)/build.ninja ] || [ $(VENV)/.bootstrap-stamp -nt $(BUILD)/build.ninja ]; then \
	  echo "$(CMAKE) -S . -B $(BUILD) -G Ninja -DPython3_EXECUTABLE=$(VENV_PYTHON) $(CMAKE_FLAGS)"; \
	  $(CMAKE) -S . -B $(BUILD) -G Ninja -DPython3_EXECUTABLE=$(VENV_PYTHON) $(CMAKE_FLAGS); \
	fi

build: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && $(CTEST) --output-on-failure -j $(JOBS)

# The demo needs the extension module alone, not the tests. A DOCX that cannot be read stops it
# before anything is built. The path reaches the shell as one single-quoted word, its own quotes
# written as '\'', and unexpanded, so spaces, quotes and dollar signs in it are taken as they are.
DOCX_WORD = '$(subst ','\'',$(value DOCX))'
ifneq ($(filter demo,$(MAKECMDGOALS)),)
ifneq ($(value DOCX),)
ifneq ($(shell test -f $(DOCX_WORD) && test -r $(DOCX_WORD) && echo readable),readable)
$(error demo: cannot read $(value DOCX): no such readable file)
endif
endif
endif
demo: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target _quillorchard_docx
	PYTHONPATH=$(BUILD)/python $(VENV_PYTHON) examples/demo.py $(if $(value DOCX),$(DOCX_WORD))

# A wheel of the extension module, repaired into a manylinux wheel that carries the shared
# libraries it links (in $(WHEEL_BUILD)/dist). Its build tree is kept, so a second run only
# rebuilds what changed. The build tree is passed with the option's long spelling, which every pip
# since 22.1 knows.
wheel: bootstrap
	rm -rf $(WHEEL_BUILD)/unrepaired $(WHEEL_BUILD)/dist
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) $(VENV_PYTHON) -m pip wheel . -q --no-build-isolation --no-deps \
	  -w $(WHEEL_BUILD)/unrepaired --config-settings=build-dir=$(WHEEL_BUILD)/cmake
	PATH=$(abspath $(VENV))/bin:$$PATH auditwheel repair -w $(WHEEL_BUILD)/dist $(WHEEL_BUILD)/unrepaired/*.whl

# Installs the repaired wheel into a fresh virtual environment and uses it there, with no
# library path set and away from the build trees.
wheel-test: wheel
	$(PYTHON) tests/wheel/check_wheel.py $(WHEEL_BUILD)/dist/*.whl

asan: bootstrap
	$(CMAKE) -S . -B $(ASAN_BUILD) -G Ninja -DQO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DPython3_EXECUTABLE=$(VENV_PYTHON) $(CMAKE_FLAGS)
	$(CMAKE) --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 $(CTEST) --output-on-failure -j $(JOBS)

# Builds the fuzz target with clang and the sanitizers, then fuzzes opening (and the saves, exports
# and control reads of what opens) for FUZZ_SECONDS. It embeds PYTHON's interpreter and needs
# nothing beyond its standard library.
fuzz: bootstrap
	CC=clang-19 CXX=clang++-19 $(CMAKE) -S . -B $(FUZZ_BUILD) -G Ninja -DQO_BUILD_FUZZ=ON \
	  -DQO_BUILD_TESTS=OFF -DQO_BUILD_PYTHON=OFF -DPython3_EXECUTABLE=$$(command -v $(PYTHON)) $(CMAKE_FLAGS)
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) --target open_fuzz
	PYTHON=$(PYTHON) scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Builds the C++ benchmarks and runs the read-path, save, Markdown-export, linear-cost and
# small-budget ones through the Python module (they also time the reference library and the
# pandoc command when those are installed).
# They run on PYTHON itself, where the reference library may be installed.
bench: bootstrap
	$(CMAKE) -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQO_BUILD_BENCH=ON \
	  -DPython3_EXECUTABLE=$$(command -v $(PYTHON)) $(CMAKE_FLAGS)
	$(CMAKE) --build $(BUILD)-bench -j $(JOBS)
	PYTHONPATH=$(BUILD)-bench/python $(PYTHON) bench/read_path_bench.py
	PYTHONPATH=$(BUILD)-bench/python $(PYTHON) bench/save_path_bench.py
	PYTHONPATH=$(BUILD)-bench/python $(PYTHON) bench/markdown_export_bench.py
	PYTHONPATH=$(BUILD)-bench/python $(PYTHON) bench/linear_cost_bench.py
	PYTHONPATH=$(BUILD)-bench/python $(PYTHON) bench/small_budget_bench.py

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WHEEL_BUILD) $(BUILD)-bench
