#!/usr/bin/env bash
# Installs what the build needs, builds, starts the service stand-in with the demo rules in the
# background and then the program, pointed at it. Log in with a demo user (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

bash scripts/bootstrap.sh
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
cmake --preset dev
# Only what runs: the program, its module libraries and the stand-in; the tests and benchmarks
# are scripts/test.sh's (the compiler cache is shared with it).
cmake --build --preset dev -j "$(nproc)" --target Velantro_Sports_Cloud Pollicard Paginex vsc-standin

# The demo organisation's server is the stand-in itself, on the program's default port.
port=6818
settings="$top/build/dev/bin/Velantro_Sports_Cloud.ini"
build/dev/tools/vsc-standin --port "$port" --rules config/demo-rules --settings "$settings" \
    > build/dev/standin.log 2>&1 &
standin=$!
trap 'kill "$standin" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    grep -q "listening" build/dev/standin.log 2>/dev/null && break
    if ! kill -0 "$standin" 2>/dev/null; then
        cat build/dev/standin.log >&2
        exit 1
    fi
    sleep 0.1
done
echo "service stand-in on 127.0.0.1:$port (log: build/dev/standin.log)"

# The program's working directory keeps the cached logos and the version file of the demo.
mkdir -p build/dev/demo
cd build/dev/demo
"$top/build/dev/bin/Velantro_Sports_Cloud" "$@"
