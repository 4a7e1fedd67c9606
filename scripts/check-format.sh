#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says. With --changed only the
# files changed against HEAD (and untracked ones) are checked; by default every tracked file is.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

files=()
if [ "${1:-}" = "--changed" ]; then
  while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done < <(
    { git diff --name-only HEAD; git ls-files --others --exclude-standard; } |
      grep -E '\.(cpp|hpp|h|cc)$' | sort -u)
else
  while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z '*.cpp' '*.hpp' '*.h' '*.cc')
fi
[ ${#files[@]} -eq 0 ] && exit 0

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: files above differ from .clang-format; fix with: clang-format -i FILE" >&2
  exit 1
fi
