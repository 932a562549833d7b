#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (offscreen, pt_BR locale).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PV_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
