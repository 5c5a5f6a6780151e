#!/usr/bin/env bash
# Explores with the fuzz targets for longer than the test command does: each target mutates
# its corpus for SECONDS (default 300) and keeps what it finds in a scratch folder of the
# fuzz build, never in the sources. The test command only replays the corpora.
#
#   bash scripts/fuzz-explore.sh [SECONDS] [TARGET...]     (default: every target)
#
# Needs clang with libFuzzer, as the test command's fuzz step does (scripts/test.sh installs
# them).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON \
    -DVELMORA_BUILD_MANUAL=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target velmora_fuzzers

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for folder in fuzz/corpus/*/; do
        targets+=("$(basename "$folder")")
    done
fi

scratch=build-fuzz/explore
failed=()
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target" "$scratch/findings"
    echo "== $target: ${seconds} s, new inputs in $scratch/$target"
    # The scratch folder comes first, so new inputs are written there; the corpus is read only.
    if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$scratch/findings/$target-" \
        "$scratch/$target" "fuzz/corpus/$target"; then
        failed+=("$target")
    fi
done

echo
if [[ ${#failed[@]} -eq 0 ]]; then
    echo "No target failed. New inputs that reach more of the code can join a corpus:"
    echo "    build-fuzz/fuzz/TARGET -merge=1 fuzz/corpus/TARGET $scratch/TARGET"
    echo "(-merge=1 copies into the corpus only the inputs that add coverage.)"
    exit 0
fi
echo "Failed: ${failed[*]}. The inputs that broke them are in $scratch/findings/."
echo "To add a finding to the corpus:"
echo "  1. reproduce it:  build-fuzz/fuzz/TARGET $scratch/findings/TARGET-crash-..."
echo "  2. fix the code and add a test of the fix under tests/;"
echo "  3. keep the input under a name that says what it broke:"
echo "       cp $scratch/findings/TARGET-crash-... fuzz/corpus/TARGET/what-it-broke"
echo "     From then on the test command replays it on every run."
exit 1
