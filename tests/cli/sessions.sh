#!/usr/bin/env bash
# scripts/classify on a tree of many folders spreads it over Wine sessions chosen by each file's
# case-folded path: the output, its messages and its status are those of one session, byte for
# byte, whatever the form of the records; each file goes to exactly one session, and keeps it
# whatever the run names it by; runs side by side, of every form, give the records of a lone run.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
for d in $(seq 24); do
  mkdir -p "tree/d$d/inner"
  for f in libreoffice.docx openpyxl.xlsx libreoffice.pptx libreoffice.doc ghostscript.pdf \
    imagemagick.png utf8-bom.txt zip-tree.zip; do
    cp "$fixtures/$f" "tree/d$d/$f"
  done
  printf 'plain %d' "$d" >"tree/d$d/inner/note.txt"
  printf '\xFF\xFEw' >"tree/d$d/inner/Zeta.txt"
done
mkdir tree/d3/inner/sub-dash tree/d3/inner/sub  # "sub-dash" sorts before "sub/" by path, not by name
printf 'aaa' >tree/d3/inner/sub/a.txt
printf 'bbb' >tree/d3/inner/sub-dash/b.txt
ln -s inner tree/d2/link-to-inner  # --json gives it an error object in its place, on every route
total=$(find tree -type f | wc -l)

# scripts/classify on one session and on all of them, same arguments: output, stderr, status.
compare() {
  local name=$1
  shift
  VEXTOR_SESSIONS=1 "$classify" "$@" >one.out 2>one.err && one=0 || one=$?
  VEXTOR_SESSION_LOG=$work/plan "$classify" "$@" >all.out 2>all.err && all=0 || all=$?
  expect_true "$name: the same records as one session" cmp one.out all.out
  expect_eq "$name: the same messages" "$(cat all.err)" "$(cat one.err)"
  expect_eq "$name: the same status" "$all" "$one"
}

compare "a tree" tree
expect_true "... spread over several sessions" grep -qE '^split [0-9]+ [0-9]+' plan
expect_eq "... every file once" "$(tail -n +2 plan | cut -f2 | sort | uniq | wc -l)" "$total"
expect_eq "... and no file twice" "$(tail -n +2 plan | wc -l)" "$total"
expect_eq "... folders walked as vextor-scan walks them" \
  "$(grep -A1 'tree/d3/inner/sub/a.txt' all.out | tail -1)" "8	FT_TEXT_ANSI	tree/d3/inner/sub-dash/b.txt"
compare "-0, --json, -b, --mime-type" -0 --json -b --mime-type tree "$work/tree/d1"
find tree -name '*.docx' | sort >docx.list
compare "-j 1 and a list" -j 1 -f docx.list
# A list on a pipe is planned as one in a file, each file in its own session.
"$classify" -f docx.list >list.out 2>list.err
sort docx.list | VEXTOR_SESSION_LOG=$work/plan "$classify" -f - >all.out 2>all.err
expect_true "a list on a pipe: spread over several sessions" grep -qE '^split [0-9]+ [0-9]+' plan
expect_true "... with the records of the list in a file" cmp list.out all.out
expect_eq "... and its messages" "$(cat all.err)" "$(cat list.err)"
compare "a missing path among them" tree/d1 absent tree/d2
expect_eq "... left to one vextor-scan" "$(head -1 plan)" "odd"

# The same files named another way, and from another folder: the same sessions.
VEXTOR_SESSION_LOG=$work/plan "$classify" tree >/dev/null
sessions_by_file() {
  tail -n +2 "$1" | awk -F'\t' -v strip="$2" '{ p = $2; sub(strip, "", p); print p "\t" $1 }' | sort -u
}
first=$(sessions_by_file plan "^tree/")
(cd tree && VEXTOR_SESSION_LOG=$work/plan2 "$classify" "$work/tree/d5" ./d6 ../tree/d7 >/dev/null)
second=$(sessions_by_file plan2 "^(\\./|\\.\\./tree/|$work/tree/)")
expect_eq "a file keeps its session, named by any path, from any folder" \
  "$(join -t $'\t' <(echo "$first") <(echo "$second") | awk -F'\t' '$2 != $3')" ""
expect_eq "... the second run named the files" "$(wc -l <<<"$second")" 30

# Runs side by side on the same packages of 3,000 entries, each a lone run's records byte for
# byte: a split run beside a split run, beside a run by a list (in a file, on a pipe, NUL-ended
# on a pipe), beside a run under another TMPDIR, and beside one left to a single vextor-scan (a
# missing path). A package's lock holds within one Wine server: no two runs may classify it in
# two servers at once.
mkdir side other-tmp
for d in $(seq 8); do
  mkdir "side/d$d"
  for p in $(seq 10); do
    if [ "$d$p" = 11 ]; then
      perl -MIO::Compress::Zip=:all -e '
        my $zip = IO::Compress::Zip->new($ARGV[0], Name => "[Content_Types].xml", Method => ZIP_CM_STORE)
          or die "zip: $!";
        print $zip "<Types/>";
        for my $i (1 .. 3000) { $zip->newStream(Name => "word/media/i$i.bin", Method => ZIP_CM_STORE); print $zip "x"; }
        $zip->close;' side/d1/p1.bin
    else
      cp side/d1/p1.bin "side/d$d/p$p.bin"
    fi
  done
done
find side -name '*.bin' | sort >side.list
VEXTOR_SESSIONS=1 "$classify" side >lone.out
expect_eq "a lone run: every package a word-processing one" "$(grep -c '^40	FT_DOCX	' lone.out)" 80
for pair in "split:split" "split:list" "split:pipe" "split:pipe0" "split:tmpdir" "split:one"; do
  pids=()
  for run in 1 2; do
    form=${pair%%:*}
    [ $run = 1 ] || form=${pair#*:}
    case $form in
      split) "$classify" side ;;
      list) "$classify" -f side.list ;;
      pipe) find side -name '*.bin' | sort | "$classify" -f - ;;
      pipe0) find side -name '*.bin' -print0 | sort -z | "$classify" -0 -f - | tr '\0' '\n' ;;
      tmpdir) TMPDIR=$work/other-tmp "$classify" side ;;
      one) "$classify" side absent ;;
    esac >"$run.out" 2>"$run.err" &
    pids+=($!)
  done
  wait "${pids[0]}" && s1=0 || s1=$?
  wait "${pids[1]}" && s2=0 || s2=$?
  wanted_err="" wanted=0
  [ "${pair#*:}" != one ] || wanted_err="classify: no such file or folder: absent
classify: 1 path(s) not classified" wanted=1
  expect_eq "side by side, $pair: both exit as a lone run" "$s1 $s2" "0 $wanted"
  expect_true "... the first has a lone run's records" cmp -s lone.out 1.out
  expect_true "... the second too" cmp -s lone.out 2.out
  expect_eq "... and a lone run's messages" "$(cat 1.err 2.err)" "$wanted_err"
done
expect_eq "no listing left beside the packages" "$(find side -name '*.log' | wc -l)" 0
# One server a prefix, whatever the TMPDIR of the run that started it.
servers=$(for prefix in "$VEXTOR_BUILD"/wineprefix "$VEXTOR_BUILD"/wine-session-*/wineprefix; do
  for environ in $(grep -lsF "WINEPREFIX=$prefix" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = wineserver ]; then echo "$prefix"; fi
  done
done | sort | uniq -d)
expect_eq "... no prefix has two servers" "$servers" ""
finish
