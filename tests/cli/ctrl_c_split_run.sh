#!/usr/bin/env bash
# Ctrl-C in a terminal (tmux) on a run that scripts/classify splits over several Wine sessions,
# while its progress line shows and one session's walk of a large package is held: the run
# stops, the terminal shows one line in place of the progress line, then the prompt, the status
# is 130, and nothing of the run is left: no process of its sessions, no package listing, no
# temporary file. The runs use a build folder of their own (this one's programs, a copy of its
# prefix), so that every process of its sessions is this test's.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
if [ "${VEXTOR_WINEARCH:-win32}" != win32 ]; then
  echo "ok: the scripts are the same for both widths: tested with the 32-bit build"
  exit 0
fi
cd "$work"
own=$work/build
make_own_build "$own"
mkdir -p tmp

mkdir -p tree/big
make_big_package tree/big/huge.bin
for d in $(seq 30); do
  mkdir "tree/d$d"
  for f in $(seq 20); do printf 'text %d %d' "$d" "$f" >"tree/d$d/$f.txt"; done
  cp "$fixtures/libreoffice.docx" "tree/d$d/"
done

# The processes of this build folder's sessions, by the prefix in their environment.
session_processes() { session_processes_of "$own"; }
# What this test started ends with it, however it ends: the terminal, and a run that did not.
tmux_socket=vextor-test-$$
end_all() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  local pids
  pids=$(session_processes)
  # shellcheck disable=SC2086  # a list of pids
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  rm -rf "$work"
}
trap end_all EXIT

screen() { tmux -L "$tmux_socket" capture-pane -p | grep -v '^ *$' || true; }
# Waits at most $1 tenths of a second for the screen to match the pattern $2.
wait_for_screen() {
  local _
  for _ in $(seq "$1"); do
    screen | grep -qE "$2" && return 0
    sleep 0.1
  done
  return 1
}

# A shell in a terminal of 120 columns, with a prompt of its own, in the scratch folder.
tmux -L "$tmux_socket" new-session -d -x 120 -y 30 \
  "cd '$work' && PATH='$root/scripts':\$PATH VEXTOR_BUILD='$own' VEXTOR_SESSION_LINGER=0 \
VEXTOR_SESSIONS=3 TMPDIR='$work/tmp' PS1='ready> ' exec bash --norc --noprofile -i"
expect_true "the shell shows its prompt" wait_for_screen 600 '^ready>'
tmux -L "$tmux_socket" send-keys 'classify tree >out; echo "status=$?"' Enter

# The walk of the large package is held once its listing exists, so that the run cannot end
# before the Ctrl-C; the session that has it then never ends by itself.
held=""
for _ in $(seq 1200); do
  if [ -e tree/big/huge.bin.log ]; then
    for pid in $(session_processes); do
      [ -z "$(find "/proc/$pid/fd" -lname '*/huge.bin.log' 2>/dev/null)" ] || { kill -STOP "$pid" && held=$pid; }
    done
    [ -z "$held" ] || break
  fi
  sleep 0.05
done
expect_true "a session's walk of the package was met" [ -n "$held" ]
expect_true "the progress line shows" wait_for_screen 1200 '^classify: [0-9]+ of [0-9]+ files done'
tmux -L "$tmux_socket" send-keys C-c
# The run ends within some seconds (the held walk is killed after 5 s); the bound is for a run
# that goes on.
expect_true "Ctrl-C ends the run: the prompt comes back" wait_for_screen 600 '^status=[0-9]+$'
last_screen=$(screen)
echo "screen: $last_screen"
expect_eq "... with one line in place of the progress line, the status 130 and the prompt" \
  "$last_screen" 'ready> classify tree >out; echo "status=$?"
classify: interrupted by SIGINT
status=130
ready>'
left=""
for _ in $(seq 600); do
  left=$(session_processes)
  [ -n "$left" ] || break
  sleep 0.1
done
for pid in $left; do
  echo "left: $pid $(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep '^WINEPREFIX=')" \
    "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | cut -c1-60)"
done
expect_eq "... no process of its sessions is left" "$left" ""
expect_eq "... no package listing is left" "$(find tree -name '*.log')" ""
expect_eq "... no temporary file is left" "$(ls -A tmp)" ""
expect_eq "... and no record was written" "$(cat out)" ""
finish
