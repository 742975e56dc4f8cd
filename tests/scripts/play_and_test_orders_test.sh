#!/usr/bin/env bash
# scripts/play and scripts/test share build/ and its cache: whichever of them configured it
# last, the test command's configure must hold every test, and a ctest run that finds no tests
# must fail. Configures the source tree into a scratch folder, as each command does.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

build=$(mktemp -d "${TMPDIR:-/tmp}/sorvane-orders.XXXXXX")
trap 'rm -rf "$build"' EXIT
faults=0
fail() { echo "play_and_test_orders: $*" >&2; faults=$((faults + 1)); }
# ctest's listing ignores --no-tests=error: count what it lists.
finds_tests() { ! (cd "$build" && ctest -N) | grep -q '^Total Tests: 0$'; }

configure "$build" "${play_options[@]}"
finds_tests && fail "a build configured for play holds tests"
run_ctest "$build" >/dev/null 2>&1 && fail "a ctest run that finds no tests passed"
configure "$build" "${test_options[@]}"
finds_tests || fail "play then test: ctest finds no tests"

rm -rf "$build" && mkdir "$build"
configure "$build" "${test_options[@]}"
finds_tests || fail "test on a fresh folder: ctest finds no tests"
configure "$build" "${play_options[@]}"
configure "$build" "${test_options[@]}"
finds_tests || fail "test, play, then test: ctest finds no tests"

((faults == 0)) && echo "play_and_test_orders: either order runs every test"
exit $((faults > 0))
