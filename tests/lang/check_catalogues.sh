#!/bin/sh
# The catalogues as gettext's own tools see them: each PO file passes
# msgfmt --check with every message translated (none untranslated, none
# fuzzy) and has every message of the template, and the template holds
# exactly the texts marked in the sources now.
# Usage: check_catalogues.sh SOURCE_DIR LANGGEN WORK_DIR VERSION
set -u
src=$1 langgen=$2 work=$3 version=$4
status=0
mkdir -p "$work"
for po in "$src"/po/*.po; do
    name=$(basename "$po")
    if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
        echo "$name: msgfmt --check fails: $stats"; status=1; continue
    fi
    case $stats in
        *fuzzy*|*untranslated*) echo "$name: not complete: $stats"; status=1 ;;
    esac
    if ! out=$(LC_ALL=C msgcmp "$po" "$src/po/faultblock.pot" 2>&1); then
        echo "$name: lacks messages of the template: $out"; status=1
    fi
    if grep -q '^#~' "$po"; then echo "$name: holds obsolete entries (msgattrib --no-obsolete)"; status=1; fi
done
cmake -DSOURCE_DIR="$src" -DLANGGEN="$langgen" -DWORK="$work/sources" -DOUT="$work/faultblock.pot" \
      -DVERSION="$version" -P "$src/cmake/MakePot.cmake" || exit 1
if ! diff -u -I '^"POT-Creation-Date:' "$src/po/faultblock.pot" "$work/faultblock.pot"; then
    echo "po/faultblock.pot is out of date with the sources: run make pot"; status=1
fi
exit $status
