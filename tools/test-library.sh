#!/usr/bin/env bash
# Installs the engine as a library into a scratch prefix, the way another program's developer
# would, and uses it from there:
#   - only the library's files arrive (static libraries, headers under include/impulsor, the
#     find_package files), and every installed header compiles on its own;
#   - the example of docs/library.md (examples/design_on_core) is configured with find_package
#     against that prefix, built, and run on a shipped series; its inputs and core are the program's
#     defaults, so its figures are those impulsor-cli shows when it designs that core anew.
#
#   bash tools/test-library.sh [BUILD_FOLDER [C++_COMPILER [IMPULSOR_CLI]]]
# (CTest runs it as impulsor_library.)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
compiler=${2:-c++}
cli=${3:-$build/bin/Impulsor/impulsor-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "docs/library.md shows the example and what it prints"
# The page's C++ block is the example's source, and the indented block after "it prints" is its
# output.
awk '/^```cpp$/ { code = 1; next } code && /^```$/ { code = 0 } code' \
  "$repo/docs/library.md" >"$work/readme-code.cpp"
diff -u "$repo/examples/design_on_core/main.cpp" "$work/readme-code.cpp" ||
  fail "the example of docs/library.md differs from examples/design_on_core/main.cpp"
awk '/it prints$/ { shown = 1; next }
     shown && /^    / { print substr($0, 5); printing = 1; next }
     shown && printing && !/^$/ { exit }' "$repo/docs/library.md" >"$work/readme-output.txt"
[[ -s $work/readme-output.txt ]] || fail "no output of the example in docs/library.md"

step "install"
cmake --install "$build" --prefix "$prefix" --component development >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }
(cd "$prefix" && find . -type f | sort) >"$work/installed"
cat "$work/installed"
for file in libimpulsor_engine.a libimpulsor_catalog.a impulsor/transformer_design.h \
            cmake/Impulsor/ImpulsorConfig.cmake cmake/Impulsor/ImpulsorConfigVersion.cmake; do
  grep -q "/$file\$" "$work/installed" || fail "not installed: $file"
done
if grep -v -e '^\./include/impulsor/[a-z_]*\.h$' -e '/libimpulsor_[a-z0-9]*\.a$' \
        -e '/cmake/Impulsor/Impulsor[A-Za-z-]*\.cmake$' "$work/installed"; then
  fail "installed beyond the library (above)"
fi

step "every header on its own"
for header in "$prefix"/include/impulsor/*.h; do
  echo "#include <impulsor/$(basename "$header")>" |
    "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$prefix/include" -x c++ - ||
    fail "$(basename "$header") does not compile alone"
done

step "the example, built with find_package"
cmake -S "$repo/examples/design_on_core" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure"; }
cmake --build "$work/example" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }

step "the example, run"
"$work/example/design_on_core" "$repo/Impulsor/data" >"$work/out.txt" ||
  { cat "$work/out.txt"; fail "the example failed"; }
cat "$work/out.txt"
diff -u "$work/readme-output.txt" "$work/out.txt" || fail "the example prints other than docs/library.md shows"
grep -qx 'status *0 (designed)' "$work/out.txt" || fail "not designed with status 0"
! grep -q '^message:' "$work/out.txt" || fail "the design raised messages"

step "the same design as the program shows"
# The example's inputs are the program's defaults and its core the default core, so the
# program's own automatic design of that core (--recalc) shows the same figures.
"$cli" --dir "$repo/Impulsor/data" --recalc >"$work/cli.txt" ||
  fail "impulsor-cli"
example() { sed -n "s/^$1  *\([0-9][0-9.]*\).*/\1/p" "$work/out.txt" | head -n 1; }
shown() { sed -n "s/^  $1  *\([0-9][0-9.]*\).*/\1/p" "$work/cli.txt" | head -n 1; }
same() {
  local ours theirs
  ours=$(example "$1")
  theirs=$(shown "$2")
  [[ -n $ours && $ours == "$theirs" ]] || fail "$1: the example prints '$ours', the program '$theirs'"
  echo "$1: $ours"
}
same '  turns' 'Число витков первичной обмотки'
same 'copper loss' 'Мощность потерь в обмотках'
same 'core loss' 'Мощность потерь в магнитопроводе'
same 'total loss' 'Полная мощность потерь'
same 'efficiency' 'Эффективность (КПД) трансформатора'
same 'temperature' 'Ожидаемая температура трансформатора'
echo "OK"
