#!/usr/bin/env bash
# Reads the export and import tables of the built DLL and host and fails when the DLL exports
# anything but the two COM entry points by their plain names, or when either imports anything
# but system DLLs (a host machine has no compiler runtime), or when one is not of the build's
# width.
set -euo pipefail
objdump=$1; shift
format=$1; shift
dll=$1; shift
system_dlls='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|msvcrt|shell32|ntdll|version)\.dll$'
failed=0

exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  grep -E "^\s*\[ *[0-9]+\]" | awk '{print $NF}' | sort | tr '\n' ' ')
if [ "$exports" != "DllCanUnloadNow DllGetClassObject " ]; then
  echo "FAIL: $dll exports [$exports], expected exactly DllCanUnloadNow and DllGetClassObject"
  failed=1
fi

for binary in "$dll" "$@"; do
  if ! "$objdump" -f "$binary" | grep -q "file format $format\$"; then
    echo "FAIL: $binary is not of the format $format"
    failed=1
  fi
  imports=$("$objdump" -p "$binary" | awk '/DLL Name:/ {print $3}')
  [ -n "$imports" ] || { echo "FAIL: no import table read from $binary"; failed=1; }
  for name in $imports; do
    if ! echo "$name" | tr 'A-Z' 'a-z' | grep -qE "$system_dlls"; then
      echo "FAIL: $binary imports $name, which is not a system DLL"
      failed=1
    fi
  done
  echo "$(basename "$binary") imports: $(echo $imports)"
done
echo "$(basename "$dll") exports: $exports"
exit $failed
