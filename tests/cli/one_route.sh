#!/usr/bin/env bash
# scripts/classify is vextor-scan under another name: every option of --help gives, through the
# script and through vextor-scan run directly, the same records, messages and status; a run
# spread over sessions gives what one session gives, byte for byte; and what fails outside Wine
# (a full TMPDIR, standard output that takes nothing, a build folder of another user) is one
# message and a failing status, never records lost.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
build=$VEXTOR_BUILD
cd "$work"
mkdir -p d/inner
printf '\xEF\xBB\xBFnote' >d/a.txt
cp "$fixtures/libreoffice.docx" d/report.bin
cp "$fixtures/imagemagick.png" d/inner/pic.png
ln -s inner d/linked
printf 'd/a.txt\nd/inner/pic.png\n' >list.txt
printf 'd/a.txt\0d/report.bin\0' >list0

# vextor-scan as a program of its own, in the home session's prefix, from this folder.
direct() {
  TMPDIR=/tmp WINEPREFIX=$build/wineprefix WINEDEBUG=-all wine "$build/bin/vextor-scan.exe" --unix-paths "$@"
}
# Every option that --help lists, alone and with a value, and the faults of a command line.
options_table=(
  "d"
  "-f list.txt"
  "--files-from=list.txt"
  "--files0-from=list0"
  "-0 d"
  "--null -f list0"
  "-b d"
  "--brief d"
  "--mime-type d"
  "-i d"
  "--mime d"
  "--json d"
  "--why d/report.bin"
  "-L d"
  "--dereference d"
  "-h d"
  "--no-dereference d"
  "-j 1 d"
  "--jobs=3 d"
  "-bj2 d"
  "--diagnostics d/a.txt"
  "--version"
  "--help"
  "--working-folder d a.txt"
  "-x d"
  "--jobs"
  "-j 0 d"
  "absent d"
  "-- -b"
)
for row in "${options_table[@]}"; do
  read -ra args <<<"$row"
  "$classify" "${args[@]}" >script.out 2>script.err && script=0 || script=$?
  direct "${args[@]}" >direct.out 2>direct.err && alone=0 || alone=$?
  expect_true "$row: the same records through classify and vextor-scan" \
    cmp -s <(sed 's/^usage: classify /usage: vextor-scan /' script.out) direct.out
  # The same messages, each under the name it was called by.
  expect_eq "$row: the same messages" "$(sed 's/^classify: /vextor-scan: /; s/^usage: classify /usage: vextor-scan /' script.err)" \
    "$(cat direct.err)"
  expect_eq "$row: the same status" "$script" "$alone"
done

# Messages name one program, as the user called it; --help shows no option of the scripts'.
"$classify" d absent >out 2>err || true
expect_eq "every message begins with the name the user called" "$(grep -vc '^classify: ' err)" 0
expect_eq "--help shows no internal option" \
  "$("$classify" --help | grep -cE -- '--(unix-paths|working-folder|list|program-name|arguments-from|stdin-list|unix-notes)')" 0

# Split and one session alike, on a tree with a link to a folder, a folder of 2,000 files, two
# names that differ only in case, and a package given twice.
mkdir -p tree/big tree/docs
for i in $(seq 2000); do printf 'text %d' "$i" >"tree/big/f$i.txt"; done
cp "$fixtures/libreoffice.docx" tree/docs/Report.docx
cp "$fixtures/openpyxl.xlsx" tree/docs/report.DOCX
cp "$fixtures/libreoffice.pptx" tree/docs/REPORT.docx
cp "$fixtures/libreoffice.docx" tree/docs/rePort.DocX
ln -s docs tree/to-docs
compare() {
  local name=$1
  shift
  VEXTOR_SESSIONS=1 "$classify" "$@" >one.out 2>one.err && one=0 || one=$?
  VEXTOR_SESSION_LOG=$work/plan "$classify" "$@" >all.out 2>all.err && all=0 || all=$?
  expect_true "$name: the same records as one session" cmp -s one.out all.out
  expect_eq "$name: the same messages" "$(cat all.err)" "$(cat one.err)"
  expect_eq "$name: the same status" "$all" "$one"
}
compare "a tree" tree tree/docs/Report.docx tree/docs/Report.docx
expect_true "... spread over sessions" grep -qE '^split [0-9]+( [0-9]+){3,}$' plan
expect_true "... a folder's files spread too" [ "$(grep -F "tree/big/" plan | cut -f1 | sort -u | wc -l)" -gt 1 ]
expect_eq "... names that fold alike in one session" \
  "$(grep -iF 'tree/docs/report.docx' plan | cut -f1 | sort -u | wc -l)" 1
expect_eq "... the link to a folder in one line" "$(cat all.err)" \
  "classify: 1 link to a folder not followed; -L follows it"
compare "-0 --json and a list" -0 --json tree --files0-from=list0
# Many files, so that they cannot all hash to one session whatever the scratch folder's name.
find tree/big -type f | sort >big-list.txt
VEXTOR_SESSIONS=1 "$classify" -f - <big-list.txt >one.out 2>&1
VEXTOR_SESSION_LOG=$work/plan "$classify" -f - <big-list.txt >all.out 2>&1
expect_true "a list from a file on standard input: the same output as one session" cmp -s one.out all.out
expect_true "... spread over sessions" grep -qE '^split 2000( [0-9]+){2,}$' plan

# Standard output that takes nothing: vextor-scan's own message and status on both routes.
for sink in full closed; do
  for sessions in 1 15; do
    if [ $sink = full ]; then
      VEXTOR_SESSIONS=$sessions "$classify" tree >/dev/full 2>"$sink.$sessions.err" && s=0 || s=$?
    else
      VEXTOR_SESSIONS=$sessions "$classify" tree >&- 2>"$sink.$sessions.err" && s=0 || s=$?
    fi
    echo "$s" >>"$sink.$sessions.err"
  done
  expect_eq "standard output $sink: the same message and status, split or not" \
    "$(cat "$sink.15.err")" "$(cat "$sink.1.err")"
done
expect_eq "... vextor-scan's own" "$(cat full.1.err)" "classify: the results could not be written
4"

# A full TMPDIR: one message and a failing status, or every record; never fewer records with 0.
if [ "$(id -u)" = 0 ] && mkdir small && mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
  head -c 24k /dev/zero >small/filler
  mkdir many
  for i in $(seq 3000); do printf 'x' >"many/$i.txt"; done
  TMPDIR=$work/small "$classify" many >small.out 2>small.err && s=0 || s=$?
  records=$(wc -l <small.out)
  if [ "$s" = 0 ]; then
    expect_eq "a full TMPDIR: all records with status 0" "$records" 3000
  else
    expect_eq "a full TMPDIR: one message" "$(wc -l <small.err)" 1
    expect_true "... that names TMPDIR ($(cat small.err))" grep -q 'TMPDIR' small.err
  fi
  expect_eq "... and nothing left there" "$(find small -mindepth 1 ! -name filler | wc -l)" 0
  umount small
else
  echo "ok: a full TMPDIR needs root and tmpfs: not tried"
fi
mkdir plan-full
for session in $(seq 0 15); do ln -s /dev/full "plan-full/$session.list"; done
printf 'ftree/big/f%d.txt\0' $(seq 100) >listing
"$root/scripts/lib/plan-sessions" 16 plan-full <listing >plan.out 2>plan.err && s=0 || s=$?
expect_eq "the planner on a full disk fails" "$s" 1
expect_eq "... with one message" "$(wc -l <plan.err)" 1
expect_eq "... and no plan" "$(cat plan.out)" ""

# A dangling link is named as vextor-scan names a missing path: one escaper for both.
name=$'d\e[2Jclear'
mkdir dangling
ln -s "$work/nowhere" "dangling/$name"
note=$("$classify" dangling 2>&1 >/dev/null) || true
missing=$("$classify" "dangling/$name.absent" 2>&1 >/dev/null | head -1) || true
expect_eq "a dangling link's note escapes its name as vextor-scan does" \
  "${note##*: }.absent" "${missing##*: }"
expect_eq "... and no control character reaches the terminal" "$(tr -d '\n' <<<"$note" | tr -dc '\000-\037\177' | wc -c)" 0
expect_eq "... written \\xHH" "${note##*: }" 'dangling/d\x1b[2Jclear'

# A working folder deeper than Windows takes: Wine starts elsewhere, and says nothing.
deep=$work
for _ in $(seq 30); do deep=$deep/folder-of-ten; done
mkdir -p "$deep"
for sessions in 1 15; do
  out=$(cd "$deep" && VEXTOR_SESSIONS=$sessions "$classify" "$work/d/a.txt" "$work/d" 2>&1) || true
  expect_eq "a deep working folder ($sessions sessions): the records alone" "$out" "9	FT_TEXT_UTF8	$work/d/a.txt
9	FT_TEXT_UTF8	$work/d/a.txt
1	FT_IMAGE	$work/d/inner/pic.png
40	FT_DOCX	$work/d/report.bin
classify: 1 link to a folder not followed; -L follows it"
done

# A build folder another user owns: who owns it, and what to do.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  chmod 755 "$work"
  err=$(su nobody -s /bin/bash -c "VEXTOR_BUILD='$build' '$classify' '$work/d/a.txt'" 2>&1) && s=0 || s=$?
  expect_eq "another user's build folder: who owns it, and what to do" "$err" \
    "classify: the build folder $build belongs to $(stat -c %U "$build"), not to nobody; run as $(stat -c %U "$build"), or set VEXTOR_BUILD to a folder of your own"
  expect_eq "... and a failing status" "$s" 1
else
  echo "ok: another user's build folder needs root: not tried"
fi
finish
