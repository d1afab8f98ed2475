#!/usr/bin/env bash
# Names that Windows opens as another name, or not at all, and names a terminal would obey: no
# record ever carries a name that is not its file's, every such name gets a message in words,
# every control character is written \xHH, and a JSON path opens the file it names.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
png=$fixtures/imagemagick.png
pdf=$fixtures/ghostscript.pdf

# Under Wine, x. opens x, y. opens a y that is not there, and a device name the device. x. holds
# an image and x a PDF, so x.'s record would show x's answer.
mkdir -p odd/y.
cp "$pdf" odd/x
cp "$png" odd/x.
cp "$png" odd/y./inner.png
for name in f.pdf. 'g.pdf ' aux.c nul COM1.txt 'conin$'; do cp "$pdf" "odd/$name"; done
dot="a name that ends in a dot, which Windows drops"
space="a name that ends in a space, which Windows drops"
device="a Windows device name"
out=$("$classify" odd 2>err) && status=0 || status=$?
expect_eq "a walk: the one name Windows opens as it is gets a record" "$out" $'2\tFT_PDF\todd/x'
expect_eq "... every other name a message" "$(cat err)" "classify: $device: odd/COM1.txt
classify: $device: odd/aux.c
classify: $device: odd/conin\$
classify: $dot: odd/f.pdf.
classify: $space: odd/g.pdf 
classify: $device: odd/nul
classify: $dot: odd/x.
classify: $dot: odd/y.
classify: 8 path(s) not classified"
expect_eq "... and status 1" "$status" 1
out=$("$classify" odd/x odd/x. odd/y. odd/y./inner.png odd/f.pdf. 'odd/g.pdf ' odd/aux.c odd/nul \
  odd/COM1.txt 'odd/conin$' 2>err) && status=0 || status=$?
expect_eq "by name: the same" "$out" $'2\tFT_PDF\todd/x'
expect_eq "... a folder that ends in a dot refuses what lies below it too" "$(cat err)" \
  "classify: $dot: odd/x.
classify: $dot: odd/y.
classify: $dot: odd/y./inner.png
classify: $dot: odd/f.pdf.
classify: $space: odd/g.pdf 
classify: $device: odd/aux.c
classify: $device: odd/nul
classify: $device: odd/COM1.txt
classify: $device: odd/conin\$
classify: 9 path(s) not classified"
expect_eq "... and status 1" "$status" 1
expect_eq "--json: an error object each" "$("$classify" --json odd/x. 'odd/conin$' 2>/dev/null)" \
  "{\"path\":\"odd/x.\",\"error\":\"$dot\"}
{\"path\":\"odd/conin\$\",\"error\":\"$device\"}"

# A backslash is part of a Unix name; Windows splits the name there.
cp "$png" 'odd/a\b.png'
err=$("$classify" 'odd/a\b.png' 2>&1 >/dev/null) || true
expect_eq "a backslash in a name is named as the cause" "$err" \
  'classify: a backslash in a name, which Windows reads as a separator: odd/a\\b.png
classify: 1 path(s) not classified'

# Every path of --json, rebuilt from its members, opens the file it names, and a record's file
# is the one classified: the real names hold images, and the files named as the old escapes
# wrote those names hold PDFs.
mkdir j
for name in $'caf\xe9.png' $'c1\xc2\x9b.png' $'del\x7f.png' 'quote".png' 'back\slash.png' \
  $'esc\e.png' 'per%cent.png'; do
  cp "$png" "j/$name"
done
cp "$pdf" 'j/caf\xe9.png'
cp "$pdf" 'j/back\\slash.png'
"$classify" --json j >j.json 2>/dev/null || true
expect_eq "a record or an error object for each of the 9 files" "$(line_count "$(cat j.json)")" 9
rebuilt=$(perl -MJSON::PP -MMIME::Base64 -ne '
  my $record = JSON::PP->new->utf8->decode($_);
  my $path = $record->{path};
  utf8::encode($path);
  $path = decode_base64($record->{path_bytes}) if exists $record->{path_bytes};
  if (!-e $path) { print "no such file: $record->{path}\n"; next }
  next unless exists $record->{code};
  open(my $file, "<", $path) or die;
  read($file, my $head, 4);
  print "not the file classified: $record->{path}\n"
    unless ($record->{code} == 1 ? "\x89PNG" : "%PDF") eq $head;' j.json)
expect_eq "every JSON path opens its own file" "$rebuilt" ""
expect_eq "a name that is not UTF-8: readable, with its bytes" "$(grep '^{"path":"j/caf.\{1,3\}\.png"' j.json)" \
  '{"path":"j/caf�.png","path_bytes":"ai9jYWbpLnBuZw==","code":1,"name":"FT_IMAGE","mime":"image/png"}'

# Control characters as records, messages and notes show them: an image, a FIFO and a dangling
# link named with each. Windows takes no C0 character in a name, so ESC and BEL give messages
# where U+009B and DEL give records.
controls=(
  # character      as a line shows it  Windows opens the name
  "$(printf '\e')" '\x1b' no
  "$(printf '\a')" '\x07' no
  "$(printf '\xc2\x9b')" '\xc2\x9b' yes
  "$(printf '\x7f')" '\x7f' yes
)
mkdir c
expected=() gone=()
for ((i = 0; i < ${#controls[@]}; i += 3)); do
  c=${controls[i]} shown=${controls[i + 1]}
  cp "$png" "c/r$c.png"
  mkfifo "c/m$c.fifo"
  ln -s nowhere "c/n$c"
  gone+=("c/gone$c.png")
  if [ "${controls[i + 2]}" = yes ]; then
    expected+=($'1\tFT_IMAGE\t'"c/r$shown.png" "classify: not a regular file: c/m$shown.fifo")
    cause="no such file or folder"
  else
    cause="a name that Windows cannot open"
    expected+=("classify: $cause: c/r$shown.png" "classify: $cause: c/m$shown.fifo")
  fi
  expected+=("classify: a link that leads nowhere, not followed: c/n$shown"
    "classify: $cause: c/gone$shown.png" "classify: cannot read the list c/list$shown: $cause")
done
# A name that ends in a byte that is not UTF-8, which bash's read once lost in a UTF-8 locale.
ln -s nowhere $'c/l\xe9'
expected+=('classify: a link that leads nowhere, not followed: c/l\xe9')
"$classify" c "${gone[@]}" >c.out 2>&1 || true
"$classify" --json c >>c.out 2>&1 || true
for ((i = 0; i < ${#controls[@]}; i += 3)); do
  "$classify" -f "c/list${controls[i]}" >>c.out 2>&1 || true
done
expect_true "no control character reaches the terminal" \
  perl -ne 'exit 1 if /[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]/' c.out
missing=$(for line in "${expected[@]}"; do grep -qxF -- "$line" c.out || echo "$line"; done)
expect_eq "each name as a line shows it, in records, messages and notes" "$missing" ""
expect_true "... and in JSON as \\u00HH" grep -qF '{"path":"c/r\u009b.png","code":1' c.out

# A file that turns into a FIFO and back while it is classified is an image, not a regular
# file, or a file that kept changing through every try: never a 0 that belongs to neither.
cp "$png" swap.png
mkfifo swap.fifo
sleep 600 >swap.fifo &
holder=$!
exec 3<swap.fifo
perl -e 'while (1) { link "swap.png", "t1"; rename "t1", "p.png";
  link "swap.fifo", "t2"; rename "t2", "p.png" }' &
swapper=$!
until [ -e p.png ]; do sleep 0.1; done
swaps=()
for _ in {1..300}; do swaps+=(p.png); done
"$classify" -j 4 "${swaps[@]}" >swap.out 2>&1 || true
kill "$swapper" "$holder"
wait "$swapper" "$holder" 2>/dev/null || true
exec 3<&-
wrong=$(grep -v -x -e $'1\tFT_IMAGE\tp.png' -e 'classify: not a regular file: p.png' \
  -e 'classify: the file kept changing while it was classified: p.png' \
  -e 'classify: [0-9]* path(s) not classified' swap.out | sort | uniq -c || true)
expect_eq "300 answers while the file changes, none a 0 of neither" "$wrong" ""
finish
