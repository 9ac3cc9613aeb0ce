#!/usr/bin/env bash
# scripts/check-includes on fixture trees: what it must accept and what it must reject.
# Usage: check_includes_test.sh PATH_TO_CHECK_INCLUDES
set -uo pipefail
check=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vesk-check-includes-$$-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

# A tree of the layers platform < core < run < characters < app, with one file per folder.
make_tree() {
    rm -rf "$tmp/repo"
    mkdir -p "$tmp/repo/src"/{platform/base,core,run,characters,app}
    cat >"$tmp/repo/src/CMakeLists.txt" <<'CMAKE'
# bottom first
set(VESK_LAYERS
    platform core  # the engine and its utilities
    run characters app)
vesk_module(vesk_core core)
CMAKE
    printf '#pragma once\n#include <vector>\n' >"$tmp/repo/src/platform/base/log.h"
    printf '#pragma once\n#include "platform/base/log.h"\n' >"$tmp/repo/src/core/pool.h"
    printf '#pragma once\n#include "core/pool.h"\n#include "run/world.h"\n' >"$tmp/repo/src/run/world.h"
    printf '#include "characters/hero.h"\n\n#include "run/world.h"\n#include "fake.h"\n' \
        >"$tmp/repo/src/characters/hero.cpp"
    printf '#include "characters/hero.h"\n#include "platform/base/log.h"\n' >"$tmp/repo/src/app/main.cpp"
}

# expect NAME accept|reject [TEXT the output must contain]
expect() {
    local name=$1 want=$2 text=${3:-}
    local out rc
    out=$("$check" "$tmp/repo" 2>&1)
    rc=$?
    if [[ $want == accept && $rc -ne 0 ]] || [[ $want == reject && $rc -ne 1 ]]; then
        echo "FAIL $name: exit $rc, wanted $want"; echo "$out"; failures=$((failures + 1)); return
    fi
    if [[ -n $text && $out != *"$text"* ]]; then
        echo "FAIL $name: output lacks '$text'"; echo "$out"; failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

make_tree
expect "downward, own-folder, system and unqualified includes pass" accept
printf '// #include "characters/hero.h" in a comment\n' >>"$tmp/repo/src/run/world.h"
expect "an include in a comment is not an include" accept

make_tree
printf '#include "characters/hero.h"\n' >>"$tmp/repo/src/run/world.h"
expect "a folder including one above it fails, naming file and line" reject 'src/run/world.h:4: run/ includes "characters/hero.h"'

make_tree
printf '  #  include "app/app.h"\n' >>"$tmp/repo/src/core/pool.h"
expect "an indented include is checked too" reject 'src/core/pool.h:3'

make_tree
printf '#include "core/pool.h"\n' >>"$tmp/repo/src/platform/base/log.h"
expect "a subfolder belongs to its top folder (platform below core)" reject 'src/platform/base/log.h'

make_tree
mkdir -p "$tmp/repo/src/extra" && printf '#pragma once\n' >"$tmp/repo/src/extra/x.h"
expect "a folder missing from the order fails" reject 'src/extra/ is not in VESK_LAYERS'

make_tree
sed -i 's/run characters app)/characters run app)/' "$tmp/repo/src/CMakeLists.txt"
expect "the order is read from src/CMakeLists.txt" reject 'src/characters/hero.cpp:3'

[[ $failures -eq 0 ]] || { echo "$failures case(s) failed"; exit 1; }
