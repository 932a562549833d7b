#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database once and opens the module on it.
# Without a display the screens are rendered to PNG files instead (see README).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PV_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
# The module speaks Brazilian Portuguese: dates, numbers and Qt's own texts follow the locale.
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
db="${PV_DEMO_DB:-$build/demo.db}"
host="$build/bin/erp-host"
[ -f "$db" ] || "$host" --init-db "$db"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" --db "$db" "$@"
else
  # Nobody could answer a window here: render the screens to PNG files instead.
  shots="${PV_SCREENSHOTS:-$build/screenshots}"
  echo "No display: rendering the screens into $shots"
  QT_QPA_PLATFORM=offscreen exec "$host" --db "$db" --screenshots "$shots" "$@"
fi
