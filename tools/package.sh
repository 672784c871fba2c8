#!/usr/bin/env bash
# Sets everything up, builds, and makes the Debian package build/package/impulsor_<version>_<arch>.deb
# (the programs, the shipped series and help, menu entries, icons, metainfo, manual pages and
# bash completion). Install it with: apt install ./build/package/impulsor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >/dev/null
ls build/package/*.deb
