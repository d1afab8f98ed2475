#!/usr/bin/env bash
# Three first runs at once on a new build folder: the one that builds and the two that wait for
# its build each say so in one line before the wait; runs after them say nothing at all.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
if [ "${VEXTOR_WINEARCH:-win32}" != win32 ]; then
  echo "ok: the scripts are the same for both widths: tested with the 32-bit build"
  exit 0
fi
cd "$work"
export VEXTOR_BUILD=$work/build VEXTOR_SESSION_LINGER=0
unset VEXTOR_TOOLCHAIN
pids=()
for run in 1 2 3; do
  "$classify" "$fixtures/utf8-bom.txt" >"$run.out" 2>"$run.err" &
  pids+=($!)
done
message='^classify: building vextor \(first run\)$'
for run in 1 2 3; do
  wait "${pids[run - 1]}" && status=0 || status=$?
  expect_eq "run $run exits 0" "$status" 0
  expect_eq "run $run has its record" "$(cat "$run.out")" "9	FT_TEXT_UTF8	$fixtures/utf8-bom.txt"
  expect_eq "run $run says once that it builds or waits" "$(grep -cE "$message" "$run.err")" 1
  # Besides that line, only the start of the new Wine prefix may be said, by one run.
  expect_eq "... and nothing else" "$(grep -vE "$message|creating the Wine prefix" "$run.err")" ""
done
# Runs over the samples walk their packages, whose listings come and go beside them and so
# move their folder's time: neither run, nor the one after it, builds again or says anything.
for run in 4 5; do
  "$classify" >"$run.out" 2>"$run.err" && status=0 || status=$?
  expect_eq "run $run over the samples exits 0" "$status" 0
  expect_eq "run $run over the samples says nothing" "$(cat "$run.err")" ""
done
expect_eq "... and both give the samples' records" "$(cat 5.out)" "$(cat 4.out)"
expect_eq "... one a sample" "$(line_count "$(cat 5.out)")" "$(grep -c . "$root/scripts/samples.list")"

# A session's start in the new build folder finds its server's socket where Wine keeps it, so it
# never waits out its bound of 10 s: 5 s is the bound of that fault, not a timing.
read -r socket took < <(
  export VEXTOR_SESSION=1
  # shellcheck source=../../scripts/lib/session.sh
  source "$root/scripts/lib/session.sh"
  start=$(date +%s%N)
  vextor_start_wine
  echo "$([ -S "$(vextor_server_socket)" ] && echo yes || echo no) $((($(date +%s%N) - start) / 1000000))"
)
expect_eq "a session's start finds its server's socket" "$socket" yes
expect_true "... and takes under 5 s ($took ms)" [ "$took" -lt 5000 ]
for _ in $(seq 600); do  # the sessions end at once without runs; then the folder can go
  compgen -G "$VEXTOR_BUILD/wine-session*/server.pid" >/dev/null || break
  sleep 0.1
done
finish
