#!/bin/bash
# Whether a translation catalog translates every text the programs mark for translation:
#   tools/check-catalog.sh CATALOG.po        (from the project's folder)
# xgettext gathers the marked texts of Impulsor and Konstel (translate, translateIn, N_) into a
# template; msgcmp then names each one the catalog lacks, leaves untranslated or marks fuzzy.
# Also: tools/check-catalog.sh --template FILE.pot writes the template and ends, for a
# translator starting a new language (msginit -i FILE.pot -l de).
set -euo pipefail
cd "$(dirname "$0")/.."

template=$(mktemp --suffix=.pot)
trap 'rm -f "$template"' EXIT
mapfile -t sources < <(find Impulsor Konstel \( -name '*.cpp' -o -name '*.h' \) \
                         -not -path '*/tests/*' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file \
  --keyword= --keyword=translate --keyword=translateIn:1c,2 --keyword=N_ \
  --package-name=Impulsor -o "$template" "${sources[@]}"

if [ "${1:-}" = "--template" ]; then
  cp "$template" "$2"
  exit 0
fi
catalog=${1:?usage: tools/check-catalog.sh CATALOG.po}
msgcmp "$catalog" "$template"
echo "$(grep -c '^msgid ' "$template") marked texts, all translated in $catalog"
