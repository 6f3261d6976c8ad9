#!/usr/bin/env bash
# Extracts every translatable text into po/lumorisle.pot (the code through xgettext, the screen
# assets through extract-screen-texts.py) and merges the new template into each po/LANG.po.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git ls-files -- '*.cpp' '*.h' | grep -Ev '^(tests|bench|fuzz|tools|levels|leveltool|sim|engine|platform)/' | sort > "$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=_ --keyword=F_ --keyword=P_:1,2 --keyword=N_ --keyword=C_:1c,2 \
  --add-comments=TRANSLATORS: --package-name=Lumorisle --package-version=1.0.0 --no-wrap --force-po --sort-by-file --files-from="$tmp/files" -o "$tmp/code.pot"
scripts/extract-screen-texts.py . > "$tmp/assets.pot"
msgcat --use-first --no-wrap "$tmp/code.pot" "$tmp/assets.pot" -o "$tmp/all.pot"
# A stable header, so the template changes only when a text does.
msgcat --no-wrap "$tmp/all.pot" | sed -e '/^"POT-Creation-Date:/d' \
  -e '1,4c # The texts of Lumorisle the player reads, for translators. Made by scripts/update-pot.sh.' > po/lumorisle.pot
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" po/lumorisle.pot
  msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
