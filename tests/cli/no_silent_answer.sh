#!/usr/bin/env bash
# No silent answer: a file that cannot be opened gets a message in words and a failing status,
# not "0 FT_UNKNOWN"; a walk says which links it does not follow, and with -L follows links to
# folders without ever going round a loop.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
build=${VEXTOR_BUILD:-$root/build}
cd "$work"
mkdir -p t/inner
printf 'no known head' >t/plain.bin
cp "$fixtures/libreoffice.docx" t/held.docx
printf '\xEF\xBB\xBFu' >t/inner/note.txt
ln -s inner t/linked
ln -s .. t/inner/up
ln -s loop.b t/loop.a
ln -s loop.a t/loop.b
ln -s missing t/gone

# A file root cannot read either: /proc/sys files are governed by their mode bits alone.
refused=/proc/sys/vm/compact_memory
if [ -e "$refused" ] && ! cat "$refused" >/dev/null 2>&1; then
  out=$("$classify" "$refused" t/plain.bin 2>err) && status=0 || status=$?
  expect_eq "an unreadable file has no record" "$out" "0	FT_UNKNOWN	t/plain.bin"
  expect_eq "... but a message in words" "$(cat err)" "classify: permission denied: $refused
classify: 1 path(s) not classified"
  expect_eq "... and status 1" "$status" 1
else
  echo "note: $refused is missing or readable here; permission denied is not tried"
fi

# A file that another Windows program holds with share mode 0: the component answers 0, and
# the user is told why. The holder joins the Wine session of the test run; share modes hold
# within one wineserver only, so these runs keep to that one session.
mkfifo hold.in
WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all \
  wine "$build/bin/cli_hold_file.exe" "Z:${work//\//\\}\\t\\held.docx" <hold.in >hold.out 2>&1 &
holder=$!
exec 7>hold.in
for _ in $(seq 300); do
  grep -q held hold.out 2>/dev/null && break
  sleep 0.1
done
expect_eq "the other program holds the file" "$(cat hold.out)" "held"
out=$(VEXTOR_SESSIONS=1 "$classify" t/held.docx t/plain.bin 2>err) && status=0 || status=$?
expect_eq "a file in use has no record" "$out" "0	FT_UNKNOWN	t/plain.bin"
expect_eq "... but a message in words" "$(cat err)" "classify: in use by another program: t/held.docx
classify: 1 path(s) not classified"
expect_eq "... and status 1" "$status" 1
out=$(VEXTOR_SESSIONS=1 "$classify" --json t/held.docx 2>/dev/null) || true
expect_eq "... and an error record with --json" "$out" \
  '{"path":"t/held.docx","error":"in use by another program"}'
exec 7>&-
wait "$holder" || true
expect_eq "once let go, the package is classified" "$("$classify" t/held.docx)" \
  "40	FT_DOCX	t/held.docx"

# Links: a loop given by name is named as one; a walk names each link it cannot follow (one
# that leads nowhere, a loop) and counts the links to folders it leaves in one line at its end.
err=$("$classify" t/loop.a 2>&1 >/dev/null) || true
expect_eq "a loop of links given by name" "$err" "classify: a loop of symbolic links: t/loop.a
classify: 1 path(s) not classified"
out=$("$classify" t 2>err) && status=0 || status=$?
expect_eq "a walk classifies the files" "$out" "40	FT_DOCX	t/held.docx
9	FT_TEXT_UTF8	t/inner/note.txt
0	FT_UNKNOWN	t/plain.bin"
expect_eq "... and names the links it does not follow" "$(cat err)" \
  "classify: a link that leads nowhere, not followed: t/gone
classify: a loop of symbolic links, not followed: t/loop.a
classify: a loop of symbolic links, not followed: t/loop.b
classify: 2 links to folders not followed; -L follows them"
expect_eq "... which does not fail the run" "$status" 0
# With --json the full list: an error object for each link in its place, the line at the end.
out=$("$classify" --json t 2>err) && status=0 || status=$?
expect_eq "--json lists each link to a folder in its place" "$(grep -v '"code"' <<<"$out")" \
  '{"path":"t/inner/up","error":"a link to a folder, not followed (-L follows it)"}
{"path":"t/linked","error":"a link to a folder, not followed (-L follows it)"}'
expect_eq "... between the records of the walk" \
  "$(sed 's/^{"path":"\([^"]*\)".*/\1/' <<<"$out" | tr '\n' ' ')" \
  "t/held.docx t/inner/note.txt t/inner/up t/linked t/plain.bin "
expect_eq "... with the same messages" "$(tail -1 err)" \
  "classify: 2 links to folders not followed; -L follows them"
expect_eq "... and the same status" "$status" 0
out=$("$classify" -L t 2>err) && status=0 || status=$?
expect_eq "-L follows links to folders" "$out" "40	FT_DOCX	t/held.docx
9	FT_TEXT_UTF8	t/inner/note.txt
9	FT_TEXT_UTF8	t/linked/note.txt
0	FT_UNKNOWN	t/plain.bin"
expect_eq "... but none that leads back into the walk" "$(cat err)" \
  "classify: a link that leads nowhere, not followed: t/gone
classify: a loop of symbolic links, not followed: t/loop.a
classify: a loop of symbolic links, not followed: t/loop.b
classify: a link that leads back into the walk, not followed: t/inner/up
classify: a link that leads back into the walk, not followed: t/linked/up
classify: 2 path(s) not classified"
expect_eq "... which fails the run" "$status" 1
finish
