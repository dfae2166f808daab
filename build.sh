#!/usr/bin/env bash
# One entry point for newcomers, developers and CI.
#   ./build.sh deps    install the Debian and npm packages the project needs
#   ./build.sh build   configure and build (default preset)
#   ./build.sh test    deps, build, run every test
#   ./build.sh run     deps, build the program with all its files, run its main job
#   ./build.sh bench   deps, build the benchmarks and run them
#   ./build.sh fuzz    build the libFuzzer targets (clang)
#   ./build.sh asan|tsan   build and test under a sanitizer preset
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the build, the tests and the tools need: one list.
DEBIAN_PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev libtiff-dev libgif-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2
  perl python3-pyftpdlib
  gcc-mingw-w64-i686 binutils-mingw-w64-i686
  opensp w3c-sgml-lib chromium nodejs npm desktop-file-utils
  qt6-base-dev qtkeychain-qt6-dev xvfb xauth openbox
  libhunspell-dev hunspell-en-us
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installed packages and the names they provide: NodeSource's nodejs provides
# npm and conflicts with Debian's, so asking apt for npm there would fail.
installed_names() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' |
    awk -F'|' '$1 ~ /^ii/ { print $2; n = split($3, p, ",");
      for (i = 1; i <= n; i++) { sub(/^ +/, "", p[i]); sub(/ .*/, "", p[i]); if (p[i] != "") print p[i] } }'
}

deps() {
  local missing=() have
  have=$(installed_names)
  for pkg in "${DEBIAN_PACKAGES[@]}"; do
    grep -qxF "$pkg" <<<"$have" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  if [ -f package.json ]; then
    if [ ! -d node_modules ] || [ package.json -nt node_modules ] || [ package-lock.json -nt node_modules ]; then
      # The browser tests drive Debian's chromium; never fetch one of our own.
      PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
      touch node_modules
    fi
  fi
}

# Parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL or JOBS when set (a shared
# machine), else every core.
job_count() {
  local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-${JOBS:-}}
  if [[ $jobs =~ ^[1-9][0-9]*$ ]]; then echo "$jobs"; else nproc 2>/dev/null || echo 2; fi
}

build() {
  local preset=${1:-default}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(job_count)" "${@:2}"
}

# Configures every preset without building it, so a preset that CI does not
# build (fuzz, bench, asan) cannot quietly stop configuring.
configure_all_presets() {
  local preset
  for preset in $(cmake --list-presets=configure | sed -n 's/^ *"\([^"]*\)".*/\1/p'); do
    cmake --preset "$preset" >/dev/null
  done
}

run_tests() {
  local preset=${1:-default}
  ctest --preset "$preset" -j "$(job_count)" "${@:2}"
}

run_program() {
  # With a display the program itself starts; without one the example
  # exhibit is built headless instead.
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/default/program/glimmerax
  fi
  echo "No display (DISPLAY or WAYLAND_DISPLAY): building the example exhibit headless instead."
  local driver=build/default/program/glimmerax-build
  local out=build/example-exhibit status=0
  mkdir -p "$out"
  # The driver ends with the start page, as a path and as a file:// address.
  "$driver" --source examples/photos --exhibit "$PWD/$out" || status=$?
  case $status in
    0) ;;
    3) echo "No exhibit kind is part of the program yet; the example exhibit has no pages." ;;
    *) return "$status" ;;
  esac
}

main() {
  local cmd=${1:-build}
  case "$cmd" in
    deps) deps ;;
    build) deps; build default ;;
    test)
      deps
      configure_all_presets
      build default
      run_tests default
      # Thread tests again under ThreadSanitizer: the queue and thread classes
      # must hold up under the checker, not only by luck of the schedule.
      build tsan --target thread_tests
      run_tests tsan -L thread
      ;;
    # Everything the program needs at run time and the install takes: the
    # FTP library, message file, help, templates and icons.
    run) deps; build default --target glx_program; run_program ;;
    bench) deps; build bench; for b in build/bench/bench/*; do [ -f "$b" ] && [ -x "$b" ] && "$b"; done ;;
    fuzz) deps; build fuzz ;;
    asan|tsan) deps; build "$cmd"; run_tests "$cmd" ;;
    *) echo "usage: $0 deps|build|test|run|bench|fuzz|asan|tsan" >&2; exit 2 ;;
  esac
}

# Sourced (by its test) it only defines the functions.
(return 0 2>/dev/null) || main "$@"
