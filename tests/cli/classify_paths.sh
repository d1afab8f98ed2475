#!/usr/bin/env bash
# scripts/classify with Unix paths as a user types them: each record shows the path as given,
# odd names stay one record, what is not a regular file is never opened, and long argument
# lists and path lists are classified in full.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir -p t/sub
printf '\xEF\xBB\xBFu' >t/café.txt
printf 'ansi' >t/sub/plain.txt
cp "$fixtures/libreoffice.docx" t/report.docx
ln -s café.txt t/link.txt
printf '\xFF\xFEw' >'t/back\slash.txt'
printf 'x' >"t/tab	name.txt"
printf 'x' >"t/line
feed.txt"
mkfifo t/queue

# Paths as given: relative, absolute, a folder joined with the names below it, a link by
# its own name, a backslash doubled, and a tab or line feed escaped in the message.
out=$("$classify" t/café.txt "$work/t/sub/plain.txt" ./t/link.txt t 2>"$work/err") && status=0 || status=$?
expect_eq "records show the paths as given" "$out" "9	FT_TEXT_UTF8	t/café.txt
8	FT_TEXT_ANSI	$work/t/sub/plain.txt
9	FT_TEXT_UTF8	./t/link.txt
10	FT_TEXT_UTF16	t/back\\\\slash.txt
9	FT_TEXT_UTF8	t/café.txt
9	FT_TEXT_UTF8	t/link.txt
40	FT_DOCX	t/report.docx
8	FT_TEXT_ANSI	t/sub/plain.txt"
expect_eq "names Windows cannot open, and the FIFO, get one line each" "$(cat "$work/err")" \
  'classify: a name that Windows cannot open: t/line\nfeed.txt
classify: not a regular file: t/queue
classify: a name that Windows cannot open: t/tab\tname.txt
classify: 3 path(s) not classified'
expect_eq "a path not classified fails the run" "$status" 1

# A FIFO or a device is never opened: a writer waiting on the FIFO stays blocked.
timeout 60 sh -c 'echo x >t/queue' &
writer=$!
out=$(timeout 60 "$classify" t/queue /dev/null 2>&1) && status=0 || status=$?
expect_eq "a FIFO and a device are not regular files" "$out" "classify: not a regular file: t/queue
classify: not a regular file: /dev/null
classify: 2 path(s) not classified"
expect_eq "... with a failing status" "$status" 1
expect_true "the FIFO's writer still waits: nobody opened it" kill -0 "$writer"
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
rm -f t/queue "t/tab	name.txt" "t/line
feed.txt"

# Empty arguments and lists that cannot be read: one line, a failing status.
err=$("$classify" "" 2>&1 >/dev/null) && status=0 || status=$?
expect_eq "an empty argument" "$err" "classify: an empty path was given
classify: 1 path(s) not classified"
expect_eq "... fails" "$status" 1
err=$("$classify" -f absent.lst 2>&1 >/dev/null) && status=0 || status=$?
expect_eq "an unreadable list" "$err" "classify: cannot read the list absent.lst: no such file or folder"
expect_eq "... fails as a usage fault" "$status" 2

# Lists on standard input, NUL records, and forms of the record.
out=$(printf 't/café.txt\nt/sub\n' | "$classify" -f - --json)
expect_eq "-f - and --json" "$out" '{"path":"t/café.txt","code":9,"name":"FT_TEXT_UTF8","mime":"text/plain"}
{"path":"t/sub/plain.txt","code":8,"name":"FT_TEXT_ANSI","mime":"text/plain"}'
expect_eq "-0 ends records with NUL" "$("$classify" -0 t/report.docx t/café.txt | tr '\0' '|')" \
  "40	FT_DOCX	t/report.docx|9	FT_TEXT_UTF8	t/café.txt|"
expect_eq "-b and --mime-type: the type alone" "$("$classify" -b --mime-type t/report.docx)" \
  "application/vnd.openxmlformats-officedocument.wordprocessingml.document"

# Every stream ends its lines with LF alone.
help=$("$classify" --help 2>&1)
expect_true "help names the program as it was called" grep -q "^usage: classify " <<<"$help"
expect_true "help without CR" no_carriage_return "$help"
both=$("$classify" t absent 2>&1 || true)
expect_true "records and messages without CR" no_carriage_return "$both"

# A reader that leaves early: no message, and no success.
err_file=$work/pipe.err
set +o pipefail
first=$("$classify" t 2>"$err_file" | head -1)
set -o pipefail
expect_eq "head -1 gets its line" "$first" "10	FT_TEXT_UTF16	t/back\\\\slash.txt"
expect_eq "... and the closed pipe ends the run quietly" "$(cat "$err_file")" ""

# Ten thousand arguments and a list of a hundred thousand paths, every one in order.
mkdir many
for i in $(seq 1000); do printf 'note %d' "$i" >"many/$i.txt"; done
args=()
for _ in $(seq 10); do
  for i in $(seq 1000); do args+=("many/$i.txt"); done
done
start=$(date +%s.%N)
out=$("$classify" "${args[@]}")
echo "10000 arguments: $(echo "$(date +%s.%N) - $start" | bc) s"
expected=$(printf '8\tFT_TEXT_ANSI\t%s\n' "${args[@]}")
expect_eq "10000 arguments, each in its place" "$out" "$expected"
# Output far beyond a pipe's buffer, so that the reader has surely gone before it ends.
"$classify" "${args[@]}" 2>/dev/null | head -1 >/dev/null && status=0 || status=${PIPESTATUS[0]}
expect_true "a reader that leaves early: a non-zero status" [ "$status" != 0 ]
for _ in $(seq 10); do printf '%s\n' "${args[@]}"; done >list
start=$(date +%s.%N)
count=$("$classify" -f list | grep -c "^8	FT_TEXT_ANSI	many/")
echo "100000 listed paths: $(echo "$(date +%s.%N) - $start" | bc) s"
expect_eq "a list of 100000 paths, all classified" "$count" 100000
finish
