#!/bin/bash
# Checks that the folders under src/ include only folders on floors below their own (or
# themselves), and that the two editors' folders never include each other. Prints every
# include that breaks the order and exits 1 if there is one.
#
#   bash scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors, lowest first; folders on one line share a floor and do not include each other.
floors=(
    "storage"
    "ui"
    "desktop"
    "checks report output"
    "sheets drivers"
    "app"
    "manual"
)

declare -A floor_of
for i in "${!floors[@]}"; do
    for folder in ${floors[$i]}; do
        floor_of[$folder]=$i
    done
done

status=0
for dir in src/*/; do
    folder=$(basename "$dir")
    if [[ -z ${floor_of[$folder]+set} ]]; then
        echo "src/$folder: not on any floor (add it to scripts/check-layers.sh)"
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        included=$(sed -E 's/^#include "([a-z]+)\/.*/\1/' <<<"$text")
        [[ $included == "$folder" ]] && continue
        if [[ -z ${floor_of[$included]+set} ]]; then
            echo "$file:$line: includes unknown folder $included"
            status=1
        elif ((floor_of[$included] >= floor_of[$folder])); then
            echo "$file:$line: $folder includes $included, which is not below it: $text"
            status=1
        fi
    done < <(grep -rnE '^#include "[a-z]+/' "$dir" || true)
done

if ((status == 0)); then
    echo "Layers: every include points down."
fi
exit $status
