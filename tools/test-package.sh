#!/usr/bin/env bash
# Builds the Debian package from a built tree, checks it with lintian and the desktop-entry and
# AppStream validators, unpacks it into a throwaway root and uses it as a new user with an empty
# home folder:
#   - the installed impulsor-cli, started from /, prints the start-up design and makes the
#     design folder ~/Konstel with the Impulsor sub-folder, its link and the shipped files;
#   - the installed Konstel, started from / under a virtual X server, starts Impulsor in that
#     folder when its flyback picture is clicked.
#
#   bash tools/test-package.sh [BUILD_FOLDER]     (default: build; CTest runs it as impulsor_package)
# Needs dpkg-deb, lintian, desktop-file-validate, appstreamcli, xvfb-run, xdotool and pdfinfo
# (tools/install-deps.sh installs them).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

version=$(sed -n 's/^project(Impulsor VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
[[ -n $version ]] || fail "no project version in CMakeLists.txt"

step "package"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/package/impulsor_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no package $deb"
[[ $(dpkg-deb -f "$deb" Section) == electronics ]] || fail "section is not electronics"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libstdc++6 libc6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

step "lintian"
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || true
((status == 0)) || fail "lintian reports errors"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

step "desktop entries and metainfo"
desktop-file-validate "$usr"/share/applications/ru.velirand.{Impulsor,Konstel}.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/ru.velirand.{Impulsor,Konstel}.metainfo.xml
for id in ru.velirand.Impulsor ru.velirand.Konstel; do
  [[ -s "$usr/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no icon $id.svg"
done

step "version"
[[ $("$usr/bin/impulsor-cli" --version) == "impulsor-cli $version" ]] || fail "--version"

step "impulsor-cli links no Qt and draws --report through its module"
# The report module is loaded only for --report, so a scripted call starts as fast as a build
# without the window.
if ldd "$usr/bin/impulsor-cli" | grep -qi qt; then fail "impulsor-cli links Qt: $(ldd "$usr/bin/impulsor-cli")"; fi
[[ -f "$usr/lib/impulsor/impulsor-report.so" ]] ||
  fail "no report module"
home="$work/home-report"
mkdir "$home"
(cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$usr/bin/impulsor-cli" --auto --report design) \
  >/dev/null 2>"$work/report.err" || { cat "$work/report.err"; fail "--report ended with $?"; }
[[ $(pdfinfo "$home/Konstel/Impulsor/design.pdf" | sed -n 's/^Pages: *//p') == 1 ]] ||
  fail "no one-page report"

step "bash completion knows every option and key of --help"
help=$("$usr/bin/impulsor-cli" --lang ru --help)
complete_words() {
  # The completions offered for the words given, as bash would offer them.
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
           _impulsor_cli; printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$usr/share/bash-completion/completions/impulsor-cli" impulsor-cli "$@"
}
options=$(complete_words "")
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qx -- "$option" <<<"$options" || fail "completion lacks $option"
done
keys=$(complete_words --set "")
for key in $(sed -n '/^Ключи --set/,/^Текст/s/^  \([A-Za-z0-9_]*\) .*/\1/p' <<<"$help"); do
  grep -qx -- "$key=" <<<"$keys" || fail "completion lacks --set $key"
done
[[ $(complete_words --supply "") == $'dc\nac' ]] || fail "completion of --supply"
[[ $(complete_words --lang "") == $'ru\nen' ]] || fail "completion of --lang"

step "impulsor-cli in English, with the installed catalog and manual page"
english=$("$usr/bin/impulsor-cli" --lang en --help)
[[ $english == *"--set KEY=VALUE"* ]] || fail "the installed impulsor-cli speaks no English"
# A Cyrillic letter is two bytes in UTF-8, the first D0 to D3.
if LC_ALL=C grep -qP '[\xD0-\xD3][\x80-\xBF]' <<<"$english"; then fail "Russian in the English help"; fi
for page in "$usr/share/man/man1/impulsor-cli.1.gz" "$usr/share/man/ru/man1/impulsor-cli.1.gz"; do
  [[ -s $page ]] || fail "no manual page $page"
done

step "impulsor-cli for a new user, from /"
home="$work/home"
mkdir "$home"
as_new_user() { (cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$@"); }
as_new_user "$usr/bin/impulsor-cli" --format json >"$work/installed.json" ||
  fail "installed impulsor-cli ended with $?"
# The start-up design is the one the program shows on the shipped data in its own folder.
"$build/bin/Impulsor/impulsor-cli" --dir "$repo/Impulsor/data" --format json >"$work/expected.json"
cmp -s "$work/installed.json" "$work/expected.json" || fail "the start-up design differs"
folder="$home/Konstel/Impulsor"
[[ $(readlink "$folder/Impulsor") == "$usr/bin/Impulsor" ]] || fail "no link to the program"
for shipped in "$usr"/share/impulsor/*.txt; do
  cmp -s "$shipped" "$folder/${shipped##*/}" || fail "not shipped: ${shipped##*/}"
done
[[ -s "$usr/share/impulsor/impulsor-design.schema.json" ]] || fail "no schema of the JSON design"
# A series the user changed stays the user's on the next start.
printf 'my own cores\r\n' >"$folder/KVZN-TH cores.txt"
as_new_user "$usr/bin/impulsor-cli" --series "KVZF-TH cores" >/dev/null 2>&1
[[ $(cat "$folder/KVZN-TH cores.txt") == $'my own cores\r' ]] || fail "a changed series was overwritten"

step "a folder or a pipe under a file's name stops no installed program"
# A user may put anything into the design folder: a folder where a series was, a pipe with no
# writer (reading it would wait for ever), or a pipe as the record of what was shipped. The
# windows draw themselves into a picture and end (the series they open is left as it was).
home="$work/home-odd"
mkdir "$home"
as_new_user "$usr/bin/impulsor-cli" >/dev/null || fail "first start ended with $?"
folder="$home/Konstel/Impulsor"
rm "$folder/KVZF-TH cores.txt" "$folder/KVZM-TH cores.txt" "$folder/.shipped"
mkdir "$folder/KVZF-TH cores.txt"
mkfifo "$folder/KVZM-TH cores.txt" "$folder/.shipped"
status=0
as_new_user timeout 30 "$usr/bin/impulsor-cli" --format json >"$work/odd.json" 2>"$work/odd.err" ||
  status=$?
((status == 0)) || { cat "$work/odd.err"; fail "impulsor-cli with odd files ended with $status"; }
grep -q '"KVZ[FM]-TH cores"' "$work/odd.json" && fail "a folder or a pipe is offered as a series"
for program in Impulsor Konstel; do
  status=0
  as_new_user timeout 60 env QT_QPA_PLATFORM=offscreen IMPULSOR_SCREENSHOT="$work/odd.png" \
    KONSTEL_SCREENSHOT="$work/odd.png" "$usr/bin/$program" >/dev/null 2>"$work/odd.err" || status=$?
  ((status == 0)) || { cat "$work/odd.err"; fail "$program with odd files ended with $status"; }
done
[[ -d "$folder/KVZF-TH cores.txt" && -p "$folder/KVZM-TH cores.txt" ]] || fail "odd files were replaced"

step "a relative HOME is refused, not taken from the current folder"
mkdir "$work/elsewhere"
status=0
(cd "$work/elsewhere" && env -i HOME=relative-home PATH=/usr/bin:/bin "$usr/bin/impulsor-cli") \
  >/dev/null 2>"$work/relative.err" || status=$?
((status == 1)) || fail "impulsor-cli with HOME=relative-home ended with $status"
grep -q "HOME is not an absolute path" "$work/relative.err" || fail "no reason: $(cat "$work/relative.err")"
[[ -z $(ls -A "$work/elsewhere") ]] || fail "a design folder was made in the current folder"

step "Konstel from / under Xvfb, click on the flyback picture"
home="$work/home-konstel"
mkdir "$home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/click.sh" <<'SCRIPT'
set -euo pipefail
usr=$1 home=$2 report=$3
(cd / && exec env -u QT_QPA_PLATFORM HOME="$home" "$usr/bin/Konstel") &
konstel=$!
trap 'kill "$konstel" 2>/dev/null || true' EXIT
# Windows are found by their class, which Qt sets from the program's name: a title in Cyrillic
# is matched only under a UTF-8 locale, and a fresh machine may set none.
window=$(timeout 20 xdotool search --sync --onlyvisible --classname '^Konstel$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The flyback picture: button centre at (470, 44) dialog units of a 680 x 288 client under the
# menu bar (about 25 pixels).
menu=25
x=$((WIDTH * 470 / 680))
y=$((menu + (HEIGHT - menu) * 44 / 288))
xdotool mousemove --window "$window" "$x" "$y" click 1
impulsor=$(timeout 20 xdotool search --sync --onlyvisible --classname '^Impulsor$' | head -1)
pid=$(xdotool getwindowpid "$impulsor")
printf '%s\n%s\n' "$(readlink "/proc/$pid/cwd")" "$(readlink "/proc/$pid/exe")" >"$report"
kill "$pid"
SCRIPT
# As on a fresh machine: no locale at all.
timeout 90 env -u LANG -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_CTYPE \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/click.sh" "$usr" "$home" "$work/launch" ||
  fail "Konstel did not start Impulsor"
[[ -s "$work/launch" ]] || fail "no report of the started program"
{ read -r cwd; read -r exe; } <"$work/launch"
[[ $cwd == "$home/Konstel/Impulsor" ]] || fail "Impulsor started in $cwd"
[[ $exe == "$usr/bin/Impulsor" ]] || fail "the started program is $exe"
[[ -d "$home/Konstel/Impulsor" && -f "$home/Konstel/Impulsor/ReadMe.txt" ]] ||
  fail "Konstel did not make the design centre"

echo "package checks passed: $(basename "$deb")"
