# shellcheck shell=bash
# Sourced by the scripts that run Wine: the Wine sessions of a build folder, each a prefix and a
# persistent wineserver that all runs on it share, as the programs of one Windows session do:
# the component's named locks and share modes, which keep two classifications of one package
# apart, hold only within one wineserver. Session 0 is the home session, with an Xvfb display
# for the tests; scripts/classify spreads large runs over sessions 1 and up too, whose prefixes
# are hard-linked copies of the home prefix. The first run to arrive starts a session; it
# stops some seconds after the last one leaves (VEXTOR_SESSION_LINGER, 30), so that a next run
# finds it warm and no run ever stops what another still uses. Every wait is bounded.
# shellcheck source=process.sh
source "$(dirname "${BASH_SOURCE[0]}")/process.sh"
export WINEDEBUG=-all
# Wine finds a prefix's server through a folder under TMPDIR, so every Wine process of ours gets
# the same one, whatever the caller's: a run under another TMPDIR would otherwise start a second
# server on the prefix, and the component's locks hold within one server only. The caller's own
# TMPDIR stays for the scripts' own files.
vextor_tmp=${vextor_tmp:-${TMPDIR:-/tmp}}
export TMPDIR=/tmp
export WINEARCH=${VEXTOR_WINEARCH:-win32}
# No Mono or Gecko installers at the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
vextor_linger=${VEXTOR_SESSION_LINGER:-30}
vextor_me=""
vextor_test_lock_fd=""

# The number of sessions a build folder's runs spread over: one per processor, as each session
# serves one stream of file calls at a time, at most 16, as each costs some 40 MB.
vextor_session_count() {
  local count=${VEXTOR_SESSIONS:-$(nproc)}
  echo $((count > 16 ? 16 : count < 1 ? 1 : count))
}

# Selects session $1 for what follows: its state folder and its prefix.
vextor_use_session() {
  vextor_session_index=$1
  if [ "$1" = 0 ]; then
    vextor_session=$VEXTOR_BUILD/wine-session
    export WINEPREFIX=$VEXTOR_BUILD/wineprefix
  else
    vextor_session=$VEXTOR_BUILD/wine-session-$1
    export WINEPREFIX=$vextor_session/wineprefix
  fi
}
vextor_use_session "${VEXTOR_SESSION:-0}"

# The session's daemons, each named by "pid.start time" in a file of the state folder.
vextor_daemon_alive() {
  local name=""
  read -r name 2>/dev/null <"$vextor_session/$1.pid" || return 1
  vextor_alive "$name"
}
vextor_session_alive() {
  vextor_daemon_alive server || return 1
  [ "$vextor_session_index" != 0 ] || { vextor_daemon_alive xvfb && [ -s "$vextor_session/display" ]; }
}

vextor_end_session() {
  vextor_detached timeout 30 wineserver -k || true
  local daemon name
  for daemon in server xvfb; do
    name=""
    read -r name 2>/dev/null <"$vextor_session/$daemon.pid" || true
    [ -z "$name" ] || ! vextor_alive "$name" || kill "${name%%.*}" 2>/dev/null || true
    rm -f "$vextor_session/$daemon.pid"
  done
  rm -f "$vextor_session/display"
  # Wine's services (services.exe, winedevice.exe, rpcss, explorer and the like) stay when their
  # server dies outright, and a server that `wineserver -k` cannot reach (one that Wine started
  # itself under another TMPDIR) stays with its own: whatever Wine process still has this
  # prefix is ended here.
  # A walk that such a process had begun leaves its listing, which nothing else would remove.
  local pids=() listings=()
  mapfile -t pids < <(vextor_prefix_processes)
  [ ${#pids[@]} -gt 0 ] || return 0
  mapfile -d '' -t listings < <(vextor_open_listings "${pids[@]}")
  vextor_end_pids "${pids[@]}"
  [ ${#listings[@]} -eq 0 ] || rm -f -- "${listings[@]}"
}

# The package listings that the processes $@ have open for writing, each ended by a NUL: a
# "<package>.log" beside its package, which the component opens only when it has created it.
# The standard streams are left out, whatever their names.
vextor_open_listings() {
  local pid entry fd path key value mode
  for pid in "$@"; do
    while IFS= read -r -d '' entry; do
      fd=${entry%%/*}
      path=/${entry#*/}
      [ "$fd" -gt 2 ] && [ -f "${path%.log}" ] || continue
      [ ! "$path" -ef "/proc/$pid/fd/0" ] && [ ! "$path" -ef "/proc/$pid/fd/1" ] &&
        [ ! "$path" -ef "/proc/$pid/fd/2" ] || continue
      mode=0
      while read -r key value; do
        [ "$key" != flags: ] || mode=$((8#$value & 3))
      done 2>/dev/null <"/proc/$pid/fdinfo/$fd"
      [ "$mode" = 0 ] || printf '%s\0' "$path"
    done < <(find "/proc/$pid/fd" -mindepth 1 -lname '/*.log' -printf '%f%l\0' 2>/dev/null)
  done
}

# The Wine processes (loaders, programs and servers, by their executable) whose environment
# names this session's prefix: the scripts that only export it are left alone.
vextor_prefix_processes() {
  local environ pid exe
  for environ in $(grep -lsxzF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    case ${exe##*/} in wine*) echo "$pid" ;; esac
  done
}

# Starts "$@" detached, in the background, and names it in the state folder as $1 below.
vextor_start_daemon() {
  local daemon=$1
  shift
  (
    vextor_close_private_fds
    exec setsid "$@" </dev/null >/dev/null 2>&1
  ) &
  vextor_self $! >"$vextor_session/$daemon.pid"
  # A daemon is watched by its pid file, not as this shell's job, which the shell would report
  # ("Killed") on its standard error when the daemon is killed.
  disown $!
}

vextor_begin_display() {
  local display_file=$vextor_session/display.new _
  rm -f "$display_file"
  (
    vextor_close_private_fds
    exec setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 </dev/null >/dev/null 2>&1
  ) 3>"$display_file" &
  vextor_self $! >"$vextor_session/xvfb.pid"
  disown $!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "$vextor_name: Xvfb did not start within 10 s" >&2
    return 1
  fi
  mv "$display_file" "$vextor_session/display"
}

# A session's own prefix, made from the home prefix in a moment: hard links for what Wine only
# reads, copies of the registry and of the update stamp, which a wineserver writes.
vextor_copy_home_prefix() {
  local home=$VEXTOR_BUILD/wineprefix part=$WINEPREFIX.part file
  [ -f "$home/system.reg" ] && [ ! -f "$WINEPREFIX/system.reg" ] || return 0
  rm -rf "$part" "$WINEPREFIX"
  # Files that runs in the home session make and delete meanwhile (tests' temporary folders)
  # may vanish while they are linked: the copy is whole when its registry is, and the users'
  # temporary folders start empty.
  cp -al "$home" "$part" 2>/dev/null
  [ -f "$part/system.reg" ] || return
  rm -rf "$part"/drive_c/users/*/Temp/*
  for file in "$home"/*.reg "$home/.update-timestamp"; do
    [ ! -f "$file" ] || cp --remove-destination "$file" "$part/${file##*/}" || return
  done
  mv "$part" "$WINEPREFIX"
}

# The server's socket, where Wine looks for it: Debian's Wine makes the server's folder with
# mkdtemp under TMPDIR and names it in the prefix's "wineserver" file; upstream Wine uses
# /tmp/.wine-UID. Either way the folder below is named after the prefix's device and inode.
vextor_server_socket() {
  local device inode folder="" base
  read -r device inode < <(stat -L -c '%d %i' "$WINEPREFIX")
  read -r folder 2>/dev/null <"$WINEPREFIX/wineserver" || [ -n "$folder" ] || true
  if [ -n "$folder" ]; then
    base=$TMPDIR/$folder
  else
    base=/tmp/.wine-$(id -u)
  fi
  printf '%s/server-%x-%x/socket' "$base" "$device" "$inode"
}

# A persistent wineserver in the foreground of a detached process, so that its pid is known.
# Its socket appears within some tenths of a second; the bound is for a server that fails.
vextor_start_server() {
  vextor_start_daemon server wineserver -f -p
  local _
  for _ in $(seq 100); do
    [ -S "$(vextor_server_socket)" ] && return 0
    sleep 0.1
  done
}

vextor_begin_session() {
  if [ "$vextor_session_index" = 0 ]; then
    vextor_begin_display || { vextor_end_session; return 1; }
    DISPLAY=":$(cat "$vextor_session/display")"
    export DISPLAY
  else
    unset DISPLAY  # classification needs no display
    vextor_copy_home_prefix || { echo "$vextor_name: cannot copy the Wine prefix to $WINEPREFIX" >&2; return 1; }
  fi
  mkdir -p "$WINEPREFIX"
  vextor_start_server
  local new_prefix=no
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "$vextor_name: creating the Wine prefix $WINEPREFIX" >&2
    new_prefix=yes
  fi
  vextor_wineboot || return
  # A new prefix's registry reaches its files when the server saves it, some 30 s later or as
  # it ends; the sessions that copy the prefix need them now.
  if [ $new_prefix = yes ] && [ ! -f "$WINEPREFIX/system.reg" ]; then
    vextor_detached timeout 30 wineserver -k || true
    local name _
    read -r name <"$vextor_session/server.pid"
    for _ in $(seq 100); do
      vextor_alive "$name" || break
      sleep 0.1
    done
    vextor_start_server
    vextor_wineboot
  fi
}

# The first program of a server starts Wine's own services, which outlive it: started here,
# detached, they hold neither the lock nor a caller's pipe. As the run's child, so that an
# interruption need not wait for the prefix to be made.
vextor_wineboot() {
  vextor_run vextor_detached timeout 300 wine wineboot && return 0
  echo "$vextor_name: the Wine prefix $WINEPREFIX could not be started" >&2
  vextor_end_session
  return 1
}

# Forgets the users that have gone; true when one is left.
vextor_session_in_use() {
  local user others=1
  for user in "$vextor_session"/users/*; do
    [ -e "$user" ] || continue
    if vextor_alive "${user##*/}"; then others=0; else rm -f "$user"; fi
  done
  return $others
}

# Joins the selected session, starting it unless it runs.
vextor_start_wine() {
  mkdir -p "$vextor_session/users"
  vextor_lock "$vextor_session/lock" 300 || exit 1
  # Registered first, so that a start cut short is cleaned up on the way out like any other.
  vextor_me=$vextor_session/users/$(vextor_self)
  : >"$vextor_me"
  vextor_exit_steps+=(vextor_stop_wine)
  rm -f "$vextor_session/idle"
  if ! vextor_session_alive; then
    vextor_end_session  # whatever a run that was killed outright left behind
    vextor_begin_session || { vextor_unlock; exit 1; }
    if ! vextor_session_alive; then
      vextor_end_session
      vextor_unlock
      echo "$vextor_name: the Wine server of session $vextor_session_index died while the session started" >&2
      exit "$vextor_exit_lost"
    fi
  fi
  vextor_unlock
  if [ "$vextor_session_index" = 0 ]; then
    DISPLAY=":$(cat "$vextor_session/display")"
    export DISPLAY
  else
    unset DISPLAY
  fi
}

# Leaves the session; when the last run leaves, a detached closer stops it once it has been
# idle for the lingering time.
vextor_stop_wine() {
  [ -n "$vextor_me" ] || return 0
  # Held already when the run is interrupted while it starts the session.
  if [ "$vextor_lock_file" = "$vextor_session/lock" ] || vextor_lock "$vextor_session/lock" 60; then
    rm -f "$vextor_me"
    if ! vextor_session_in_use; then
      local token
      token=$(vextor_self)
      echo "$token" >"$vextor_session/idle"
      VEXTOR_BUILD=$VEXTOR_BUILD VEXTOR_SESSION=$vextor_session_index \
        vextor_detached_background "$VEXTOR_ROOT/scripts/lib/close-session" "$token" "$vextor_linger"
    fi
    vextor_unlock
  else
    rm -f "$vextor_me"  # the next run to start finds the session without users and renews it
  fi
  vextor_me=""
}

# One scripts/test at a time per build folder: some tests own what a session has once (the
# desktop's trace window) or the build folder has once (the install check's folder). A second
# run waits, at most 30 minutes; classification runs never take this lock.
vextor_take_test_lock() {
  exec {vextor_test_lock_fd}>>"$VEXTOR_BUILD/test.lock"
  vextor_private_fds+=("$vextor_test_lock_fd")
  flock -n "$vextor_test_lock_fd" && return 0
  echo "$vextor_name: waiting for the other test run on $VEXTOR_BUILD" >&2
  vextor_run flock -w 1800 "$vextor_test_lock_fd" && return 0
  echo "$vextor_name: the other test run on $VEXTOR_BUILD has not ended in 30 minutes" >&2
  exit 1
}

# The status of a run whose vextor-scan, or the Wine server under it, was killed before the
# scan was done.
vextor_exit_lost=5

# Runs vextor-scan ("$@") as vextor_run does, and watches the session's server meanwhile: when
# it dies, its programs wait on its pipe for good, so the run ends them and what else is left of
# the session, with the listings their walks had begun, and says so. A vextor-scan killed by a
# signal gets a line too, in place of the shell's own report.
vextor_run_scan() {
  VEXTOR_SCAN_TAG=$vextor_scan_tag "$@" <&0 &
  vextor_child=$!
  local status=0 lost=no
  # The shell reports a killed child where it notices the end: here, or in the wait below.
  while vextor_running "$vextor_child"; do
    vextor_daemon_alive server || { lost=yes; break; }
    sleep 0.2
  done 2>/dev/null
  if [ $lost = yes ]; then
    vextor_end_lost_session
    echo "$vextor_name: the Wine server of session $vextor_session_index died during the scan; the session's programs were ended" >&2
    return "$vextor_exit_lost"
  fi
  wait "$vextor_child" 2>/dev/null || status=$?
  vextor_child=""
  case $status in
    130) ;;  # vextor-scan's own end after Ctrl-C, which it reports itself
    1[3-9][0-9] | 2[0-5][0-9])
      echo "$vextor_name: vextor-scan was killed by SIG$(kill -l "$status") before it was done" >&2
      status=$vextor_exit_lost
      ;;
  esac
  return "$status"
}

# After the server's death: under the session's lock, unless a run has started the session
# anew meanwhile, the session is ended with its programs; then this run's own child.
vextor_end_lost_session() {
  local listings=()
  mapfile -d '' -t listings < <(vextor_open_listings "$vextor_child")
  # Without the shell's report of the child that this ends.
  if vextor_lock "$vextor_session/lock" 60; then
    vextor_daemon_alive server || vextor_end_session 2>/dev/null
    vextor_unlock
  fi
  vextor_end_tree "$vextor_child" 2>/dev/null
  vextor_child=""
  [ ${#listings[@]} -eq 0 ] || rm -f -- "${listings[@]}"
}

# vextor-scan's copies of standard input, which it removes itself when it ends as it should,
# carry the tag of the run that started it (VEXTOR_SCAN_TAG): whatever copy of this run's is
# left when it ends, however it ends, is removed here.
vextor_scan_tag=$(vextor_self)
vextor_remove_stdin_copies() {
  [ -d "$WINEPREFIX/drive_c/users" ] || return 0
  find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type f \( -name "vextor-scan-stdin-$vextor_scan_tag-*" \
    -o -name "vextor-scan-input-$vextor_scan_tag-*" \) -delete 2>/dev/null || true
}
vextor_exit_steps+=(vextor_remove_stdin_copies)
