# shellcheck shell=bash disable=SC2034  # the names here are for the tests that source it
# Shared by the command-line tests: a scratch folder, the programs, and checks that count.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
classify=$root/scripts/classify
fixtures=$root/tests/fixtures/files
work=$(mktemp -d "${TMPDIR:-/tmp}/vextor-cli-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

pass() { echo "ok: $1"; }
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
# expect_eq NAME ACTUAL EXPECTED
expect_eq() {
  if [ "$2" == "$3" ]; then
    pass "$1"
  else
    fail "$1"
    diff <(printf '%s\n' "$3") <(printf '%s\n' "$2") | head -20 || true
  fi
}
# expect_true NAME COMMAND...
expect_true() {
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
# The number of lines in $1 (a final line without its end counts).
line_count() { printf '%s' "$1" | awk 'END { print NR }'; }
no_carriage_return() { ! printf '%s' "$1" | grep -q $'\r'; }
# A package of 110,000 stored entries at $1, whose walk lasts long enough to be met.
make_big_package() {
  perl -MIO::Compress::Zip=:all -e '
    my $z = IO::Compress::Zip->new($ARGV[0], Name => "[Content_Types].xml",
      Method => ZIP_CM_STORE, Zip64 => 1) or die;
    $z->print("<Types/>");
    for my $i (1 .. 110000) {
      $z->newStream(Name => sprintf("word/p%06d.xml", $i), Method => ZIP_CM_STORE, Zip64 => 1);
      $z->print("x");
    }
    $z->close;' "$1"
}
# make_package DEST PARTS: a package by Info-ZIP's zip with "[Content_Types].xml" first, as
# Office orders it, then _rels/, docProps/ and word/ with PARTS parts more under word/parts/,
# and no folder entries: walked, it elects "word".
make_package() {
  local tree i
  tree=$(mktemp -d "$work/tree.XXXXXX")
  mkdir -p "$tree/_rels" "$tree/docProps" "$tree/word/parts"
  printf '<Types/>\n' >"$tree/[Content_Types].xml"
  printf '<Relationships/>\n' >"$tree/_rels/.rels"
  printf '<Properties/>\n' >"$tree/docProps/app.xml"
  printf '<w:document/>\n' >"$tree/word/document.xml"
  for ((i = 1; i <= $2; i++)); do printf 'part %d\n' "$i" >"$tree/word/parts/p$i.xml"; done
  (cd "$tree" && zip -qX "$1" '[Content_Types].xml' && zip -qrXD "$1" . -x '[Content_Types].xml')
  rm -rf "$tree"
}
# A build folder of its own at $1: this build's programs and a copy of its prefix, so that
# every process of its sessions belongs to the test that made it.
make_own_build() {
  local file
  mkdir -p "$1"
  ln -s "$VEXTOR_BUILD/bin" "$1/bin"
  : >"$1/build.stamp"  # current: what this build folder has built is what runs
  # Files that other tests make and delete meanwhile may vanish while they are linked.
  cp -al "$VEXTOR_BUILD/wineprefix" "$1/wineprefix" 2>/dev/null || true
  for file in "$VEXTOR_BUILD"/wineprefix/*.reg "$VEXTOR_BUILD/wineprefix/.update-timestamp"; do
    cp --remove-destination "$file" "$1/wineprefix/${file##*/}"
  done
  rm -rf "$1"/wineprefix/drive_c/users/*/Temp/*
}
# The processes of the sessions of the build folder $1: every one whose environment names one
# of its prefixes.
session_processes_of() {
  local environ pid
  for environ in $(grep -lsF "WINEPREFIX=$1/" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && echo "$pid"
  done
  return 0
}
finish() {
  echo "$failures failure(s)"
  [ "$failures" = 0 ]
}
