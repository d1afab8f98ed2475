#!/usr/bin/env bash
# A private package's entry names stay private: while its walk is under way, another user who
# may read the package's folder cannot open the listing beside it; the walk itself still reads
# the listing back and answers.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
build=${VEXTOR_BUILD:-$root/build}
if [ "$(id -u)" != 0 ]; then
  echo "skipped: trying the listing as another user needs root"
  exit 77
fi
shared=$(mktemp -d "/tmp/vextor-private.XXXXXX")
trap 'rm -rf "$work" "$shared"' EXIT
chmod 755 "$shared"
make_package "$shared/secret.docx" 3006
chmod 600 "$shared/secret.docx"
listing=$shared/secret.docx.log
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }

# The walk prints every entry on the host's standard output, here a pipe that nobody reads yet:
# once the pipe is full, the walk waits there, with its listing made and open.
mkfifo "$work/out"
WINEPREFIX="$build/wineprefix" WINEDEBUG=-all wine "$build/bin/cli_c_host.exe" \
  "Z:${shared//\//\\}\\secret.docx" >"$work/out" 2>"$work/err" &
host=$!
exec 3<"$work/out"
for ((i = 0; i < 1200; i++)); do
  [ ! -e "$listing" ] && kill -0 "$host" 2>/dev/null || break
  sleep 0.1
done
expect_true "the walk is under way, its listing made" test -e "$listing"
expect_true "... another user may read the package's folder" as_nobody ls "$shared"
expect_eq "... but cannot open the listing" "$(as_nobody cat "$listing" 2>&1 >/dev/null)" \
  "cat: $listing: Permission denied"
expect_eq "... whose mode lets no other user in" "$((8#$(stat -c %a "$listing") & 8#007))" 0

out=$(cat <&3)
exec 3<&-
wait "$host" && status=0 || status=$?
expect_eq "the walk read its listing back and elected word" \
  "$(tail -1 <<<"$out" | tr -d '\r' | cut -f1,2):$status" "40	FT_DOCX:0"
expect_eq "... and the listing is gone" "$(ls "$shared")" "secret.docx"
finish
