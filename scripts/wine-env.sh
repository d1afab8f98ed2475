# Sourced by the README's commands: the build folder, its Wine prefix, and the Wine session
# (an Xvfb display and a persistent wineserver) that all runs on one build folder share, as
# the programs of one Windows session do: the component's named locks and share modes, which
# keep two classifications of one package apart, hold only within one wineserver. The first
# run to arrive starts the session, the last to leave stops it, so nothing stays behind and no
# run ever stops what another still uses. Every wait is bounded.
VEXTOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXTOR_BUILD=${VEXTOR_BUILD:-$VEXTOR_ROOT/build}
# 32-bit unless the caller picks the 64-bit toolchain and a win64 prefix.
VEXTOR_TOOLCHAIN=${VEXTOR_TOOLCHAIN:-$VEXTOR_ROOT/cmake/mingw-i686.cmake}
export WINEPREFIX=$VEXTOR_BUILD/wineprefix
export WINEDEBUG=-all
export WINEARCH=${VEXTOR_WINEARCH:-win32}
# No Mono or Gecko installers at the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
vextor_name=${vextor_name:-${0##*/}}
vextor_session=$VEXTOR_BUILD/wine-session
vextor_lock_fd=""
vextor_lock_file=""
vextor_test_lock_fd=""
vextor_me=""
# The caller's standard error, for the line of an interruption that comes while a step's own
# output goes to a log.
exec {vextor_stderr}>&2
vextor_child=""
vextor_temp_files=()
# A run started by another run of ours, which reports an interruption itself; what this run
# starts reports its own again.
vextor_quiet_interrupt=${VEXTOR_QUIET_INTERRUPT:-}
unset VEXTOR_QUIET_INTERRUPT

# Takes the lock file $1, waiting at most $2 seconds for the run that holds it.
vextor_lock() {
  exec {vextor_lock_fd}>>"$1"
  if ! flock -w "$2" "$vextor_lock_fd"; then
    exec {vextor_lock_fd}>&-
    vextor_lock_fd=""
    echo "$vextor_name: another run has held $1 for $2 s; giving up" >&2
    return 1
  fi
  vextor_lock_file=$1
}
vextor_unlock() {
  [ -z "$vextor_lock_fd" ] || exec {vextor_lock_fd}>&-
  vextor_lock_fd=""
  vextor_lock_file=""
}

# The pids of the descendants of process $1, from /proc (minimal systems have no procps).
vextor_descendants() {
  local root=$1 stat line rest pid
  local -A children=()
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    pid=${line%% *}
    rest=${line##*) }
    rest=${rest#* }
    children[${rest%% *}]+=" $pid"
  done
  local queue=("$root") next
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    for pid in ${children[$next]:-}; do
      echo "$pid"
      queue+=("$pid")
    done
  done
}

# Ends process $1 and its descendants: TERM, and KILL for what is left after 5 s.
vextor_end_tree() {
  local pids i
  pids="$1 $(vextor_descendants "$1")"
  kill -TERM $pids 2>/dev/null || true
  for i in $(seq 50); do
    kill -0 $pids 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL $pids 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Runs "$@" as this run's child, with the run's standard input, so that INT and TERM reach it
# through vextor_interrupt without waiting for it to end.
vextor_run() {
  "$@" <&0 &
  vextor_child=$!
  local status=0
  wait "$vextor_child" || status=$?
  vextor_child=""
  return $status
}

# True while process $1 runs (a child that has ended but is not yet waited for does not).
vextor_running() {
  local line
  read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  set -- ${line##*) }
  [ "$1" != Z ]
}

# Runs "$@" (in place of this shell) without descriptor $1.
vextor_without_fd() {
  [ -z "$1" ] || eval "exec $1>&-"
  shift
  exec "$@"
}

# One line, the shells' status, and an end to the child. A Ctrl-C reaches the child too
# (vextor-scan stops and says so itself, exiting 130): it gets 2 s to do that first.
vextor_interrupt() {
  trap '' INT TERM
  local reported=no i status
  if [ -n "$vextor_child" ]; then
    if [ "$2" = INT ]; then
      for i in $(seq 20); do
        vextor_running "$vextor_child" || break
        sleep 0.1
      done
      if ! vextor_running "$vextor_child"; then
        wait "$vextor_child" && status=0 || status=$?
        [ "$status" != 130 ] || reported=yes
      fi
    fi
    vextor_end_tree "$vextor_child"
  fi
  [ $reported = yes ] || [ -n "$vextor_quiet_interrupt" ] ||
    echo "$vextor_name: interrupted by SIG$2" >&"$vextor_stderr"
  exit "$1"
}

vextor_exit() {
  vextor_stop_wine
  [ ${#vextor_temp_files[@]} -eq 0 ] || rm -f "${vextor_temp_files[@]}"
}
trap vextor_exit EXIT
trap 'vextor_interrupt 130 INT' INT
trap 'vextor_interrupt 143 TERM' TERM

vextor_configure_and_build() {
  if [ ! -f "$VEXTOR_BUILD/CMakeCache.txt" ]; then
    vextor_run cmake -S "$VEXTOR_ROOT" -B "$VEXTOR_BUILD" --preset "$(basename "$VEXTOR_TOOLCHAIN" .cmake)" || return
  fi
  vextor_run cmake --build "$VEXTOR_BUILD" --parallel "$(nproc)"
}

# Installs what is missing, configures once and builds, one run at a time per build folder;
# with "quiet", the build's output is shown only when it fails, otherwise it goes to stderr.
vextor_build() {
  vextor_run "$VEXTOR_ROOT/scripts/setup"
  mkdir -p "$VEXTOR_BUILD"
  vextor_lock "$VEXTOR_BUILD/build.lock" 1800 || exit 1
  local status=0
  if [ "${1:-}" = quiet ]; then
    vextor_configure_and_build >"$VEXTOR_BUILD/build.log" 2>&1 || status=1
    [ $status = 0 ] || cat "$VEXTOR_BUILD/build.log" >&2
  else
    vextor_configure_and_build >&2 || status=1
  fi
  vextor_unlock
  if [ $status != 0 ]; then
    echo "$vextor_name: the build failed" >&2
    exit 1
  fi
}

# True when the run named $1 ("pid.start time") is still there.
vextor_alive() {
  local pid=${1%%.*} start=${1#*.} line
  read -r line 2>/dev/null <"/proc/$pid/stat" || return 1
  set -- ${line##*) }
  [ "${20:-}" = "$start" ]
}

vextor_self() {
  local line
  read -r line <"/proc/$$/stat"
  set -- ${line##*) }
  echo "$$.${20}"
}

# What the session's daemons must not inherit: the locks, and any caller's pipe.
vextor_close_private_fds() {
  local fd
  for fd in "$vextor_stderr" "$vextor_lock_fd" "$vextor_test_lock_fd"; do
    [ -z "$fd" ] || eval "exec $fd>&-"
  done
}
vextor_detached() {
  (
    vextor_close_private_fds
    exec setsid "$@" </dev/null >/dev/null 2>&1
  )
}

vextor_end_session() {
  vextor_detached timeout 30 wineserver -k || true
  local pid=""
  read -r pid 2>/dev/null <"$vextor_session/xvfb.pid" || true
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -f "$vextor_session/xvfb.pid" "$vextor_session/display"
}

vextor_begin_session() {
  local display_file=$vextor_session/display.new i
  rm -f "$display_file"
  (
    vextor_close_private_fds
    exec setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 </dev/null >/dev/null 2>&1
  ) 3>"$display_file" &
  echo $! >"$vextor_session/xvfb.pid"
  for i in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "$vextor_name: Xvfb did not start within 10 s" >&2
    vextor_end_session
    return 1
  fi
  mv "$display_file" "$vextor_session/display"
  export DISPLAY=":$(cat "$vextor_session/display")"
  vextor_detached wineserver -p
  [ -f "$WINEPREFIX/system.reg" ] || echo "$vextor_name: creating the Wine prefix $WINEPREFIX" >&2
  # The first program of a server starts Wine's own services, which outlive it: started here,
  # detached, they hold neither the lock nor a caller's pipe. As the run's child, so that an
  # interruption need not wait for the prefix to be made.
  if ! vextor_run vextor_detached timeout 300 wine wineboot; then
    echo "$vextor_name: the Wine prefix $WINEPREFIX could not be started" >&2
    vextor_end_session
    return 1
  fi
}

# Joins the build folder's session, starting it when no live run holds it.
vextor_start_wine() {
  mkdir -p "$vextor_session/users" "$WINEPREFIX"
  vextor_lock "$vextor_session/lock" 300 || exit 1
  local user others=0
  for user in "$vextor_session"/users/*; do
    [ -e "$user" ] || continue
    if vextor_alive "${user##*/}"; then others=1; else rm -f "$user"; fi
  done
  # Registered first, so that a start cut short is cleaned up on the way out like any other.
  vextor_me=$vextor_session/users/$(vextor_self)
  : >"$vextor_me"
  if [ $others = 0 ]; then
    vextor_end_session  # whatever a run that was killed outright left behind
    vextor_begin_session || { vextor_unlock; exit 1; }
  fi
  vextor_unlock
  export DISPLAY=":$(cat "$vextor_session/display")"
}

# One scripts/test at a time per build folder: some tests own what a session has once (the
# desktop's trace window) or the build folder has once (the install check's folder). A second
# run waits, at most 30 minutes; classification runs never take this lock.
vextor_take_test_lock() {
  exec {vextor_test_lock_fd}>>"$VEXTOR_BUILD/test.lock"
  flock -n "$vextor_test_lock_fd" && return 0
  echo "$vextor_name: waiting for the other test run on $VEXTOR_BUILD" >&2
  vextor_run flock -w 1800 "$vextor_test_lock_fd" && return 0
  echo "$vextor_name: the other test run on $VEXTOR_BUILD has not ended in 30 minutes" >&2
  exit 1
}

# Leaves the session; the last run to leave stops it.
vextor_stop_wine() {
  [ -n "$vextor_me" ] || return 0
  # Held already when the run is interrupted while it starts the session.
  if [ "$vextor_lock_file" = "$vextor_session/lock" ] || vextor_lock "$vextor_session/lock" 60; then
    rm -f "$vextor_me"
    local user others=0
    for user in "$vextor_session"/users/*; do
      [ -e "$user" ] || continue
      if vextor_alive "${user##*/}"; then others=1; else rm -f "$user"; fi
    done
    [ $others = 1 ] || vextor_end_session
    vextor_unlock
  else
    rm -f "$vextor_me"  # the next run to start finds the session without users and renews it
  fi
  vextor_me=""
}
