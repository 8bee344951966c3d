#!/bin/sh
# The layering check on small trees: a clean one passes; each planted include fails, and the
# failure names the file and the include.
set -u
check="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {
  rm -rf "$tmp/src"
  for d in puzzle platform board level meta ads scenes app save; do mkdir -p "$tmp/src/$d"; done
  printf '#include <vector>\n#include <nlohmann/json.hpp>\n#include "puzzle/RingRules.h"\n' >"$tmp/src/puzzle/LevelBoard.cpp"
  printf '#include "RingRules.h"\n' >"$tmp/src/puzzle/Solver.cpp"
  : >"$tmp/src/puzzle/RingRules.h"
  printf '#include <GLES2/gl2.h>\n#include "platform/Engine.h"\n' >"$tmp/src/platform/Engine.cpp"
  : >"$tmp/src/platform/Engine.h"
  printf '#include "puzzle/RingRules.h"\n#include "platform/Engine.h"\n#include "save/Keys.h"\n' >"$tmp/src/board/PoleScript.cpp"
  : >"$tmp/src/save/Keys.h"
  printf '#include "board/PoleScript.h"\n#include "meta/LifeSystem.h"\n#include "app/SceneIndices.h"\n' >"$tmp/src/level/LevelManager.cpp"
  : >"$tmp/src/board/PoleScript.h"
  : >"$tmp/src/meta/LifeSystem.h"
  : >"$tmp/src/app/SceneIndices.h"
  printf '#include "app/SceneIndices.h"\n' >"$tmp/src/meta/StartScreen.cpp"
}

# expect <name> <exit> <text the output must hold> [file line to plant]
expect() {
  name="$1" code="$2" text="$3" file="${4:-}" line="${5:-}"
  tree
  [ -n "$file" ] && printf '%s\n' "$line" >>"$tmp/src/$file"
  out=$(python3 "$check" "$tmp/src" 2>&1)
  got=$?
  if [ "$got" -ne "$code" ] || ! printf '%s' "$out" | grep -qF -- "$text"; then
    echo "FAIL $name: exit $got, wanted $code with \"$text\":"
    echo "$out"
    failures=$((failures + 1))
  fi
}

expect clean 0 "all one way"
expect puzzle_takes_platform 1 'src/puzzle/Solver.cpp:2: #include "platform/Engine.h"' puzzle/Solver.cpp '#include "platform/Engine.h"'
expect puzzle_takes_a_library 1 'src/puzzle/Solver.cpp:2: #include <GLES2/gl2.h>' puzzle/Solver.cpp '#include <GLES2/gl2.h>'
expect platform_takes_board 1 'src/platform/Engine.cpp:3: #include "board/PoleScript.h"' platform/Engine.cpp '#include "board/PoleScript.h"'
expect board_takes_level 1 'src/board/PoleScript.cpp:4: #include "level/LevelManager.h": src/board may not include src/level' board/PoleScript.cpp '#include "level/LevelManager.h"'
expect board_takes_ads 1 'src/board/PoleScript.cpp:4: #include "ads/AdManager.h"' board/PoleScript.cpp '#include "ads/AdManager.h"'
expect board_takes_scenes 1 'src/board/PoleScript.cpp:4: #include "scenes/LevelScene.h"' board/PoleScript.cpp '#include "scenes/LevelScene.h"'
expect meta_and_level 1 'folders include each other (src/level -> src/meta -> src/level)' meta/StartScreen.cpp '#include "level/LevelManager.h"'
expect round_a_loop 1 'folders include each other (src/board -> src/save -> src/level -> src/board)' save/Keys.h '#include "level/LevelManager.h"'

[ "$failures" -eq 0 ] && echo "check-layers: every case as expected"
exit "$failures"
