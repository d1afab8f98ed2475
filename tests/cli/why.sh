#!/usr/bin/env bash
# scripts/classify --why: each kind of path a decision takes, told in the record's last field
# or its "why" member; a read-only folder, a user's listing and the walk's limits; nothing is
# left beside a package; and an answer the account does not explain is reported.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
build=${VEXTOR_BUILD:-$root/build}
cd "$work"
mkdir w
cp "$fixtures/python-docx.docx" w/report.bin
cp "$fixtures/python-docx.docx" w/kept.bin
printf 'my notes\n' >w/kept.bin.log
cp "$fixtures/python-docx.docx" w/huge.bin
truncate -s 20971520 w/huge.bin  # one byte over the walk's limit
cp "$fixtures/libreoffice.odt" w/book.odt
cp "$fixtures/libreoffice.doc" w/letter.doc
{ printf '\xD0\xCF\x11\xE0'; head -c 508 /dev/zero; } >w/blank.doc
cp "$fixtures/utf8-bom.txt" w/note.txt
printf '\xFF\xFE' >w/short.txt
cp "$fixtures/imagemagick.png" w/picture.png
cp "$fixtures/mingw.exe" w/tool.exe
printf 'plain words' >w/words.bin
: >w/empty.bin
# Under Wine the Unix path /p is Z:\p: a listing beside an archive of 256 units has no room.
base="$work/w/"
long=$(printf 'l%.0s' $(seq $((256 - 2 - ${#base} - 4)))).bin
over=$(printf 'o%.0s' $(seq $((262 - 2 - ${#base} - 4)))).bin
cp "$fixtures/python-docx.docx" "w/$long"
cp "$fixtures/python-docx.docx" "w/$over"

zip='head of 4096 bytes: main row 2 "ZIP"'
types='first entry "[Content_Types].xml": content types first'
by_extension='content undecided, extension decides'
out=$("$classify" --why w 2>"$work/err") && status=0 || status=$?
expect_eq "each path of a decision, told" "$out" "43	FT_DOC	w/blank.doc	why: extension \"doc\" 43; head of 512 bytes: main row 4 \"XLS_DOC_OLD\"; no stream name in 512 bytes; $by_extension 43
5	FT_ZIP	w/book.odt	why: extension \"odt\" 0; $zip; first entry \"mimetype\": not a package; content decides 5
0	FT_UNKNOWN	w/empty.bin	why: extension \"bin\" 0; head of 0 bytes; content decides 0
0	FT_UNKNOWN	w/huge.bin	why: extension \"bin\" 0; $zip; $types; not walked: the archive is over the limit (20971520 bytes; 20971519 at most); $by_extension 0
0	FT_UNKNOWN	w/kept.bin	why: extension \"bin\" 0; $zip; $types; not walked: the listing's name is taken; $by_extension 0
0	FT_UNKNOWN	w/kept.bin.log	why: extension \"log\" 0; head of 9 bytes: no row; content decides 0
43	FT_DOC	w/letter.doc	why: extension \"doc\" 43; head of 4096 bytes: main row 4 \"XLS_DOC_OLD\"; streams \"WordDocum\" in 9728 bytes; content decides 43
0	FT_UNKNOWN	w/$long	why: extension \"bin\" 0; $zip; $types; not walked: the path is too long for a listing beside it (256 units; 255 at most); $by_extension 0
9	FT_TEXT_UTF8	w/note.txt	why: extension \"txt\" 9, first bytes EF BB BF; extension decides 9
1	FT_IMAGE	w/picture.png	why: extension \"png\" 0; head of 178 bytes: image row 10 \"png\"; content decides 1
40	FT_DOCX	w/report.bin	why: extension \"bin\" 0; $zip; $types; walked: 17 lines; votes \"word\" 9, \"docProps\" 3, \"customXml\" 3 of 4 candidates; elected \"word\"; content decides 40
0	FT_UNKNOWN	w/short.txt	why: extension \"txt\" 0, 2 bytes; head of 2 bytes: no row; content decides 0
12	FT_EXE	w/tool.exe	why: extension \"exe\" 0; head of 4096 bytes: executable header; content decides 12
0	FT_UNKNOWN	w/words.bin	why: extension \"bin\" 0; head of 11 bytes: no row; content decides 0"
expect_eq "only the refused path fails the run" "$(cat "$work/err")" \
  "classify: path too long for vextor.dll: its absolute Windows form has 262 UTF-16 units, and the limit is 259: w/$over
classify: 1 path(s) not classified"
expect_eq "... with status 1" "$status" 1

out=$("$classify" --why --json w/report.bin w/note.txt)
expect_eq "--json: a why object with the same members every time" "$out" '{"path":"w/report.bin","code":40,"name":"FT_DOCX","mime":"application/vnd.openxmlformats-officedocument.wordprocessingml.document","why":{"path_units":'$((2 + ${#base} + 10))',"extension":{"text":"bin","code":0,"first_bytes":null},"head":{"bytes":4096,"table":"main","row":2,"label":"ZIP"},"compound":null,"package":{"first_entry":"[Content_Types].xml","rule":"content-types-first","walk":"ran","lines":17,"archive_bytes":36639,"candidates":4,"votes":[{"folder":"word","count":9},{"folder":"docProps","count":3},{"folder":"customXml","count":3}],"elected":"word","code":40},"content_code":40,"decided_by":"content","code":40}}
{"path":"w/note.txt","code":9,"name":"FT_TEXT_UTF8","mime":"text/plain","why":{"path_units":'$((2 + ${#base} + 8))',"extension":{"text":"txt","code":9,"first_bytes":"EF BB BF"},"head":null,"compound":null,"package":null,"content_code":null,"decided_by":"extension","code":9}}'
expect_eq "-b keeps the account as the last field" "$("$classify" -b --why w/book.odt)" \
  "5	FT_ZIP	why: extension \"odt\" 0; $zip; first entry \"mimetype\": not a package; content decides 5"

# With the other forms of a record: the account is still its last field, before a NUL with -0,
# after the MIME field alone with -b --mime-type; a path that failed keeps its error object.
note_why='why: extension "txt" 9, first bytes EF BB BF; extension decides 9'
"$classify" -0 --why w/note.txt w/picture.png >nul.out
expect_true "-0: the account before each record's NUL" cmp nul.out <(printf '%s\0' \
  $'9\tFT_TEXT_UTF8\tw/note.txt\t'"$note_why" \
  $'1\tFT_IMAGE\tw/picture.png\twhy: extension "png" 0; head of 178 bytes: image row 10 "png"; content decides 1')
expect_eq "-b --mime-type: the MIME field, then the account" \
  "$("$classify" -b --mime-type --why w/picture.png)" \
  'image/png	why: extension "png" 0; head of 178 bytes: image row 10 "png"; content decides 1'
out=$("$classify" --why --json w/absent w/note.txt 2>/dev/null) || true
expect_eq "--json: an error object has no account" "$(head -1 <<<"$out")" \
  '{"path":"w/absent","error":"no such file or folder"}'
# A name byte that is not UTF-8 reads \xHH in the account too, quoted as --json quotes a path.
mkdir n
printf 'plain words' >$'n/caf\xe9.b\xe9n'
expect_eq "the account names the extension with its own bytes" "$("$classify" --why n)" \
  '0	FT_UNKNOWN	n/caf\xe9.b\xe9n	why: extension "b\\xe9n" 0; head of 11 bytes: no row; content decides 0'
expect_eq "... in JSON as well" "$("$classify" --why --json n | grep -o '"extension":{[^}]*}')" \
  '"extension":{"text":"b\\xe9n","code":0,"first_bytes":null}'

# A read-only folder. Root is refused by no permission, so a run as root goes as an
# unprivileged user, in a Wine prefix of that user's own.
shared=$(mktemp -d "/tmp/vextor-why-ro.XXXXXX")
trap 'rm -rf "$work" "$shared"' EXIT
chmod 755 "$shared"
mkdir "$shared/ro" "$shared/home"
cp "$fixtures/python-docx.docx" "$shared/ro/report.bin"
cp "$fixtures/python-docx.docx" "$shared/ro/report.docx"
chmod 555 "$shared/ro"
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$shared/home"
  as_user() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$shared/home" \
      WINEPREFIX="$shared/home/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
  }
  out=$(cd "$shared" && as_user wine "$build/bin/vextor-scan.exe" --unix-paths --why \
    ro/report.bin ro/report.docx 2>/dev/null) && status=0 || status=$?
  as_user wineserver -k 2>/dev/null || true
else
  out=$(cd "$shared" && "$classify" --why ro/report.bin ro/report.docx) && status=0 || status=$?
fi
expect_eq "a read-only folder refuses the listing, and the extension decides" "$out" \
  "0	FT_UNKNOWN	ro/report.bin	why: extension \"bin\" 0; $zip; $types; not walked: the folder refuses the listing; $by_extension 0
40	FT_DOCX	ro/report.docx	why: extension \"docx\" 40; $zip; $types; not walked: the folder refuses the listing; $by_extension 40"
expect_eq "... and the account agrees with the answers" "$status" 0

expect_eq "no listing is left, and the user's own is as it was" \
  "$(find w "$shared/ro" -name '*.log' -printf '%f ' -exec cat {} \;)" "kept.bin.log my notes"

# An answer that the account does not explain: vextor-scan beside a component that answers
# FT_PDF for every path.
mkdir wrong
cp "$build/bin/vextor-scan.exe" "$build/wrong-answer/vextor.dll" wrong/
out=$(WINEPREFIX="$build/wineprefix" WINEDEBUG=-all wine wrong/vextor-scan.exe --unix-paths --why \
  w/note.txt "$fixtures/ghostscript.pdf" 2>"$work/err") && status=0 || status=$?
expect_eq "the component's answer stays in the record" "$(cut -f1-3 <<<"$out")" "2	FT_PDF	w/note.txt
2	FT_PDF	$fixtures/ghostscript.pdf"
expect_eq "a disagreement goes to standard error" "$(head -1 "$work/err")" \
  "vextor-scan: the account gives 9 where the component answered 2 (did the file or its folder change meanwhile?): w/note.txt"
expect_eq "... and fails the run" "$status" 1
out=$(WINEPREFIX="$build/wineprefix" WINEDEBUG=-all wine wrong/vextor-scan.exe --unix-paths --why \
  --json w/note.txt 2>/dev/null) || true
expect_eq "--json: a disagreement keeps the record and its account" "$out" \
  '{"path":"w/note.txt","code":2,"name":"FT_PDF","mime":"application/pdf","why":{"path_units":'$((2 + ${#base} + 8))',"extension":{"text":"txt","code":9,"first_bytes":"EF BB BF"},"head":null,"compound":null,"package":null,"content_code":null,"decided_by":"extension","code":9}}'

expect_true "--help names --why" grep -q -- "--why" <<<"$("$classify" --help)"
finish
