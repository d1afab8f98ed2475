#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks the installed tree, then builds both example
# hosts as separate CMake projects against that prefix with find_package(vextor 1.0) and the
# toolchain file installed with it, and runs them on real files: what a host developer does
# with the package.
set -euo pipefail
build=$1 source=$2 toolchain=$3 emulator=$4 objdump=$5
work=$build/install-check
prefix=$work/prefix
installed_toolchain=$prefix/lib/cmake/vextor/${toolchain##*/}
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
(cd "$prefix" && find . -type f | sort) >"$work/tree"
sort >"$work/expected" <<TREE
./bin/vextor-scan.exe
./bin/vextor-scan.exe.debug
./bin/vextor.dll
./bin/vextor.dll.debug
./include/vextor/file_type_code.h
./include/vextor/file_type_info.h
./include/vextor/loader.h
./include/vextor/vextor.h
./lib/cmake/vextor/${toolchain##*/}
./lib/cmake/vextor/vextorConfig.cmake
./lib/cmake/vextor/vextorConfigVersion.cmake
./lib/cmake/vextor/vextorTargets.cmake
./share/doc/vextor/host-guide.md
TREE
diff -u "$work/expected" "$work/tree" || fail "the installed tree differs"
find "$build" "$prefix" -name '*.dll.a' -o -name '*.lib' | grep . && fail "an import library exists"

for binary in vextor.dll vextor-scan.exe; do
  sections=$("$objdump" -h "$prefix/bin/$binary")
  grep -q '\.debug_' <<<"$sections" && fail "$binary is installed with debug information"
  "${objdump%objdump}objcopy" --dump-section .gnu_debuglink="$work/link" "$prefix/bin/$binary" \
    "$work/scratch" 2>/dev/null || fail "$binary has no debuglink"
  [ "$(tr '\0' '\n' <"$work/link" | head -1)" = "$binary.debug" ] ||
    fail "$binary's debuglink does not name $binary.debug"
  grep -q '\.debug_info' <<<"$("$objdump" -h "$prefix/bin/$binary.debug")" ||
    fail "$binary.debug holds no debug information"
done
echo "sizes: $(cd "$prefix/bin" && stat -c '%n %s' vextor.dll vextor.dll.debug | tr '\n' ' ')"

# A package of another major version is refused.
mkdir -p "$work/too-new"
cat >"$work/too-new/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.20)
project(too_new LANGUAGES C)
find_package(vextor 2.0 REQUIRED)
PROJECT
if cmake -S "$work/too-new" -B "$work/too-new/build" -DCMAKE_TOOLCHAIN_FILE="$installed_toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/too-new.log" 2>&1; then
  fail "find_package(vextor 2.0) accepted version 1"
fi
# So is a package of the other width: a process loads only DLLs of its own. The other width's
# toolchain file comes from the source tree, as this package installs only its own.
case "$toolchain" in
  *mingw-i686.cmake) other=${toolchain%mingw-i686.cmake}mingw-x86_64.cmake ;;
  *) other=${toolchain%mingw-x86_64.cmake}mingw-i686.cmake ;;
esac
if cmake -S "$source/examples/c-host" -B "$work/other-width" -DCMAKE_TOOLCHAIN_FILE="$other" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/other-width.log" 2>&1; then
  fail "a host of the other width found this package"
fi
grep -q "version: 1.0.0 ([0-9]*bit)" "$work/other-width.log" ||
  fail "the other width was refused for another reason than the version file"

windows_path() { echo "Z:$1" | tr / '\\'; }
# Copies: a package's walk leaves a transient file beside it, and the fixture folder is another
# test's to watch.
files=$work/files
mkdir -p "$files"
cp "$source"/tests/fixtures/files/{libreoffice.docx,ghostscript.pdf,imagemagick.png} "$files"
paths=("$(windows_path "$files/libreoffice.docx")" "$(windows_path "$files/ghostscript.pdf")"
  "$(windows_path "$files/imagemagick.png")" "$(windows_path "$files/no-such-file.doc")")
# Builds example $1 into folder $2 against the installed package, with the CMake options after.
build_example() {
  local example=$1 out=$2
  shift 2
  if ! { cmake -S "$source/examples/$example" -B "$out" \
    -DCMAKE_TOOLCHAIN_FILE="$installed_toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "$@" && cmake --build "$out"; } >"$out.log" 2>&1; then
    cat "$out.log"
    fail "$example did not build against the installed package"
    return 1
  fi
  cmp -s "$out/vextor.dll" "$prefix/bin/vextor.dll" || fail "$example did not get the installed DLL"
}
# Checks the codes and names in the results $2 of host $1 on "${paths[@]}".
check_results() {
  cut -f1,2 "$2" | grep -aP '^-?\d+\t' >"$2.results" || true
  printf '40\tFT_DOCX\n2\tFT_PDF\n1\tFT_IMAGE\n0\tFT_UNKNOWN\n' | diff -u - "$2.results" ||
    fail "$1 gave other results"
}

# c-host includes <windows.h> itself and calls the IUnknown_ macros: it builds only where
# COBJMACROS comes before every Windows header.
for example in c-host cpp-host; do
  out=$work/$example
  build_example "$example" "$out" || continue
  $emulator "$out/$example.exe" "${paths[@]}" >"$out.stdout" 2>"$out.stderr" ||
    fail "$example exited with $?"
  check_results "$example" "$out.stdout"
  echo "$example:"; cat "$out.stdout"
done
# The walk of the .docx prints its entries and "Completed" on stdout: the C host shows them
# among its results, in text mode single-byte and ended by CR LF, the C++ host keeps them out.
grep -q '^Completed' "$work/c-host.stdout" || fail "c-host's stdout lacks the walker's lines"
grep -q $'^\\[Content_Types\\]\\.xml .*\r$' "$work/c-host.stdout" ||
  fail "c-host's text-mode stdout lacks the single-byte entry line of [Content_Types].xml"
grep -q Completed "$work/cpp-host.stdout" && fail "cpp-host's results hold the walker's lines"

# The bytes of stdin, as space-separated hex pairs.
hex() { od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/ $//'; }
# Text $1 in UTF-16LE.
utf16le() {
  local i
  for ((i = 0; i < ${#1}; i++)); do printf '%s\0' "${1:i:1}"; done
}
# With stdout in binary mode, the host's own lines end in LF alone, and the walker's entry lines
# come as UTF-16LE, each ended by LF in UTF-16LE too; "Completed" stays single-byte.
binary=$work/c-host.binary-stdout
if [ -x "$work/c-host/c-host.exe" ]; then
  $emulator "$work/c-host/c-host.exe" --binary-stdout "${paths[@]}" >"$binary" 2>"$binary.stderr" ||
    fail "c-host --binary-stdout exited with $?"
  check_results "c-host --binary-stdout" "$binary"
  bytes=$(hex <"$binary")
  [[ $bytes != *" 0d"* ]] || fail "c-host --binary-stdout wrote a carriage return"
  [[ $bytes == *"$(utf16le '[Content_Types].xml ' | hex)"* ]] ||
    fail "the walker's entry lines are not UTF-16LE on a binary-mode stdout"
  [[ $bytes == *"$(printf ')\0\n\0' | hex)$(printf 'Completed\n' | hex)"* ]] ||
    fail "a UTF-16LE entry line, then a single-byte Completed, was not seen"
fi

# Without -static a mingw-w64 C++ host imports the toolchain's run-time DLLs: it does not start
# where they are missing (Wine ends it with 53, the low byte of STATUS_DLL_NOT_FOUND, and says
# nothing) and runs with them beside it. These are the DLLs docs/host-guide.md names.
case "$toolchain" in
  *mingw-i686.cmake) runtime=(libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll) ;;
  *) runtime=(libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll) ;;
esac
shared=$work/cpp-host-shared
if build_example cpp-host "$shared" -DCPP_HOST_STATIC_RUNTIME=OFF; then
  compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \(.*\))$/\1/p' "$installed_toolchain")
  # What the host imports and what those import in turn, as far as the toolchain ships it.
  needed=() queue=("$shared/cpp-host.exe")
  while [ ${#queue[@]} -gt 0 ]; do
    for name in $("$objdump" -p "${queue[0]}" | awk '/DLL Name:/ {print $3}'); do
      path=$("$compiler" -print-file-name="$name")
      [[ $path == /* ]] && [[ " ${needed[*]} " != *" $name "* ]] || continue
      needed+=("$name")
      queue+=("$path")
    done
    queue=("${queue[@]:1}")
  done
  [ "$(printf '%s\n' "${needed[@]}" | LC_ALL=C sort | tr '\n' ' ')" = "${runtime[*]} " ] ||
    fail "cpp-host without -static needs [${needed[*]}], not [${runtime[*]}]"
  status=0
  $emulator "$shared/cpp-host.exe" "${paths[@]}" >"$shared.alone" 2>"$shared.alone.stderr" ||
    status=$?
  [ $status = 53 ] || fail "cpp-host without -static and its DLLs exited with $status, not 53"
  [ ! -s "$shared.alone" ] || fail "cpp-host without -static and its DLLs wrote results"
  for name in "${runtime[@]}"; do cp "$("$compiler" -print-file-name="$name")" "$shared/"; done
  $emulator "$shared/cpp-host.exe" "${paths[@]}" >"$shared.stdout" 2>"$shared.stderr" ||
    fail "cpp-host without -static exited with $? beside ${runtime[*]}"
  check_results "cpp-host without -static" "$shared.stdout"
fi
exit $failed
