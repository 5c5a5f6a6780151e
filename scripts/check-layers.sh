#!/bin/bash
# Checks that the folders under src/ include only folders on floors below their own (or
# themselves), and that the two editors' folders never include each other. The storage
# folder is itself floors: its rooms are checked as folders of their own. Prints every
# include that breaks the order and exits 1 if there is one.
#
#   bash scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors, lowest first; folders on one line share a floor and do not include each other.
floors=(
    "storage/platform"
    "storage/records"
    "storage/files"
    "storage/server"
    "storage/open"
    "storage/copies"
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

# The folder an include names: a room for "storage/<room>/Foo.h", else the first part.
included_folder() {
    local path=$1
    if [[ $path =~ ^storage/([A-Za-z]+)/ ]]; then
        echo "storage/${BASH_REMATCH[1]}"
    else
        echo "${path%%/*}"
    fi
}

status=0
while IFS= read -r dir; do
    folder=${dir#src/}
    if [[ -z ${floor_of[$folder]+set} ]]; then
        echo "src/$folder: not on any floor (add it to scripts/check-layers.sh)"
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        path=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$text")
        included=$(included_folder "$path")
        [[ $included == "$folder" ]] && continue
        if [[ -z ${floor_of[$included]+set} ]]; then
            echo "$file:$line: includes unknown folder $included"
            status=1
        elif ((floor_of[$included] >= floor_of[$folder])); then
            echo "$file:$line: $folder includes $included, which is not below it: $text"
            status=1
        fi
    done < <(grep -nHE '^#include "[a-z]+/' "$dir"/*.h "$dir"/*.cpp 2>/dev/null || true)
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sort -u)

if ((status == 0)); then
    echo "Layers: every include points down."
fi
exit $status
