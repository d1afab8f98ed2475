# Sourced by the README's commands: the build folder, a Wine prefix of its own, and the start
# and stop of what a run needs (Xvfb and a persistent wineserver), so that nothing stays behind.
VEXTOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXTOR_BUILD=${VEXTOR_BUILD:-$VEXTOR_ROOT/build}
# 32-bit unless the caller picks the 64-bit toolchain and a win64 prefix.
VEXTOR_TOOLCHAIN=${VEXTOR_TOOLCHAIN:-$VEXTOR_ROOT/cmake/mingw-i686.cmake}
export WINEPREFIX=$VEXTOR_BUILD/wineprefix
export WINEDEBUG=-all
export WINEARCH=${VEXTOR_WINEARCH:-win32}
# No Mono or Gecko installers at the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Configures once and builds; with "quiet", the build's output is shown only when it fails.
vextor_build() {
  "$VEXTOR_ROOT/scripts/setup"
  local log=/dev/stderr
  if [ "${1:-}" = quiet ]; then
    mkdir -p "$VEXTOR_BUILD"
    log=$VEXTOR_BUILD/build.log
  fi
  if ! {
    if [ ! -f "$VEXTOR_BUILD/CMakeCache.txt" ]; then
      cmake -S "$VEXTOR_ROOT" -B "$VEXTOR_BUILD" \
        -DCMAKE_TOOLCHAIN_FILE="$VEXTOR_TOOLCHAIN"
    fi &&
      cmake --build "$VEXTOR_BUILD" --parallel "$(nproc)"
  } >"$log" 2>&1; then
    [ "$log" = /dev/stderr ] || cat "$log" >&2
    echo "the build failed" >&2
    exit 1
  fi
}

vextor_xvfb_pid=""
vextor_stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$vextor_xvfb_pid" ]; then
    kill "$vextor_xvfb_pid" >/dev/null 2>&1 || true
    wait "$vextor_xvfb_pid" 2>/dev/null || true
    vextor_xvfb_pid=""
  fi
}

vextor_start_wine() {
  trap vextor_stop_wine EXIT
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" >/dev/null 2>&1 &
  vextor_xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$display_file")"
  rm -f "$display_file"
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  [ -f "$WINEPREFIX/system.reg" ] || echo "creating the Wine prefix $WINEPREFIX" >&2
  # The first program of a server starts Wine's own services, which inherit its standard
  # streams and outlive it; starting them here, detached, keeps them off the callers' pipes.
  wine wineboot </dev/null >/dev/null 2>&1
}
