#!/usr/bin/env bash
# scripts/classify --why: each kind of path a decision takes, told in the record's last field
# or its "why" member; a read-only folder, a user's listing (a file, a FIFO, a dangling link)
# and the walk's limits; nothing is left beside a package; and an answer the account does not
# explain is reported.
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
cp "$fixtures/zip-r-rels-folder-first.xlsx" w/folders.bin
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

# The records below a "$ scripts/classify --why ARGS" line of docs/command-line.md whose
# arguments begin with $1, up to the end of its block.
docs_command() {
  grep -m1 -F -- "\$ scripts/classify --why $1" "$root/docs/command-line.md" |
    sed 's/^\$ scripts\/classify --why //'
}
docs_output() {
  awk -v command="\$ scripts/classify --why $1" '
    index($0, command) == 1 { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }' "${2:-$root/docs/command-line.md}"
}

# Each kind the docs show, run as they show it, in a copy of the fixtures.
mkdir fx
cp "$fixtures"/* fx/
read -r -a kinds <<<"$(docs_command utf8-bom.txt)"
expect_true "docs/command-line.md shows one file of each kind" [ "${#kinds[@]}" -ge 8 ]
expect_eq "... and each record is what a run gives" "$(cd fx && "$classify" --why "${kinds[@]}")" \
  "$(docs_output utf8-bom.txt)"
read -r -a packages <<<"$(docs_command zip-r-customxml-folder-first.docx)"
expect_eq "the packages as other tools zip them, and an encrypted one, as the docs show them" \
  "$(cd fx && "$classify" --why "${packages[@]}")" "$(docs_output zip-r-customxml-folder-first.docx)"
expect_eq "--json: the first entry that admitted it, the lines left out, a standard folder" \
  "$(cd fx && "$classify" --why --json zip-r-customxml-folder-first.docx |
    grep -oE '"(admitted_by|left_out|standard_folder)":("[^"]*"|\{[^}]*\}|[a-z]+)' | tr '\n' ' ')" \
  '"admitted_by":"custom-xml" "left_out":{"macosx":0,"trash":0,"root_files":1} "standard_folder":true '
expect_eq "--json: an encrypted package" \
  "$(cd fx && "$classify" --why --json officecrypto-encrypted.docx | grep -oE '"encrypted":[a-z]+')" \
  '"encrypted":true'

zip='signature "ZIP" (50 4B 03 04) at offset 0'
types='first local header: "[Content_Types].xml" admits the package (a package'"'"'s content types)'
by_extension='content undecided, extension decides'
out=$("$classify" --why w 2>"$work/err") && status=0 || status=$?
expect_eq "each path of a decision, told" "$out" "43	FT_DOC	w/blank.doc	why: extension \"doc\" gives 43; compound document signature (D0 CF 11 E0) at offset 0; no known stream name (512 bytes searched); $by_extension 43
5	FT_ZIP	w/book.odt	why: extension \"odt\" gives 0; $zip; first local header: \"mimetype\" admits no package; content decides 5
0	FT_UNKNOWN	w/empty.bin	why: extension \"bin\" gives 0; empty file; no rule knows the content: 0
41	FT_XLSX	w/folders.bin	why: extension \"bin\" gives 0; $zip; first local header: \"_rels/\" admits the package (a package's relationships folder); listing: 9 file entries (5 folder entries make no line); 1 line left out of the vote (1 file at the root); top folders \"xl\" 5, \"docProps\" 2, \"_rels\" 1 of 3; \"xl\" elected; content decides 41
0	FT_UNKNOWN	w/huge.bin	why: extension \"bin\" gives 0; $zip; $types; not walked: the archive is over the limit (20971520 bytes; 20971519 at most); $by_extension 0
0	FT_UNKNOWN	w/kept.bin	why: extension \"bin\" gives 0; $zip; $types; not walked: the listing's name is taken; $by_extension 0
0	FT_UNKNOWN	w/kept.bin.log	why: extension \"log\" gives 0; no known signature in the first 9 bytes; no rule knows the content: 0
43	FT_DOC	w/letter.doc	why: extension \"doc\" gives 43; compound document signature (D0 CF 11 E0) at offset 0; the name \"WordDocum…\" (WordDocument) found at byte 9344 (9728 bytes searched); content decides 43
0	FT_UNKNOWN	w/$long	why: extension \"bin\" gives 0; $zip; $types; not walked: the path is too long for a listing beside it (256 units; 255 at most); $by_extension 0
9	FT_TEXT_UTF8	w/note.txt	why: extension \"txt\" gives 9 (first bytes EF BB BF); extension decides 9
1	FT_IMAGE	w/picture.png	why: extension \"png\" gives 0; signature \"png\" (89 50 4E 47 0D 0A 1A 0A) at offset 0; content decides 1
40	FT_DOCX	w/report.bin	why: extension \"bin\" gives 0; $zip; $types; listing: 17 file entries; 1 line left out of the vote (1 file at the root); top folders \"word\" 9, \"docProps\" 3, \"customXml\" 3 of 4; \"word\" elected; content decides 40
0	FT_UNKNOWN	w/short.txt	why: extension \"txt\" gives 0 (the file has 2 bytes); no known signature in the first 2 bytes; no rule knows the content: 0
12	FT_EXE	w/tool.exe	why: extension \"exe\" gives 0; a Windows executable (an \"MZ\" header that points to a \"PE\" header); content decides 12
0	FT_UNKNOWN	w/words.bin	why: extension \"bin\" gives 0; no known signature in the first 11 bytes; no rule knows the content: 0"
expect_eq "only the refused path fails the run" "$(cat "$work/err")" \
  "classify: path too long for vextor.dll: its absolute Windows form has 262 UTF-16 units, and the limit is 259: w/$over
classify: 1 path(s) not classified"
expect_eq "... with status 1" "$status" 1

out=$("$classify" --why --json w/report.bin w/note.txt)
expect_eq "--json: a why object with the same members every time" "$out" '{"path":"w/report.bin","code":40,"name":"FT_DOCX","mime":"application/vnd.openxmlformats-officedocument.wordprocessingml.document","why":{"path_units":'$((2 + ${#base} + 10))',"extension":{"text":"bin","code":0,"first_bytes":null},"head":{"bytes":4096,"table":"main","row":2,"label":"ZIP","signature":"50 4B 03 04","offset":0},"compound":null,"package":{"first_entry":"[Content_Types].xml","name_offset":30,"rule":"content-types-first","admitted_by":"content-types","walk":"ran","lines":17,"folder_entries":0,"left_out":{"macosx":0,"trash":0,"root_files":1},"archive_bytes":36639,"candidates":4,"votes":[{"folder":"word","count":9},{"folder":"docProps","count":3},{"folder":"customXml","count":3}],"elected":"word","standard_folder":false,"code":40},"content_code":40,"decided_by":"content","code":40}}
{"path":"w/note.txt","code":9,"name":"FT_TEXT_UTF8","mime":"text/plain","why":{"path_units":'$((2 + ${#base} + 8))',"extension":{"text":"txt","code":9,"first_bytes":"EF BB BF"},"head":null,"compound":null,"package":null,"content_code":null,"decided_by":"extension","code":9}}'
expect_eq "--json: the names found, whole, with their offsets" \
  "$("$classify" --why --json w/letter.doc | grep -o '"compound":{.*},"package"')" \
  '"compound":{"read":true,"bytes_searched":9728,"streams":["WordDocum"],"found":[{"name":"WordDocum","whole_name":"WordDocument","kind":"stream","offset":9344}],"encrypted":false,"code":43},"package"'
expect_eq "-b keeps the account as the last field" "$("$classify" -b --why w/book.odt)" \
  "5	FT_ZIP	why: extension \"odt\" gives 0; $zip; first local header: \"mimetype\" admits no package; content decides 5"

# With the other forms of a record: the account is still its last field, before a NUL with -0,
# after the MIME field alone with -b --mime-type; a path that failed keeps its error object.
note_why='why: extension "txt" gives 9 (first bytes EF BB BF); extension decides 9'
"$classify" -0 --why w/note.txt w/picture.png >nul.out
expect_true "-0: the account before each record's NUL" cmp nul.out <(printf '%s\0' \
  $'9\tFT_TEXT_UTF8\tw/note.txt\t'"$note_why" \
  $'1\tFT_IMAGE\tw/picture.png\twhy: extension "png" gives 0; signature "png" (89 50 4E 47 0D 0A 1A 0A) at offset 0; content decides 1')
expect_eq "-b --mime-type: the MIME field, then the account" \
  "$("$classify" -b --mime-type --why w/picture.png)" \
  'image/png	why: extension "png" gives 0; signature "png" (89 50 4E 47 0D 0A 1A 0A) at offset 0; content decides 1'
out=$("$classify" --why --json w/absent w/note.txt 2>/dev/null) || true
expect_eq "--json: an error object has no account" "$(head -1 <<<"$out")" \
  '{"path":"w/absent","error":"no such file or folder"}'
# A name byte that is not UTF-8 reads \xHH in the account too, quoted as --json quotes a path.
mkdir n
printf 'plain words' >$'n/caf\xe9.b\xe9n'
expect_eq "the account names the extension with its own bytes" "$("$classify" --why n)" \
  '0	FT_UNKNOWN	n/caf\xe9.b\xe9n	why: extension "b\\xe9n" gives 0; no known signature in the first 11 bytes; no rule knows the content: 0'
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
read -r -a ro_args <<<"$(docs_command ro/)"
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$shared/home"
  as_user() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$shared/home" \
      WINEPREFIX="$shared/home/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
  }
  out=$(cd "$shared" && as_user wine "$build/bin/vextor-scan.exe" --unix-paths --why \
    "${ro_args[@]}" 2>/dev/null) && status=0 || status=$?
  as_user wineserver -k 2>/dev/null || true
else
  out=$(cd "$shared" && "$classify" --why "${ro_args[@]}") && status=0 || status=$?
fi
expect_eq "a read-only folder refuses the listing, as docs/command-line.md shows it" "$out" \
  "$(docs_output ro/)"
expect_eq "... and the README shows the same run" "$(docs_output ro/ "$root/README.md")" \
  "$(docs_output ro/)"
expect_eq "... and the account agrees with the answers" "$status" 0

# Something at the listing's name that a look at the name does not see: a FIFO, and a link to
# nothing. The listing cannot be made there, and the account says why in the same words as for
# a file of that name.
mkdir taken
cp "$fixtures/python-docx.docx" taken/fifo.bin
cp "$fixtures/python-docx.docx" taken/link.bin
mkfifo taken/fifo.bin.log
ln -s nowhere taken/link.bin.log
expect_eq "a FIFO or a dangling link at the listing's name: the name is taken" \
  "$("$classify" --why taken/fifo.bin taken/link.bin 2>&1)" \
  "0	FT_UNKNOWN	taken/fifo.bin	why: extension \"bin\" gives 0; $zip; $types; not walked: the listing's name is taken; $by_extension 0
0	FT_UNKNOWN	taken/link.bin	why: extension \"bin\" gives 0; $zip; $types; not walked: the listing's name is taken; $by_extension 0"
expect_eq "... and both are as they were" "$(stat -c '%F' taken/fifo.bin.log; readlink taken/link.bin.log)" \
  "fifo
nowhere"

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
