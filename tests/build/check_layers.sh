#!/usr/bin/env bash
# The floors of the source tree: every quoted #include of the shipped code and the tools names
# a header its folder may use, and the check fails on any other. From the top down, component/,
# detect/, zipwalk/ and rules/ each use their own headers and those of the floors below;
# foundation/ (beside them) is for all but rules/, which stays free of Windows headers;
# include/vextor/ is the public face, which uses nothing else. host/ reaches the component
# only through its decision's header. Each tool lists what it uses in its "uses" file.
# Usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
failed=0

# allowed FOLDER: the prefixes (ending in /) and whole header paths FOLDER's files may include.
allowed() {
  case $1 in
    component) echo "component/ detect/ zipwalk/ rules/ foundation/ vextor/" ;;
    detect) echo "detect/ zipwalk/ rules/ foundation/ vextor/" ;;
    zipwalk) echo "zipwalk/ rules/ foundation/ vextor/" ;;
    rules) echo "rules/ vextor/file_type_code.h" ;;
    foundation) echo "foundation/" ;;
    include) echo "vextor/" ;;
    host) echo "host/ foundation/ vextor/ component/file_type_decision.h" ;;
    tools/*)
      [ -f "$1/uses" ] || { echo "FAIL: $1 has no uses file" >&2; return 1; }
      printf '%s/ ' "$1"
      grep -v '^#' "$1/uses" | tr '\n' ' '
      ;;
  esac
}

check_folder() {
  local folder=$1 uses file line header ok use
  uses=$(allowed "$folder") || { failed=1; return; }
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      header=${line#*\"}
      header=${header%%\"*}
      ok=0
      for use in $uses; do
        case $use in
          */) [[ $header == "$use"* ]] && ok=1 ;;
          *) [[ $header == "$use" ]] && ok=1 ;;
        esac
      done
      if [ "$ok" = 0 ]; then
        echo "FAIL: $file includes \"$header\", which $folder/ may not use"
        failed=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
}

for folder in component detect zipwalk rules foundation include host tools/*; do
  [ -d "$folder" ] || continue
  # A tool of scripts alone includes nothing.
  [ -n "$(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print -quit)" ] ||
    continue
  check_folder "$folder"
done
[ "$failed" = 0 ] && echo "ok: every include keeps to its floor"
exit "$failed"
