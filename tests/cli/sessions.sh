#!/usr/bin/env bash
# scripts/classify on a tree of many folders spreads it over Wine sessions chosen by folder:
# the output, its messages and its status are those of one session, byte for byte, whatever
# the form of the records; each file goes to exactly one session, the one of its folder, and
# a folder keeps its session whatever the run names it by.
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
# A folder's files all in one session: the pairs (folder, session) are as many as the folders.
folders=$(tail -n +2 plan | awk -F'\t' '{ sub("/[^/]*$", "", $2); print $1 "\t" $2 }' | sort -u)
expect_eq "... each folder's files in one session" "$(cut -f2 <<<"$folders" | sort | uniq -d)" ""
expect_eq "... folders walked as vextor-scan walks them" \
  "$(grep -A1 'tree/d3/inner/sub/a.txt' all.out | tail -1)" "8	FT_TEXT_ANSI	tree/d3/inner/sub-dash/b.txt"
compare "-0, --json, -b, --mime-type" -0 --json -b --mime-type tree "$work/tree/d1"
find tree -name '*.docx' | sort >docx.list
compare "-j 1 and a list" -j 1 -f docx.list
compare "a missing path among them" tree/d1 absent tree/d2
expect_eq "... left to one vextor-scan" "$(head -1 plan)" "odd not a regular file: absent"

# The same folders named another way, and from another folder: the same sessions.
VEXTOR_SESSION_LOG=$work/plan "$classify" tree >/dev/null
sessions_by_folder() {
  tail -n +2 "$1" | awk -F'\t' -v strip="$2" '{ p = $2; sub("/[^/]*$", "", p); sub(strip, "", p); print p "\t" $1 }' | sort -u
}
first=$(sessions_by_folder plan "^tree/")
(cd tree && VEXTOR_SESSION_LOG=$work/plan2 "$classify" "$work/tree/d5" . >/dev/null)
second=$(sessions_by_folder plan2 "^(\\./|$work/tree/)")
expect_eq "a folder keeps its session, named by any path, from any folder" \
  "$(join -t $'\t' <(echo "$first") <(echo "$second") | awk -F'\t' '$2 != $3')" ""
expect_true "... the second run named the folders" [ "$(wc -l <<<"$second")" -ge 48 ]

# Two runs on the same packages at once: both get every answer.
"$classify" tree >side1.out 2>side1.err &
one=$!
"$classify" tree >side2.out 2>side2.err &
two=$!
wait "$one" && s1=0 || s1=$?
wait "$two" && s2=0 || s2=$?
VEXTOR_SESSIONS=1 "$classify" tree >one.out
expect_eq "side by side: both exit 0" "$s1 $s2" "0 0"
expect_true "... the first has every answer" cmp one.out side1.out
expect_true "... the second too" cmp one.out side2.out
expect_eq "... no listing left beside the packages" "$(find tree -name '*.log' | wc -l)" 0
finish
