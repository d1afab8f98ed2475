#!/usr/bin/env bash
# A full disk: a listing whose bytes do not all reach the file, because a write or only the
# final flush fails, is a walk that did not complete, so the extension decides; nothing is left
# beside the packages, and with room again the same packages are walked.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: a tmpfs of the test's own can be mounted by root only"
  exit 77
fi
cd "$work"
make_package "$work/mid.bin" 3006
disk=$work/disk
mkdir "$disk"
mount -t tmpfs -o size=2m tmpfs "$disk"
trap 'umount "$disk" 2>/dev/null || umount -l "$disk"; rm -rf "$work"' EXIT
# A listing of thousands of lines fails at a write; one of a few lines only when it is flushed.
cp mid.bin "$disk/mid.bin"
cp "$fixtures/libreoffice.docx" "$disk/p.bin"
cp "$fixtures/libreoffice.xlsx" "$disk/s.bin"
cp "$fixtures/libreoffice.docx" "$disk/p.docx"
dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null || true
expect_eq "the disk is full" "$(df --output=avail -k "$disk" | tail -1 | tr -d ' ')" 0

out=$("$classify" disk/mid.bin disk/p.bin disk/s.bin disk/p.docx 2>err) && status=0 || status=$?
expect_eq "no listing reaches a full disk: the extension decides" "$out" \
  "0	FT_UNKNOWN	disk/mid.bin
0	FT_UNKNOWN	disk/p.bin
0	FT_UNKNOWN	disk/s.bin
40	FT_DOCX	disk/p.docx"
expect_eq "... with status 0 and no message" "$status:$(cat err)" "0:"
expect_eq "... and nothing left beside the packages" "$(ls "$disk" | tr '\n' ' ')" \
  "fill mid.bin p.bin p.docx s.bin "

# --why tells the same walk: the product's own, not a trial of its own that could succeed.
out=$("$classify" --why disk/mid.bin disk/p.bin 2>err) && status=0 || status=$?
short='not walked: the listing'"'"'s lines did not all reach the disk; content undecided, extension decides 0'
expect_eq "--why: the listing did not all reach the disk" "$(sed 's/.*; not walked/not walked/' <<<"$out")" \
  "$short
$short"
expect_eq "... and agrees with the answers, with no message" "$status:$(cat err)" "0:"

rm "$disk/fill"
expect_eq "with room again, each package is walked" \
  "$("$classify" disk/mid.bin disk/p.bin disk/s.bin disk/p.docx)" \
  "40	FT_DOCX	disk/mid.bin
40	FT_DOCX	disk/p.bin
41	FT_XLSX	disk/s.bin
40	FT_DOCX	disk/p.docx"
finish
