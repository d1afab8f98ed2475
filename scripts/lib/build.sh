# shellcheck shell=bash
# Sourced by the scripts that need vextor built: installs what is missing, configures once and
# builds, one run at a time per build folder. A run that builds, or waits for another run's
# build, says so in one line; a run that finds nothing changed since the last build skips it.
# shellcheck source=process.sh
source "$(dirname "${BASH_SOURCE[0]}")/process.sh"
# 32-bit unless the caller picks the 64-bit toolchain.
VEXTOR_TOOLCHAIN=${VEXTOR_TOOLCHAIN:-$VEXTOR_ROOT/cmake/mingw-i686.cmake}
vextor_build_stamp=$VEXTOR_BUILD/build.stamp

vextor_configure_and_build() {
  if [ ! -f "$VEXTOR_BUILD/CMakeCache.txt" ]; then
    vextor_run cmake -S "$VEXTOR_ROOT" -B "$VEXTOR_BUILD" --preset "$(basename "$VEXTOR_TOOLCHAIN" .cmake)" || return
  fi
  vextor_run cmake --build "$VEXTOR_BUILD" --parallel "$(nproc)"
}

# True when no file of the checkout that is built has changed since the last build that
# succeeded: a check of some milliseconds, where asking the build tool costs half a second.
# Files only: a folder's time moves whenever a name in it comes or goes, and a walk of a
# package leaves and removes its listing beside it. The scripts, the texts and the fixtures,
# which tests read as they run, are built by nothing.
vextor_build_current() {
  [ -f "$vextor_build_stamp" ] && [ -f "$VEXTOR_BUILD/bin/vextor-scan.exe" ] || return 1
  local newer
  newer=$(find "$VEXTOR_ROOT" -mindepth 1 \( -name '.*' -o -name 'build*' -o -path "$VEXTOR_ROOT/scripts" \
    -o -path "$VEXTOR_ROOT/tests/fixtures" -o -name '*.md' -o -name '*.sh' \) -prune \
    -o -type f -newer "$vextor_build_stamp" -print -quit 2>/dev/null)
  [ -z "$newer" ]
}

# The line a run prints while it builds or waits. A first build's time depends on the machine
# and its load (56 s and 80 s were seen on one machine), so the line promises no figure.
vextor_build_message() {
  if [ -f "$VEXTOR_BUILD/CMakeCache.txt" ] && [ -f "$vextor_build_stamp" ]; then
    echo "building vextor (sources changed)"
  else
    echo "building vextor (first run)"
  fi
}

# Waits at most 30 minutes for the build lock; once another run is seen building, says so.
vextor_wait_for_build() {
  local said=no waited
  for ((waited = 0; waited < 1800; waited++)); do
    flock -w 1 "$vextor_lock_fd" && { vextor_lock_file=$VEXTOR_BUILD/build.lock; return 0; }
    if [ $said = no ] && [ -s "$VEXTOR_BUILD/building" ]; then
      echo "$vextor_name: $(cat "$VEXTOR_BUILD/building")" >&2
      said=yes
    fi
  done
  echo "$vextor_name: another run has held $VEXTOR_BUILD/build.lock for 1800 s; giving up" >&2
  return 1
}

# With "quiet", the build's output is shown only when it fails, otherwise it goes to stderr.
vextor_build() {
  # For a classification, a current build proves that setup ran; a run that builds or waits
  # checks again under the lock. The tests need more than the build, which setup checks.
  [ "${1:-}" != quiet ] || ! vextor_build_current || return 0
  vextor_run "$VEXTOR_ROOT/scripts/setup"
  mkdir -p "$VEXTOR_BUILD"
  exec {vextor_lock_fd}>>"$VEXTOR_BUILD/build.lock"
  if flock -n "$vextor_lock_fd"; then
    vextor_lock_file=$VEXTOR_BUILD/build.lock
  else
    vextor_wait_for_build || exit 1
  fi
  if vextor_build_current; then
    vextor_unlock
    return 0
  fi
  local status=0 message
  message=$(vextor_build_message)
  echo "$message" >"$VEXTOR_BUILD/building"
  echo "$vextor_name: $message" >&2
  # Files changed while the build runs are found by the next run.
  : >"$vextor_build_stamp.new"
  if [ "${1:-}" = quiet ]; then
    vextor_configure_and_build >"$VEXTOR_BUILD/build.log" 2>&1 || status=1
    [ $status = 0 ] || cat "$VEXTOR_BUILD/build.log" >&2
  else
    vextor_configure_and_build >&2 || status=1
  fi
  [ $status != 0 ] || mv "$vextor_build_stamp.new" "$vextor_build_stamp"
  rm -f "$VEXTOR_BUILD/building" "$vextor_build_stamp.new"
  vextor_unlock
  if [ $status != 0 ]; then
    echo "$vextor_name: the build failed" >&2
    exit 1
  fi
}
