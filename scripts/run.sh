#!/usr/bin/env bash
# Installs what the build needs, builds, and runs the service stand-in with the demo rules.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

bash scripts/bootstrap.sh
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"

exec build/dev/tools/vsc-standin --port "${VSC_PORT:-6818}" --rules config/demo-rules.json --settings config/Velantro_Sports_Cloud.ini "$@"
