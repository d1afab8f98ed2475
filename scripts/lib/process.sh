# shellcheck shell=bash disable=SC2034  # the variables here are read by the scripts that source it
# Sourced by the scripts: the checkout, the build folder, and the plumbing every run shares: a
# child that an interruption reaches at once, an end to a process tree, locks with bounded
# waits, and what detached daemons must not inherit.
[ -z "${VEXTOR_ROOT:-}" ] || [ -z "${vextor_stderr:-}" ] || return 0  # sourced already
VEXTOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
VEXTOR_BUILD=${VEXTOR_BUILD:-$VEXTOR_ROOT/build}
vextor_name=${vextor_name:-${0##*/}}
vextor_lock_fd=""
vextor_lock_file=""
# The caller's standard error, for the line of an interruption that comes while a step's own
# output goes to a log.
exec {vextor_stderr}>&2
vextor_child=""
vextor_temp_files=()
# Run by the EXIT trap before the temporary files go, such as leaving a Wine session.
vextor_exit_steps=()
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

# Ends the processes $@ and their descendants: TERM (and CONT, for a stopped one to get it),
# and KILL for what is left once all of $@ have ended, or after 10 s; 5 s in a run that
# another of ours started (VEXTOR_QUIET_INTERRUPT), which so ends its own children in time to
# leave its Wine session before its starter's bound, and is not killed while it does. A package's
# listing that a walk among them had begun, which that walk cut short cannot remove, goes with
# them (where lib/session.sh, which knows listings, is sourced).
vextor_end_tree() {
  local pids=() root listings=()
  for root in "$@"; do
    pids+=("$root")
    mapfile -t -O "${#pids[@]}" pids < <(vextor_descendants "$root")
  done
  ! declare -F vextor_open_listings >/dev/null ||
    mapfile -d '' -t listings < <(vextor_open_listings "${pids[@]}")
  kill -TERM "${pids[@]}" 2>/dev/null || true
  kill -CONT "${pids[@]}" 2>/dev/null || true
  local _ left bound=100
  [ -z "$vextor_quiet_interrupt" ] || bound=50
  for _ in $(seq $bound); do
    left=no
    for root in "$@"; do vextor_running "$root" && { left=yes; break; }; done
    [ $left = yes ] || break
    sleep 0.1
  done
  kill -KILL "${pids[@]}" 2>/dev/null || true
  for root in "$@"; do wait "$root" 2>/dev/null || true; done
  [ ${#listings[@]} -eq 0 ] || rm -f -- "${listings[@]}"
}

# Ends the processes $@: TERM, and KILL for those still running after 5 s.
vextor_end_pids() {
  kill -TERM "$@" 2>/dev/null || true
  local _ pid left
  for _ in $(seq 50); do
    left=no
    for pid in "$@"; do vextor_running "$pid" && { left=yes; break; }; done
    [ $left = yes ] || return 0
    sleep 0.1
  done
  kill -KILL "$@" 2>/dev/null || true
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
  line=${line##*) }
  [ "${line%% *}" != Z ]
}

# Runs "$@" (in place of this shell) without descriptor $1.
vextor_without_fd() {
  [ -z "$1" ] || eval "exec $1>&-"
  shift
  exec "$@"
}

# One line, the shells' status, and an end to the children. A Ctrl-C reaches a child too
# (vextor-scan stops and says so itself, exiting 130): it gets 2 s to do that first.
vextor_interrupt() {
  trap '' INT TERM
  local reported=no status _ children
  read -ra children <<<"$vextor_child"
  if [ ${#children[@]} -gt 0 ]; then
    if [ "$2" = INT ] && [ ${#children[@]} = 1 ]; then
      for _ in $(seq 20); do
        vextor_running "${children[0]}" || break
        sleep 0.1
      done
      if ! vextor_running "${children[0]}"; then
        wait "${children[0]}" && status=0 || status=$?
        [ "$status" != 130 ] || reported=yes
      fi
    fi
    vextor_end_tree "${children[@]}"
  fi
  if [ $reported = no ] && [ -z "$vextor_quiet_interrupt" ]; then
    # On a terminal, the line goes in place of a progress line (and of the "^C" that the
    # terminal echoed after it), not after them.
    [ ! -t "$vextor_stderr" ] || printf '\r\033[K' >&"$vextor_stderr"
    echo "$vextor_name: interrupted by SIG$2" >&"$vextor_stderr"
  fi
  exit "$1"
}

vextor_exit() {
  local step
  for step in "${vextor_exit_steps[@]}"; do "$step"; done
  [ ${#vextor_temp_files[@]} -eq 0 ] || rm -rf "${vextor_temp_files[@]}"
}
trap vextor_exit EXIT
trap 'vextor_interrupt 130 INT' INT
trap 'vextor_interrupt 143 TERM' TERM

# True when the run named $1 ("pid.start time") is still there.
vextor_alive() {
  local pid=${1%%.*} start=${1#*.} line
  read -r line 2>/dev/null <"/proc/$pid/stat" || return 1
  read -ra line <<<"${line##*) }"
  [ "${line[19]:-}" = "$start" ]
}

# This run's name for vextor_alive; $1 names another process.
vextor_self() {
  local pid=${1:-$$} line
  read -r line <"/proc/$pid/stat"
  read -ra line <<<"${line##*) }"
  echo "$pid.${line[19]}"
}

# What detached daemons must not inherit: the locks, and any caller's pipe.
vextor_private_fds=()
vextor_close_private_fds() {
  local fd
  for fd in "$vextor_stderr" "$vextor_lock_fd" "${vextor_private_fds[@]}"; do
    [ -z "$fd" ] || eval "exec $fd>&-"
  done
}
vextor_detached() {
  (
    vextor_close_private_fds
    exec setsid "$@" </dev/null >/dev/null 2>&1
  )
}
# The same, not waited for: what outlives this run.
vextor_detached_background() {
  (
    vextor_close_private_fds
    exec setsid "$@" </dev/null >/dev/null 2>&1
  ) &
}
