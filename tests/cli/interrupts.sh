#!/usr/bin/env bash
# TERM stops scripts/classify promptly, with one line and the shells' status, and leaves none
# of its processes behind. (A background job starts with INT ignored, which no script can
# undo: Ctrl-C is tested in a terminal, in progress_in_terminal.sh.)
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir -p files tmp
for i in $(seq 300); do printf 'text %d' "$i" >"files/$i.txt"; done

# The run's own vextor-scan: the Wine process whose environment names this scratch folder.
scan_processes() {
  local environ pid
  for environ in $(grep -lsF "$work" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q "vextor-scan.exe" && echo "$pid"
  done
  return 0
}
for _ in $(seq 40); do printf 'files/%d.txt\n' $(seq 300); done >list

# The list comes on standard input and stays open until the file "release" exists, so that the
# run cannot end before the signal, on a quiet machine as on a loaded one: a list on a pipe is
# read whole, by a vextor-scan, before any file is classified. The feeder stops too when the
# scratch folder is gone, and the test ends the run and the feeder however it ends.
run=""
end_all() {
  touch "$work/release" 2>/dev/null || true
  [ -z "$run" ] || kill -TERM "$run" 2>/dev/null || true
  rm -rf "$work"
}
trap end_all EXIT
# shellcheck disable=SC2043  # a list of one: INT is tested in a terminal
for signal in TERM:143; do
  name=${signal%%:*}
  rm -f release
  ( cd "$work" && TMPDIR=$work/tmp exec "$classify" -j 1 -f - < <(cat list; while [ -d "$work" ] && [ ! -e "$work/release" ]; do sleep 0.1; done) ) \
    >out 2>err &
  run=$!
  before=""
  for i in $(seq 600); do  # until the vextor-scan that reads the list runs
    before=$(scan_processes)
    [ -n "$before" ] && break
    sleep 0.1
  done
  kill "-$name" "$run"
  start=$(date +%s%N)
  wait "$run" && status=0 || status=$?
  run=""
  took=$((($(date +%s%N) - start) / 1000000))
  touch release
  expect_eq "SIG$name: status" "$status" "${signal#*:}"
  expect_eq "SIG$name: one line on stderr" "$(cat err)" "classify: interrupted by SIG$name"
  expect_true "SIG$name: stopped within 5 s (took $took ms)" [ "$took" -lt 5000 ]
  records=$(line_count "$(cat out)")
  expect_true "SIG$name: stopped before the end ($records records)" [ "$records" -lt 12000 ]
  expect_true "SIG$name: its vextor-scan was found while it ran" [ -n "$before" ]
  expect_eq "SIG$name: its vextor-scan has gone" "$(scan_processes)" ""
  expect_eq "SIG$name: and the copy of the list with it" "$(ls -A tmp)" ""
done
finish
