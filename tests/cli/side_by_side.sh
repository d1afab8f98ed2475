#!/usr/bin/env bash
# Three scripts/classify runs at once in one checkout, two of them on the same packages, and a
# fourth that is stopped half way: the three complete with their full output and status, and
# the one stopped ends neither their Wine session nor their processes.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir texts packages
for i in $(seq 400); do printf '\xEF\xBB\xBFtext %d' "$i" >"texts/$i.txt"; done
for i in $(seq 40); do
  cp "$fixtures/libreoffice.docx" "packages/$i.docx"
  cp "$fixtures/openpyxl.xlsx" "packages/$i.xlsx"
  cp "$fixtures/libreoffice.pptx" "packages/$i.pptx"
done
expected_texts=$(for f in texts/*; do printf '9\tFT_TEXT_UTF8\t%s\n' "$f"; done)
expected_packages=$(for f in packages/*; do
  case $f in
    *.docx) printf '40\tFT_DOCX\t%s\n' "$f" ;;
    *.xlsx) printf '41\tFT_XLSX\t%s\n' "$f" ;;
    *.pptx) printf '42\tFT_PPTX\t%s\n' "$f" ;;
  esac
done)

stopped_args=()
for i in $(seq 50); do stopped_args+=(texts); done  # 20000 records: far longer than the others
# In one session, whose records come as they are made, so that it is stopped half way.
VEXTOR_SESSIONS=1 "$classify" -j 1 "${stopped_args[@]}" >stopped.out 2>stopped.err &
stopped=$!
"$classify" texts >1.out 2>1.err &
one=$!
"$classify" packages >2.out 2>2.err &
two=$!
"$classify" -j 2 packages >3.out 2>3.err &
three=$!
for i in $(seq 600); do  # until it classifies, and the others with it
  [ -s stopped.out ] && break
  sleep 0.1
done
kill -TERM "$stopped" || true
wait "$stopped" && status=0 || status=$?
expect_eq "the stopped run exits 143" "$status" 143
expect_eq "... with one line" "$(cat stopped.err)" "classify: interrupted by SIGTERM"
expect_true "... before its end" [ "$(line_count "$(cat stopped.out)")" -lt 20000 ]
for run in "$one:1" "$two:2" "$three:3"; do
  wait "${run%%:*}" && status=0 || status=$?
  expect_eq "run ${run#*:} exits 0" "$status" 0
  expect_eq "run ${run#*:} writes nothing on stderr" "$(cat "${run#*:}.err")" ""
done
expect_eq "run 1 has all its records" "$(cat 1.out)" "$expected_texts"
# Two runs classify the same packages at once: each gets every answer, none sees the other's
# entry listings.
expect_eq "run 2 has all its records" "$(cat 2.out)" "$expected_packages"
expect_eq "run 3 has all its records" "$(cat 3.out)" "$expected_packages"
expect_eq "no listing is left beside the packages" "$(find packages -name '*.log' | wc -l)" 0
finish
