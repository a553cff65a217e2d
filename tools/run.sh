#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the given
# arguments (for example --demo to drive the virtual mouse).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh"
exec "${BUILD_DIR:-$root/build}/q718-config" "$@"
