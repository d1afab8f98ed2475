#!/usr/bin/env bash
# Names as they are, through Wine: name bytes that are not UTF-8 are written \xHH in lines, kept
# in JSON's path_bytes and as themselves with -0, so that two names never print alike; a name
# Wine cannot tell from another gets a message rather than the other file's answer. Relative
# paths work from a working folder of any depth, and the length limit is said in the
# component's unit.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir -p n twins
printf '\xEF\xBB\xBFa' >$'n/latin1-\xe9.txt'
printf '\xFF\xFEb' >$'n/byte-\xff.txt'
printf 'ccc' >'n/byte-\xff.txt'  # the four characters \xff, not a byte
printf '\xEF\xBB\xBFd' >'n/replacement-�.txt'
printf '\xEF\xBB\xBFe' >$'twins/t\xfe.txt'
printf '\xFF\xFEf' >$'twins/t\xfd.txt'

out=$("$classify" n 2>err) && status=0 || status=$?
expect_eq "each byte that is not UTF-8 is written \\xHH, a backslash \\\\" "$out" \
  '8	FT_TEXT_ANSI	n/byte-\\xff.txt
10	FT_TEXT_UTF16	n/byte-\xff.txt
9	FT_TEXT_UTF8	n/latin1-\xe9.txt
9	FT_TEXT_UTF8	n/replacement-�.txt'
expect_eq "... with nothing on standard error" "$(cat err)" ""
expect_eq "... and status 0" "$status" 0
"$classify" -0 n >nul.out
expect_true "-0 writes the names byte for byte" cmp nul.out <(printf '%s\0' \
  $'8\tFT_TEXT_ANSI\tn/byte-\\xff.txt' $'10\tFT_TEXT_UTF16\tn/byte-\xff.txt' \
  $'9\tFT_TEXT_UTF8\tn/latin1-\xe9.txt' $'9\tFT_TEXT_UTF8\tn/replacement-\xef\xbf\xbd.txt')
expect_eq "JSON holds the name, and the bytes of one that is not UTF-8" \
  "$("$classify" --json $'n/byte-\xff.txt' 'n/byte-\xff.txt')" \
  '{"path":"n/byte-�.txt","path_bytes":"bi9ieXRlLf8udHh0","code":10,"name":"FT_TEXT_UTF16","mime":"text/plain"}
{"path":"n/byte-\\xff.txt","code":8,"name":"FT_TEXT_ANSI","mime":"text/plain"}'
expect_eq "a name given with its bytes opens that file" \
  "$("$classify" $'n/latin1-\xe9.txt' 'n/replacement-�.txt')" \
  '9	FT_TEXT_UTF8	n/latin1-\xe9.txt
9	FT_TEXT_UTF8	n/replacement-�.txt'
err=$("$classify" $'n/absent-\xe9.txt' 2>&1 >/dev/null) || true
expect_eq "a missing name with such bytes" "$err" 'classify: no such file or folder: n/absent-\xe9.txt
classify: 1 path(s) not classified'

# Wine lists t\xfe.txt and t\xfd.txt both as "t\uFFFD.txt" and opens one of them by it (the
# first it reads from the folder): that one is classified, the other is named.
out=$("$classify" twins 2>err) && status=0 || status=$?
case "$out" in
  $'9\tFT_TEXT_UTF8\ttwins/t\\xfe.txt' | $'10\tFT_TEXT_UTF16\ttwins/t\\xfd.txt') pass "one twin gets its own answer" ;;
  *) fail "one twin gets its own answer: $out" ;;
esac
expect_eq "... the other a message" "$(cat err)" 'classify: a name that Wine cannot tell from another one: twins/t�.txt
classify: 1 path(s) not classified'
expect_eq "... and status 1" "$status" 1
err=$("$classify" $'twins/t\xfe.txt' $'twins/t\xfd.txt' 2>&1 >/dev/null) || true
expect_eq "given by name, the twin Wine does not open is named" "$(line_count "$err")" 2
expect_true "... as one Wine cannot tell apart" grep -q '^classify: a name that Wine cannot tell from another one: twins/t\\xf[de].txt$' <<<"$err"

# A working folder deeper than Wine's own limit for one: the paths are absolute for the
# component, and shown as given.
deep=$work/$(printf 'd%.0s' {1..100})/$(printf 'e%.0s' {1..100})/$(printf 'f%.0s' {1..100})
mkdir -p "$deep"
printf '\xEF\xBB\xBFu' >"$deep/close.txt"
out=$(cd "$deep" && "$classify" ../../../n/latin1-$'\xe9'.txt 2>/dev/null)
expect_eq "a relative path from a deep working folder" "$out" \
  '9	FT_TEXT_UTF8	../../../n/latin1-\xe9.txt'
out=$(cd "$deep" && "$classify" close.txt 2>&1 | grep -v '^wine: could not open working directory' || true)
too_long="path too long for vextor.dll: its absolute Windows form has $((${#deep} + 12)) UTF-16 units, and the limit is 259"
expect_eq "a path too long for the component: a message alone, in the component's unit" "$out" \
  "classify: $too_long: close.txt
classify: 1 path(s) not classified"
out=$(cd "$deep" && "$classify" --json close.txt 2>/dev/null) || true
expect_eq "... and the same cause in JSON" "$out" "{\"path\":\"close.txt\",\"error\":\"$too_long\"}"
finish
