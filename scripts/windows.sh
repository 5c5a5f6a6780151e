#!/usr/bin/env bash
# Makes the Windows program from Debian: Qt base cross-built once into a cache outside the
# work tree, Velmora cross-built with it, the portable folder build-windows/Velmora and the
# installer build-windows/Velmora-Setup.exe.
#   bash scripts/windows.sh         the portable folder and the installer
#   bash scripts/windows.sh test    the test suite cross-built and run under Wine (offscreen)
#   bash scripts/windows.sh qt      only the Qt build (the long, once-per-machine step)
#   bash scripts/windows.sh libraries   Qt, then OpenSSL and libpq (also once per machine)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cache=${VELMORA_CACHE:-$HOME/.cache/velmora}
qt_version=6.4.2
qt_src=$cache/src/qt6-base-$qt_version+dfsg
qt_build=$cache/qt6-mingw-build
qt_prefix=$cache/qt6-mingw-$qt_version
ssl_prefix=$cache/openssl-mingw
pq_prefix=$cache/libpq-mingw
toolchain=$root/cmake/windows/mingw-w64.cmake
mode=${1:-package}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's source of qt6-base needs a deb-src line for bookworm main.
ensure_deb_src() {
    if ! grep -rqsE '^(Types: *deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "Adding a deb-src line for bookworm main (Qt's source)"
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
            $sudo tee /etc/apt/sources.list.d/velmora-src.sources >/dev/null
        $sudo apt-get update -qq
    fi
}

build_qt() {
    if [ -f "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
        echo "Qt $qt_version for Windows: cached in $qt_prefix"
        return
    fi
    if [ ! -d "$qt_src" ]; then
        ensure_deb_src
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source -qq qt6-base="$qt_version+dfsg-10" 2>/dev/null ||
            apt-get source -qq qt6-base)
    fi
    echo "Building Qt $qt_version for Windows once into $qt_prefix (40 to 60 minutes on two cores)"
    # Debian's host moc, rcc and uic are the same version, so none is built here. tabletevent
    # (Debian leaves out the bundled wintab.h) and dynamicgl (still compiled with OpenGL off)
    # must be off for the Windows platform plug-in to build; Velmora needs neither.
    cmake -S "$qt_src" -B "$qt_build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF \
        >"$cache/qt-configure.log" 2>&1 ||
        { tail -40 "$cache/qt-configure.log"; exit 1; }
    # Ninja's status line is the progress line: [done/total].
    if ! NINJA_STATUS="Qt for Windows [%f/%t] " nice cmake --build "$qt_build" 2>&1 |
        tee "$cache/qt-build.log" | grep --line-buffered -E '^Qt for Windows \[[0-9]+/' |
        awk '{ if (NR % 25 == 0) print; fflush() }'; then
        grep -B2 -A20 'FAILED' "$cache/qt-build.log" | head -60
        exit 1
    fi
    cmake --install "$qt_build" >/dev/null
}

# The source of Debian package `$1` unpacked into the cache once; prints its folder.
debian_source() {
    local dir
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
    if [ -z "$dir" ]; then
        ensure_deb_src >&2
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source -qq "$1" >/dev/null 2>&1)
        dir=$(find "$cache/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
    fi
    [ -n "$dir" ] || { echo "No source of $1" >&2; exit 1; }
    echo "$dir"
}

# OpenSSL for Windows, from Debian's source, once: its two DLLs give libpq TLS, since a
# connection to a server outside the office goes over the internet.
build_openssl() {
    if [ -f "$ssl_prefix/lib/libssl.dll.a" ]; then
        echo "OpenSSL for Windows: cached in $ssl_prefix"
        return
    fi
    local src build
    src=$(debian_source openssl)
    build=$cache/openssl-mingw-build
    echo "Building OpenSSL for Windows once into $ssl_prefix (10 to 20 minutes on two cores)"
    rm -rf "$build" && cp -a "$src" "$build"
    (cd "$build" &&
        ./Configure mingw64 --cross-compile-prefix=x86_64-w64-mingw32- \
            --prefix="$ssl_prefix" --libdir=lib shared no-tests \
            >"$cache/openssl-configure.log" 2>&1 &&
        nice make -j"$(nproc)" build_libs >"$cache/openssl-build.log" 2>&1 &&
        make install_dev install_runtime_libs >>"$cache/openssl-build.log" 2>&1) ||
        { tail -40 "$cache/openssl-build.log" "$cache/openssl-configure.log" 2>/dev/null; exit 1; }
}

# libpq for Windows from PostgreSQL 15's source, once, with OpenSSL: only the client
# library and the headers it needs are built.
build_libpq() {
    if [ -f "$pq_prefix/bin/libpq.dll" ] && [ -f "$pq_prefix/lib/libpq.a" ]; then
        echo "libpq for Windows: cached in $pq_prefix"
        return
    fi
    local src build
    src=$(debian_source postgresql-15)
    build=$cache/libpq-mingw-build
    echo "Building libpq for Windows once into $pq_prefix (5 to 10 minutes on two cores)"
    rm -rf "$build" && mkdir -p "$build"
    (cd "$build" &&
        "$src/configure" --host=x86_64-w64-mingw32 --prefix="$pq_prefix" \
            --with-ssl=openssl --without-readline --without-zlib --without-icu \
            --without-llvm --without-lz4 --without-zstd \
            CPPFLAGS="-I$ssl_prefix/include" LDFLAGS="-L$ssl_prefix/lib" \
            >"$cache/libpq-configure.log" 2>&1 &&
        for part in src/include src/common src/port src/interfaces/libpq; do
            nice make -j"$(nproc)" -C "$part" >>"$cache/libpq-build.log" 2>&1 || exit 1
        done &&
        make -C src/include install >>"$cache/libpq-build.log" 2>&1 &&
        make -C src/interfaces/libpq install >>"$cache/libpq-build.log" 2>&1) ||
        { tail -40 "$cache/libpq-build.log" "$cache/libpq-configure.log" 2>/dev/null; exit 1; }
}

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix dpkg-dev nsis
build_qt
[ "$mode" = qt ] && exit 0
build_openssl
build_libpq
[ "$mode" = libraries ] && exit 0

out=$root/build-windows
mingw_dlls=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib "$pq_prefix/bin"
    "$ssl_prefix/bin")
export CCACHE_BASEDIR=$root

# Velmora cross-built with that Qt and libpq: `cross_build <build dir> <tests ON/OFF>`.
cross_build() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
        -DVELMORA_BUILD_TESTS="$2" -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_MANUAL=OFF \
        -DPostgreSQL_INCLUDE_DIR="$pq_prefix/include" -DPostgreSQL_LIBRARY="$pq_prefix/lib/libpq.a" \
        >/dev/null
    cmake --build "$1"
}

# The DLLs a Windows binary imports that come with Qt, MinGW, libpq or OpenSSL (the
# system's own are on every PC), followed through the DLLs themselves.
needed_dlls() {
    local queue=("$@") seen=() file dll
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
            [[ " ${seen[*]} " == *" $dll "* ]] && continue
            local found
            # Import tables name DLLs in any letter case.
            found=$(find "$qt_prefix/bin" "${mingw_dlls[@]}" -maxdepth 1 -iname "$dll" \
                2>/dev/null | head -1 || true)
            [ -n "$found" ] || continue
            seen+=("$dll")
            queue+=("$found")
            echo "$found"
        done
    done
}

# The manual and the initial password store come from the Linux build's staging tool: the
# manual is the same file, and the tool cannot run here for another system.
stage_from_linux() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
    cmake --build build --target velmora_stage
    rm -rf "$out/stage" && mkdir -p "$out/stage"
    QT_QPA_PLATFORM=offscreen build/src/manual/velmora_stage "$out/stage" >/dev/null
}

portable_folder() {
    local folder=$out/Velmora plugin
    rm -rf "$folder" && mkdir -p "$folder/platforms" "$folder/imageformats" \
        "$folder/styles" "$folder/translations"
    cp "$out/build/Velmora/Velmora.exe" "$folder/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
    cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$folder/imageformats/"
    for plugin in "$qt_prefix"/plugins/styles/*.dll; do cp "$plugin" "$folder/styles/"; done
    # libpq is loaded only when the archives go to a server, so no import table names it.
    cp "$pq_prefix/bin/libpq.dll" "$folder/"
    needed_dlls "$folder/Velmora.exe" "$folder/libpq.dll" "$folder"/platforms/*.dll \
        "$folder"/imageformats/*.dll "$folder"/styles/*.dll | sort -u | xargs -r cp -t "$folder/"
    cp /usr/share/qt6/translations/qtbase_it.qm "$folder/translations/"
    # Qt finds its plug-ins and the Italian translation beside the program.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' \
        >"$folder/qt.conf"
    cp "$out/stage/Guida.pdf" "$out/stage/unins000.dll" "$folder/"
    # Debian's MinGW runtime and the Qt build carry their symbols: a third of the size.
    find "$folder" -name '*.dll' ! -name unins000.dll -o -name '*.exe' |
        xargs x86_64-w64-mingw32-strip --strip-unneeded
}

installer() {
    local folder=$out/Velmora lists=$out/program-files.nsh version file
    version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    # Every file of the portable folder but the password store, which the installer writes
    # only when there is none.
    {
        echo '!macro InstallProgramFiles'
        (cd "$folder" && find . -type d ! -name . | sed 's|^\./||') | while read -r dir; do
            echo "    CreateDirectory \"\$INSTDIR\\${dir//\//\\}\""
        done
        (cd "$folder" && find . -type f ! -name unins000.dll | sed 's|^\./||' | sort) |
            while read -r file; do
                sub=$(dirname "$file" | sed 's|^\.$||; s|/|\\|g')
                echo "    SetOutPath \"\$INSTDIR${sub:+\\$sub}\""
                echo "    File \"$folder/$file\""
            done
        echo '    SetOutPath "$INSTDIR"'
        echo '!macroend'
        echo '!macro RemoveProgramFiles'
        (cd "$folder" && find . -type f ! -name unins000.dll | sed 's|^\./||' | sort) |
            while read -r file; do echo "    Delete \"\$INSTDIR\\${file//\//\\}\""; done
        (cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) |
            while read -r dir; do echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""; done
        echo '!macroend'
    } >"$lists"
    makensis -V2 -DSOURCE="$folder" -DFILES="$lists" -DVERSION="$version" \
        -DOUTFILE="$out/Velmora-Setup.exe" packaging/windows/Velmora.nsi
}

case $mode in
package)
    stage_from_linux
    cross_build "$out/build" OFF
    portable_folder
    installer
    echo "Windows program: $out/Velmora/ (portable) and $out/Velmora-Setup.exe"
    ;;
test)
    bash scripts/install-deps.sh wine64 postgresql
    # The tests load Qt's Italian texts from Qt's own folder, as the Linux suite does.
    mkdir -p "$qt_prefix/translations"
    cp /usr/share/qt6/translations/qtbase_it.qm "$qt_prefix/translations/"
    cross_build "$out/tests" ON
    exec bash scripts/wine-tests.sh "$out/tests" "$qt_prefix"
    ;;
*)
    echo "usage: scripts/windows.sh [test|qt|libraries]" >&2
    exit 2
    ;;
esac
