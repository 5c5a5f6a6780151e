#!/usr/bin/env bash
# Runs every test program of a Windows cross-build under Wine, headless (offscreen), two at a
# time, and sums up their results. Usage: scripts/wine-tests.sh <build dir> <Qt prefix>
# Test programs under Wine print nothing on the console, so each writes its results to a
# file beside itself, which is read here.
set -uo pipefail
build=$(cd "$1" && pwd)
qt=$2
cache=${VELMORA_CACHE:-$HOME/.cache/velmora}

export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
unset DISPLAY

windows_path() { echo "Z:${1//\//\\}"; }
mingw=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | head -1)
# libpq and OpenSSL, when the cross-build links them, come from the same cache as Qt.
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$mingw");$(windows_path /usr/x86_64-w64-mingw32/lib);$(windows_path "$cache/libpq-mingw/bin");$(windows_path "$cache/openssl-mingw/bin")"

# A prefix of our own, made once: no crash dialogs, and the Linux build's font families
# standing in for Verdana, Tahoma, Arial and Courier New (Wine has none of them), so text is
# measured as in the Linux suite.
if [ ! -f "$WINEPREFIX/.velmora-ready-2" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    for pair in "Verdana=DejaVu Sans" "Tahoma=DejaVu Sans" "Arial=Liberation Sans" \
        "Courier New=Liberation Mono" "Times New Roman=Liberation Serif" "MS Shell Dlg=DejaVu Sans" \
        "MS Shell Dlg 2=DejaVu Sans" "Segoe UI=DejaVu Sans"; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f \
            >/dev/null 2>&1
    done
    # Wine keeps Unix variables named QT_* from Windows programs, so the tests' own settings
    # go into the prefix's environment: headless windows, and the offscreen platform's fonts
    # (it reads a folder, not the system's list).
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null 2>&1
    "$wine" wineboot -s >/dev/null 2>&1 || true
    touch "$WINEPREFIX/.velmora-ready-2"
fi

# run_one EXE [TAG]: TAG names a second pass of the same program (its files and its line).
run_one() {
    local exe=$1 tag=${2:-} name dir result
    name=$(basename "$exe" .exe)
    dir=$(dirname "$exe")
    result=$dir/$name$tag.results.txt
    rm -f "$result"
    (cd "$dir" && timeout 900 "$wine" "$name.exe" -o "$name$tag.results.txt,txt" >/dev/null 2>&1)
    local status=$?
    local totals
    totals=$(grep -a '^Totals:' "$result" 2>/dev/null | tail -1)
    local line
    if [ -z "$totals" ]; then
        line="NO RESULT $name$tag (exit $status)"
    elif [ "$status" -ne 0 ]; then
        line="FAILED    $name$tag: ${totals#Totals: }"
    else
        line="passed    $name$tag: ${totals#Totals: }"
    fi
    echo "$line" >"$dir/$name$tag.status"
    echo "$line"
}
export -f run_one windows_path
export wine

mapfile -t tests < <(find "$build/tests" -name 'tst_*.exe' | sort)
echo "Running ${#tests[@]} test programs under Wine"
printf '%s\n' "${tests[@]}" | xargs -P2 -I{} bash -c 'run_one "$1"' _ {} >/dev/null
summary=$(for exe in "${tests[@]}"; do cat "${exe%.exe}.status"; done)
echo "$summary"

# The tests of the stores once more against a private PostgreSQL started on this machine for
# the run (the Linux suite's own script): Wine programs reach it at 127.0.0.1 through the
# Windows libpq, as a firm's PCs reach their server. The programs are those the Linux suite
# runs on both stores, and the server store's own.
root=$(cd "$(dirname "$0")/.." && pwd)
if command -v initdb >/dev/null 2>&1 || ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
    server=$(mktemp -d)
    trap 'bash "$root/scripts/test-server.sh" stop "$server/db" >/dev/null 2>&1; rm -rf "$server"' EXIT
    bash "$root/scripts/test-server.sh" start "$server/db" >/dev/null
    export VELMORA_TEST_SERVER VELMORA_TEST_SERVER_TLS
    VELMORA_TEST_SERVER=$(cat "$server/db/connection")
    # The test authorities' folder as Windows programs name it: Wine's drive Z: is "/".
    # Forward slashes, as a backslash escapes the next letter in a libpq connection string.
    VELMORA_TEST_SERVER_TLS=Z:$(cat "$server/db/tls")
    # The programs flagged SERVER wherever the flag stands, and those that run on the server
    # only.
    mapfile -t names < <( (grep -h 'velmora_add_test(.* SERVER\b' "$root"/tests/*/CMakeLists.txt |
        sed 's/.*velmora_add_test(\([a-z_]*\).*/\1/'
        grep -ho 'velmora_server_test(tst_[a-z_]*' "$root"/tests/*/CMakeLists.txt |
        sed 's/velmora_server_test(//') | sort -u)
    served=()
    for name in "${names[@]}"; do
        for exe in "${tests[@]}"; do [ "$(basename "$exe" .exe)" = "$name" ] && served+=("$exe"); done
    done
    echo "Running ${#served[@]} of them again on a PostgreSQL server"
    # One at a time: each empties its own database, and the four writers' test wants the server.
    for exe in "${served[@]}"; do run_one "$exe" .server >/dev/null; done
    serverSummary=$(for exe in "${served[@]}"; do cat "${exe%.exe}.server.status"; done)
    echo "$serverSummary"
    summary+=$'\n'$serverSummary
    tests+=("${served[@]/%.exe/.server.exe}")
fi
"$(dirname "$wine")/wineserver" -k 2>/dev/null || true

bad=$(grep -v '^passed' <<<"$summary" | grep -c .)
if [ "$bad" -ne 0 ]; then
    echo
    for exe in "${tests[@]}"; do
        name=$(basename "$exe" .exe)
        result=$(dirname "$exe")/$name.results.txt
        grep -q "^passed    $name:" <<<"$summary" && continue
        echo "== $name"
        grep -a -A2 -E '^(FAIL!|XPASS|QFATAL|QWARN)' "$result" 2>/dev/null | head -40
    done
    echo "$bad of ${#tests[@]} test programs did not pass under Wine"
    exit 1
fi
echo "All ${#tests[@]} test programs passed under Wine"
