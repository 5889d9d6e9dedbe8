#!/usr/bin/env bash
# Installs what the build needs, builds the ci preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

bash scripts/bootstrap.sh

export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
export QT_QPA_PLATFORM=offscreen
preset=${VSC_PRESET:-ci}
jobs=$(nproc)

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
