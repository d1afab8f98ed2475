#!/usr/bin/env bash
# scripts/classify in a terminal, as a person sees it (tmux): a long scan shows a progress
# line on standard error that is gone at the end; Ctrl-C stops the run with one line and 130.
# With standard error not a terminal, no progress line is written at all. Each terminal is a
# tmux server of its own, so runs side by side never share one.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir files
for i in $(seq 500); do printf 'text %d' "$i" >"files/$i.txt"; done
for _ in 1 2 3 4; do printf 'files/%d.txt\n' $(seq 500); done >list  # 2000 paths
terminals=0
tmux_socket=""
end_terminal() { [ -z "$tmux_socket" ] || tmux -L "$tmux_socket" kill-server 2>/dev/null || true; }
# However the test ends: the terminal with what runs in it, and the feeder below.
trap 'touch "$work/release" 2>/dev/null || true; end_terminal; rm -rf "$work"' EXIT

# Runs the command line $1 in a new terminal of 120 columns; its status goes to the file status.
in_terminal() {
  rm -f status
  end_terminal
  terminals=$((terminals + 1))
  tmux_socket=vextor-test-$$-$terminals
  tmux -L "$tmux_socket" new-session -d -x 120 -y 30 \
    "cd '$work' && $1; echo \$? >status; sleep 600"
}
screen() { tmux -L "$tmux_socket" capture-pane -p | grep -v '^ *$' || true; }
wait_for_status() {
  local i
  for i in $(seq 600); do
    [ -s status ] && return 0
    sleep 0.1
  done
  return 1
}

# A list on a pipe is read whole before it is planned; one typed at the terminal is classified
# as it comes, so the list stays open as long as the test needs, on a quiet machine as on a
# loaded one. tmux pastes it; the console may echo what it reads, which is left aside.
in_terminal "stty -echo; '$classify' -j 1 -f - >out"
tmux -L "$tmux_socket" load-buffer -b list list
tmux -L "$tmux_socket" paste-buffer -b list
# Until the line has caught up with the whole list, which then waits for its end.
seen=""
for i in $(seq 600); do
  seen=$(screen | grep "files done" || true)
  grep -q "2000 of 2000" <<<"$seen" || [ -s status ] && break
  sleep 0.1
done
echo "seen: $seen"
expect_true "a progress line shows files done, files found and the rate" \
  grep -qE '^classify: 2000 of 2000 files done, [0-9]+ files/s *$' <<<"$seen"
expect_eq "... all records on standard output" "$(line_count "$(cat out)")" 2000
tmux -L "$tmux_socket" send-keys C-c
expect_true "Ctrl-C ends the run" wait_for_status
expect_eq "... with status 130" "$(cat status)" 130
# vextor-scan says it when the interruption reaches it; when it ends first, the script does.
last_screen=$(screen)
echo "screen: $last_screen"
expect_eq "... the progress line erased" "$(grep -c 'files done' <<<"$last_screen")" 0
expect_true "... and one line that says so" \
  grep -qxE '(\^C)?classify: interrupted by SIGINT' <<<"$(grep -v '^files/' <<<"$last_screen")"

# A run that ends by itself: one thread in one session walking 1,000 packages, each walk a few
# milliseconds at the least, so that the line shows well before the end on any machine.
mkdir packages
for i in $(seq 1000); do cp "$fixtures/libreoffice.docx" "packages/$i.docx"; done
in_terminal "VEXTOR_SESSIONS=1 '$classify' -j 1 packages >out"
seen=""
for i in $(seq 600); do
  [ -n "$seen" ] || seen=$(screen | grep "files done" || true)
  [ -s status ] && break
  sleep 0.1
done
echo "seen: $seen"
expect_true "a run that ends by itself shows the line meanwhile" \
  grep -qE '^classify: [0-9]+ of 1000 files done, [0-9]+ files/s *$' <<<"$seen"
expect_true "... ends" wait_for_status
expect_eq "... with status 0" "$(cat status)" 0
expect_eq "... and the progress line erased: the terminal is empty" "$(screen)" ""
expect_eq "... all records on standard output" "$(grep -c FT_DOCX out)" 1000

rm -f release
(sleep 2; touch release) &
# The feeder stops too when the scratch folder is gone.
fed_list="{ cat list; while [ -d '$work' ] && [ ! -e '$work/release' ]; do sleep 0.1; done; }"
eval "$fed_list" | "$classify" -j 1 -f - >out 2>err
expect_eq "no progress line when standard error is a file" "$(cat err)" ""
expect_eq "... and all records" "$(line_count "$(cat out)")" 2000
touch release
finish
