#!/usr/bin/env bash
# Builds the fixture's farm library, whose file includes a screen: the build must fail, name
# the file, the line and the include, and leave no library behind.
# Usage: layer_build_refuses_upward_include.sh GENERATOR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(mktemp -d "${TMPDIR:-/tmp}/sorvane-layers.XXXXXX")
trap 'rm -rf "$build"' EXIT

cmake -S "$here/../fixtures/layers/build" -B "$build" -G "$1" >/dev/null
if output=$(cmake --build "$build" 2>&1); then
  echo "layer_build: the farm library built though it includes a screen" >&2
  exit 1
fi
echo "$output"
if [[ -n $(find "$build" -name 'libfixture_farm.a') ]]; then
  echo "layer_build: the farm library was written though its include points up" >&2
  exit 1
fi
