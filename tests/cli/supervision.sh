#!/usr/bin/env bash
# scripts/classify under faults of its Wine sessions, as a user meets them: a session's server
# killed in the middle of a package's walk ends the run with one line and status 5 (one
# session) or has it redone (a split run), within a bound, with no listing left; nothing of a
# session outlives its close, a kill of its server, or a run under another TMPDIR; a copy of
# standard input is gone after SIGTERM. The runs use a build folder of their own (this one's
# programs, a copy of its prefix), so that the servers killed here serve no other test.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
if [ "${VEXTOR_WINEARCH:-win32}" != win32 ]; then
  echo "ok: the scripts are the same for both widths: tested with the 32-bit build"
  exit 0
fi
cd "$work"
own=$work/build
make_own_build "$own"
export VEXTOR_BUILD=$own VEXTOR_SESSION_LINGER=0 VEXTOR_SESSIONS=3

make_big_package huge.bin
mkdir one tree tree/big
cp huge.bin one/huge.bin
cp huge.bin tree/big/huge.bin
for d in $(seq 12); do
  mkdir "tree/d$d"
  for f in imagemagick.png utf8-bom.txt libreoffice.docx; do cp "$fixtures/$f" "tree/d$d/$f"; done
done

# The processes of this build folder's sessions: every one whose environment names one of its
# prefixes.
session_processes() { session_processes_of "$own"; }
# Waits at most 60 s for the sessions to be gone, then names what is left.
left_after_close() {
  local _ left
  for _ in $(seq 600); do
    left=$(session_processes)
    [ -n "$left" ] || return 0
    sleep 0.1
  done
  for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-60; echo; done
}
# This build folder's vextor-scan (the only one here), once it runs.
scan_pid() {
  local pid
  for pid in $(session_processes); do
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q 'vextor-scan\.exe' && { echo "$pid"; return; }
  done
}
# The server of session $1 of this build folder.
server_pid() {
  local folder=$own/wine-session
  [ "$1" = 0 ] || folder=$own/wine-session-$1
  cut -d. -f1 "$folder/server.pid"
}
# Waits at most 120 s for the run $1; its status in `status`, or "hung" when it still ran.
wait_bounded() {
  local _ line state=gone
  for _ in $(seq 1200); do
    line=""
    read -r line 2>/dev/null <"/proc/$1/stat" || true
    state=${line##*) }
    state=${state%% *}
    [ -n "$state" ] && [ "$state" != Z ] || break
    sleep 0.1
  done
  if [ -n "$state" ] && [ "$state" != Z ]; then
    kill -TERM "$1"
    wait "$1" || true
    status=hung
  else
    wait "$1" && status=0 || status=$?
  fi
}

# Starts `classify $2...` in folder $1 and kills the server of its package's session in the
# middle of the walk: the walk is held (SIGSTOP) once the listing exists, so that it cannot end
# first, and goes on once the server is dead.
kill_server_mid_walk() {
  local folder=$1 _ pid session
  shift
  (cd "$folder" && VEXTOR_SESSION_LOG=$work/plan exec "$classify" "$@" >"$work/out" 2>"$work/err") &
  run=$!
  listing=$(find "$folder" -name huge.bin -printf '%p.log')
  pid=""
  for _ in $(seq 1200); do
    [ -e "$listing" ] && pid=$(scan_pid) && [ -n "$pid" ] && kill -STOP "$pid" && break
    sleep 0.05
  done
  session=$(grep -P '\thuge\.bin$|/huge\.bin$' "$work/plan" | cut -f1)
  expect_true "$name: the walk was met with its listing ($(stat -c %s "$listing" 2>/dev/null) bytes)" [ -n "$pid" ]
  kill -KILL "$(server_pid "$session")" || true
  [ -z "$pid" ] || kill -CONT "$pid"
}

name="one session"
kill_server_mid_walk one huge.bin
wait_bounded "$run"
expect_eq "$name: the run fails with status 5" "$status" 5
expect_true "... and says so in one line" \
  grep -qxE 'classify: the Wine server of session [0-9]+ died during the scan; the session.s programs were ended' err
expect_eq "... only" "$(line_count "$(cat err)")" 1
expect_eq "... its listing is gone" "$(find one -name '*.log')" ""
expect_eq "... and nothing of its sessions is left" "$(left_after_close)" ""
expect_eq "a next run answers as ever" "$("$classify" one)" "40	FT_DOCX	one/huge.bin"

# vextor-scan itself killed outright: the script's status and line, not the shell's.
(cd one && exec "$classify" huge.bin >"$work/out" 2>"$work/err") &
run=$!
pid=""
for _ in $(seq 1200); do
  [ -e one/huge.bin.log ] && pid=$(scan_pid) && [ -n "$pid" ] && break
  sleep 0.05
done
expect_true "vextor-scan killed: it was met in its walk" [ -n "$pid" ]
[ -z "$pid" ] || kill -KILL "$pid"
wait_bounded "$run"
expect_eq "vextor-scan killed: status 5" "$status" 5
expect_eq "... and one line" "$(cat err)" "classify: vextor-scan was killed by SIGKILL before it was done"
expect_eq "... and nothing of its sessions is left" "$(left_after_close)" ""

VEXTOR_SESSIONS=1 "$classify" tree >reference.out
name="a split run"
kill_server_mid_walk tree .
wait_bounded "$run"
expect_true "$name: it was split" grep -q '^split ' plan
expect_eq "$name: the run is redone, with status 0" "$status" 0
expect_true "... and says so in one line" \
  grep -qxE 'classify: the Wine server of session [0-9]+ died during the scan; .*; classifying again in one session' err
expect_eq "... only" "$(line_count "$(cat err)")" 1
expect_eq "... every record, as one session gives them" "$(sed 's#\t\./#\ttree/#' out)" "$(cat reference.out)"
expect_eq "... no listing is left" "$(find tree -name '*.log')" ""
expect_eq "... and nothing of its sessions" "$(left_after_close)" ""

"$classify" tree >/dev/null
expect_eq "a normal close leaves nothing" "$(left_after_close)" ""
mkdir other-tmp
TMPDIR=$work/other-tmp "$classify" tree >/dev/null
expect_eq "a run under another TMPDIR leaves nothing" "$(left_after_close)" ""

# The copy that the component classifies: held in the middle of its walk, as a scan that does
# not stop at once is, when SIGTERM comes.
temp=$(find "$own/wineprefix/drive_c/users" -mindepth 2 -maxdepth 2 -name Temp | head -1)
copies() { find "$temp" -maxdepth 1 -name 'vextor-scan-input-*' ! -name '*.log'; }
"$classify" - <huge.bin >stdin.out 2>stdin.err &
run=$!
pid=""
for _ in $(seq 1200); do
  [ -n "$(copies)" ] && pid=$(scan_pid) && [ -n "$pid" ] && kill -STOP "$pid" && break
  sleep 0.05
done
expect_true "standard input: its copy was met ($(copies))" [ -n "$pid" ]
kill -TERM "$run"
wait_bounded "$run"
expect_eq "... SIGTERM ends the run with 143" "$status" 143
expect_eq "... and the copy is gone" "$(copies)" ""
expect_eq "... and nothing of its sessions is left" "$(left_after_close)" ""
finish
