#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, then starts the program ("run") or
# runs every check ("test": format, normal build, sanitizer build, fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
jobs=$(nproc)

packages=(
    g++ make cmake git clang libclang-rt-14-dev clang-format
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    libbenchmark-dev
    fonts-paratype fonts-liberation
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@"
    cmake --build "$dir" -j "$jobs"
}

check_format() {
    local files
    files=$(git ls-files '*.cpp' '*.h')
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $files
    echo "Formatting: ok"
}

run_tests() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

run_fuzzer() {
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DVOLNORIS_FUZZ=ON -DVOLNORIS_BENCHMARKS=OFF
    cmake --build build-fuzz -j "$jobs" --target fuzz_numbertext
    mkdir -p build-fuzz/corpus
    build-fuzz/fuzz/fuzz_numbertext -max_total_time=45 -print_final_stats=1 build-fuzz/corpus
}

install_missing
case "$mode" in
    run)
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
        cmake --build build -j "$jobs" --target volnoris
        exec build/app/volnoris
        ;;
    test)
        check_format
        build build Release
        run_tests build
        build build-asan Debug -DVOLNORIS_SANITIZE=ON -DVOLNORIS_BENCHMARKS=OFF
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
            LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp":print_suppressions=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            run_tests build-asan
        run_fuzzer
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
