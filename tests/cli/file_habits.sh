#!/usr/bin/env bash
# The habits of `file` that scripts rely on: --mime and -i, -b --mime-type alone, an image's own
# MIME type, combined short flags, "-" for standard input through a private temporary file that
# never stays behind, --json error records and records in command-line order, --version, and a
# help text that agrees with docs/command-line.md on every exit status.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
build=${VEXTOR_BUILD:-$root/build}
cd "$work"
mkdir -p t
printf '\xEF\xBB\xBFu' >t/utf8.txt
printf 'plain' >t/ansi.txt
printf 'no known head' >t/plain.bin
: >t/empty.bin
cp "$fixtures/imagemagick.png" t/image.png

# The MIME type of each image is its own, from the signature row that matched.
images=(imagemagick.png:image/png imagemagick.jpg:image/jpeg imagemagick-89a.gif:image/gif
  imagemagick-87a.gif:image/gif imagemagick-lsb.tiff:image/tiff imagemagick-msb.tiff:image/tiff
  imagemagick.bmp:image/bmp imagemagick.ico:image/vnd.microsoft.icon
  icotool.cur:image/x-win-bitmap imagemagick.tga:image/x-tga netpbm.iff:image/x-ilbm
  imagemagick.psd:image/vnd.adobe.photoshop)
for row in "${images[@]}"; do
  expect_eq "-b --mime-type of ${row%%:*}: the type alone" \
    "$("$classify" -b --mime-type "$fixtures/${row%%:*}")" "${row#*:}"
done
expect_eq "--mime-type and --json show it too" \
  "$("$classify" --mime-type t/image.png; "$classify" --json t/image.png)" '1	image/png	t/image.png
{"path":"t/image.png","code":1,"name":"FT_IMAGE","mime":"image/png"}'

# -i and --mime: the character set where the code tells it.
expect_eq "-i" "$("$classify" -i t/utf8.txt t/ansi.txt t/image.png t/plain.bin)" \
  '9	text/plain; charset=utf-8	t/utf8.txt
8	text/plain	t/ansi.txt
1	image/png; charset=binary	t/image.png
0	application/octet-stream; charset=binary	t/plain.bin'
# Code 0 is named as `file` names it: content it does not know, or no content at all.
expect_eq "-b --mime-type and -bi of code 0" \
  "$("$classify" -b --mime-type t/plain.bin t/empty.bin; "$classify" -bi t/plain.bin t/empty.bin)" \
  'application/octet-stream
inode/x-empty
application/octet-stream; charset=binary
inode/x-empty; charset=binary'
expect_eq "--json of code 0" "$("$classify" --json t/empty.bin)" \
  '{"path":"t/empty.bin","code":0,"name":"FT_UNKNOWN","mime":"inode/x-empty"}'
expect_eq "--mime -b, and --json with -i" "$("$classify" --mime -b t/utf8.txt; "$classify" -i --json t/utf8.txt)" \
  'text/plain; charset=utf-8
{"path":"t/utf8.txt","code":9,"name":"FT_TEXT_UTF8","mime":"text/plain","charset":"utf-8"}'

# Short flags combine, and a value may be the next argument.
expect_eq "-b0" "$("$classify" -b0 t/utf8.txt | tr '\0' '|')" "9	FT_TEXT_UTF8|"
expect_eq "-bj4, -j4 and --jobs 4" "$("$classify" -bj4 t/utf8.txt; "$classify" -j4 -b t/utf8.txt; "$classify" --jobs 4 -b t/utf8.txt)" \
  "9	FT_TEXT_UTF8
9	FT_TEXT_UTF8
9	FT_TEXT_UTF8"
err=$("$classify" -j 0 t 2>&1) && status=0 || status=$?
expect_eq "a bad number of threads" "$err" "classify: option -j needs a number of threads from 1 to 9999"
expect_eq "... is a usage fault" "$status" 2
err=$("$classify" -bx t 2>&1) && status=0 || status=$?
expect_eq "an unknown flag within a cluster" "$err" "classify: unknown option -x (see --help)"

# --help alone shows the help; -h is file's --no-dereference, -L its --dereference.
help=$("$classify" --help t/utf8.txt)
expect_true "--help shows the help, and classifies nothing" grep -q "^usage: classify " <<<"$help"
expect_true "... nor prints a record" bash -c '! grep -q FT_TEXT_UTF8 <<<"$1"' _ "$help"
expect_eq "-h classifies" "$("$classify" -h t/utf8.txt)" "9	FT_TEXT_UTF8	t/utf8.txt"
expect_eq "--no-dereference and --dereference are options" \
  "$("$classify" --no-dereference t/utf8.txt; "$classify" --dereference t/utf8.txt)" \
  "9	FT_TEXT_UTF8	t/utf8.txt
9	FT_TEXT_UTF8	t/utf8.txt"

# Records in the order of the command line, paths and lists alike; --json has an error record
# in the place of each path that failed.
printf 't/ansi.txt\nt/absent\n' >list
out=$("$classify" t/utf8.txt -f list t/image.png 2>err) || true
expect_eq "arguments and list entries in the order given" "$out" "9	FT_TEXT_UTF8	t/utf8.txt
8	FT_TEXT_ANSI	t/ansi.txt
1	FT_IMAGE	t/image.png"
out=$("$classify" --json t/utf8.txt -f list "" t/image.png 2>err) && status=0 || status=$?
expect_eq "--json: an error record for each path that failed, in its place" "$out" \
  '{"path":"t/utf8.txt","code":9,"name":"FT_TEXT_UTF8","mime":"text/plain"}
{"path":"t/ansi.txt","code":8,"name":"FT_TEXT_ANSI","mime":"text/plain"}
{"path":"t/absent","error":"no such file or folder"}
{"path":"","error":"an empty path was given"}
{"path":"t/image.png","code":1,"name":"FT_IMAGE","mime":"image/png"}'
expect_eq "... the messages on standard error as ever" "$(cat err)" "classify: no such file or folder: t/absent
classify: an empty path was given
classify: 2 path(s) not classified"
expect_eq "... and status 1" "$status" 1

# "-": what standard input holds, shown as "-", through a temporary file in Wine's temporary
# folder that is private while it lives and gone afterwards.
# A copy left by another run on this build folder (one killed outright, say) is not ours.
temp=$(find "$build/wineprefix/drive_c/users" -mindepth 2 -maxdepth 2 -name Temp | head -1)
all_copies() { find "$temp" -maxdepth 1 -name 'vextor-scan-*' 2>/dev/null | sort; }
before=$(all_copies)
copies() { comm -13 <(printf '%s\n' "$before") <(all_copies) | grep . || true; }
expect_eq "standard input, among other paths" "$("$classify" t/utf8.txt - --mime-type <t/image.png)" \
  "9	text/plain	t/utf8.txt
1	image/png	-"
expect_eq "... and from a pipe" "$(cat "$fixtures/libreoffice.docx" | "$classify" -)" "40	FT_DOCX	-"
expect_eq "... leaves no file behind" "$(copies)" ""
err=$("$classify" - -f - </dev/null 2>&1) && status=0 || status=$?
expect_eq "standard input cannot serve twice" "$err" \
  'classify: standard input is given more than once ("-" or "-f -"): -
classify: 1 path(s) not classified'
expect_eq "... and fails" "$status" 1
mkfifo feed
"$classify" - <feed >feed.out 2>feed.err &
run=$!
exec 7>feed
printf 'GIF89a' >&7
for _ in $(seq 300); do
  [ -n "$(copies)" ] && break
  sleep 0.1
done
copy=$(copies)
expect_true "while standard input is read, its copy exists" [ -n "$copy" ]
mode=$(stat -c %a "$copy" 2>/dev/null || echo gone)
private() { [ "$mode" != gone ] && [ $((8#$mode & 7)) = 0 ]; }
expect_true "... and others cannot read it (mode $mode)" private
kill -TERM "$run"
wait "$run" && status=0 || status=$?
exec 7>&-
expect_eq "SIGTERM while standard input is read" "$status" 143
expect_eq "... leaves no file behind" "$(copies)" ""

# --version in the coreutils form; --help and docs/command-line.md list the same exit statuses.
expect_true "--version: program (package) version" \
  grep -qxE 'vextor-scan \(vextor\) [0-9]+\.[0-9]+\.[0-9]+' <<<"$("$classify" --version | head -1)"
# --help's block, one status a line with its meaning unwrapped, as the docs' table rows.
help_table=$("$classify" --help | sed -n '/^Exit status:/,$p' | tail -n +2 |
  awk '/^  [0-9]/ { if (row != "") print row " |"; sub(/^  /, ""); n = $1; sub(/^[0-9]+ +/, "");
         row = "| " n " | " $0; next }
       { sub(/^ +/, ""); row = row " " $0 }
       END { if (row != "") print row " |" }' | sed 's/| head/\\| head/')
docs_table=$(sed -n '/^| status | meaning |$/,/^$/p' "$root/docs/command-line.md" | grep -E '^\| [0-9]')
expect_eq "--help lists every exit status" "$(cut -d' ' -f2 <<<"$help_table" | tr '\n' ' ')" \
  "0 1 2 3 4 5 130 143 "
expect_eq "... with the meanings docs/command-line.md gives them" "$help_table" "$docs_table"
# scripts/classify's own status for a killed session is the one the table gives.
lost=$(sed -n 's/^vextor_exit_lost=//p' "$root/scripts/lib/session.sh")
expect_eq "... and scripts/classify's status for a killed session is the table's" \
  "$(grep -F 'was killed before the scan was done' <<<"$help_table" | cut -d' ' -f2)" "$lost"
finish
