#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, then starts the program ("run") or
# runs every check ("test": format, normal build, sanitizer build, fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
jobs=$(nproc)

packages=(
    g++ make cmake git clang libclang-rt-14-dev clang-format
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libgl-dev
    libbenchmark-dev libssl-dev
    fonts-paratype fonts-liberation
    desktop-file-utils appstream dpkg-dev file lintian groff-base shared-mime-info poppler-utils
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

# Ours are built strictly: warnings are errors, and the benchmarks build (a plain cmake
# call leaves both off, for packagers).
strict=(-DVOLNORIS_WERROR=ON -DVOLNORIS_BENCHMARKS=ON)

build() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${strict[@]}" "$@"
    cmake --build "$dir" -j "$jobs"
}

build_program() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${strict[@]}"
    cmake --build build -j "$jobs" --target volnoris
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

run_sanitizer_tests() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests build-asan
}

run_fuzzer() {
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        "${strict[@]}" -DVOLNORIS_FUZZ=ON -DVOLNORIS_BENCHMARKS=OFF
    cmake --build build-fuzz -j "$jobs" --target fuzz_numbertext fuzz_rfentry
    mkdir -p build-fuzz/corpus build-fuzz/corpus-rf
    build-fuzz/fuzz/fuzz_numbertext -max_total_time=45 -print_final_stats=1 build-fuzz/corpus
    build-fuzz/fuzz/fuzz_rfentry -max_total_time=20 -print_final_stats=1 build-fuzz/corpus-rf
}

# Builds the .deb from the Release build, checks it with lintian, installs it with apt (its
# dependencies resolve from Debian), runs the installed programs and removes it again,
# also when a check fails.
check_package() (
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    rm -f build/volnoris_*.deb
    (cd build && cpack -G DEB)
    deb=$(echo build/volnoris_*_amd64.deb)
    lintian --fail-on error "$deb"
    trap '"${sudo[@]}" apt-get purge -y -q volnoris' EXIT
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "./$deb"
    /usr/bin/volnoris-spurs --version
    [ "$(/usr/bin/volnoris-spurs --count)" = "$(printf 'lines,lowest_order\n21,17')" ]
    /usr/bin/volnoris-spurs --f1 850:880:1 --summary
    # The window program starts and keeps running until stopped.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/volnoris || status=$?
    [ "$status" -eq 124 ] || { echo "volnoris ended with status $status" >&2; exit 1; }
    # A set-up file opens the same way, as a file manager starts it; anything else is refused.
    setup_file=$(mktemp --suffix=.volnoris)
    /usr/bin/volnoris-spurs --print-setup --h1 5 >"$setup_file"
    [ "$(/usr/bin/volnoris-spurs --setup "$setup_file" --count)" = "$(/usr/bin/volnoris-spurs --h1 5 --count)" ]
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/volnoris "$setup_file" || status=$?
    rm -f "$setup_file"
    [ "$status" -eq 124 ] || { echo "volnoris with a set-up ended with status $status" >&2; exit 1; }
    status=0
    QT_QPA_PLATFORM=offscreen /usr/bin/volnoris --no-such-option 2>/dev/null || status=$?
    [ "$status" -eq 2 ] || { echo "volnoris took an unknown option (status $status)" >&2; exit 1; }
    [ "$(/usr/bin/volnoris-spurs --checksum)" = "$(/usr/bin/volnoris-spurs --csv | sha256sum | cut -d' ' -f1)" ]
    # The desktop knows the set-up files and which program opens them.
    [ -f /usr/share/mime/application/x-volnoris-setup.xml ] || { echo "MIME type not registered" >&2; exit 1; }
    grep -q 'application/x-volnoris-setup=.*ru.volnoris.Volnoris.desktop' /usr/share/applications/mimeinfo.cache ||
        { echo "the menu entry does not open set-up files" >&2; exit 1; }
    id=ru.volnoris.Volnoris
    for f in /usr/bin/volnoris /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
        /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png; do
        [ -f "$f" ] || { echo "not installed: $f" >&2; exit 1; }
    done
    echo "Package: ok"
)

# stage NAME command...: runs one step; when it fails, the last lines of the output say
# which stage it was (the EXIT trap below), so a long log need not be searched.
current_stage=
stage() {
    current_stage=$1
    shift
    echo "==> $current_stage"
    "$@"
    current_stage=
}
report_failed_stage() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "$current_stage" ]; then
        echo "setup.sh $mode: FAILED in the stage \"$current_stage\" (exit status $status)" >&2
    fi
}
trap report_failed_stage EXIT

stage packages install_missing
case "$mode" in
    run)
        stage build build_program
        exec build/app/volnoris
        ;;
    test)
        stage format check_format
        stage build build build Release
        stage tests run_tests build
        stage package check_package
        stage "sanitizer build" build build-asan Debug -DVOLNORIS_SANITIZE=ON -DVOLNORIS_BENCHMARKS=OFF
        stage "sanitizer tests" run_sanitizer_tests
        stage fuzzing run_fuzzer
        echo "setup.sh test: every stage passed"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
