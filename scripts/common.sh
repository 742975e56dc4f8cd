# Shared by scripts/play and scripts/test: paths, the options of each command and the build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

# Both commands build in build/, whose cache keeps every option the last configure set: each
# names them all, so that either order of the two builds what it needs.
play_options=(-DSORVANE_BUILD_TESTS=OFF -DSORVANE_BUILD_BENCH=OFF)
test_options=(-DSORVANE_BUILD_TESTS=ON -DSORVANE_BUILD_BENCH=ON)

# configure BUILD_DIR [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# configure_and_build BUILD_DIR [cmake options...] -- [targets...]
configure_and_build() {
  local dir=$1; shift
  local options=() targets=()
  while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
  (($#)) && shift
  targets=("$@")
  configure "$dir" "${options[@]}"
  if ((${#targets[@]})); then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

# run_ctest BUILD_DIR [ctest options...]: a run that finds no tests fails, never passes.
run_ctest() {
  local dir=$1; shift
  (cd "$dir" && ctest --no-tests=error "$@")
}
