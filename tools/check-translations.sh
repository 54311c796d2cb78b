#!/bin/bash
# check-translations.sh LUPDATE SOURCE_ROOT AREA...: runs lupdate over each area's code into
# a copy of its Linguist file and fails on any text without English or English without text.
set -euo pipefail
lupdate=$1
root=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for area in "$@"; do
    ts="$root/translations/volnoris_${area}_en.ts"
    copy="$work/${area}.ts"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -target-language en -extensions cpp,h -I "$root" "$root/$area" -ts "$copy"
    if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
        echo "translations/volnoris_${area}_en.ts is not up to date with $area/ (update_translations):"
        grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" | grep '<source>' | head -40 || true
        status=1
    fi
done
[ $status -eq 0 ] && echo "every text has its English"
exit $status
