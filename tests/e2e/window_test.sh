#!/usr/bin/env bash
# The real game in a real window: a private X server, pointer events from xdotool, and a screenshot
# after every step, checked for what must be on it; then the window resized and hidden mid-battle. Skips (exit code 77) where no X server can start.
# Usage: window_test.sh GAME_BINARY ARTEFACT_DIR (CTest runs it as WindowEndToEnd; the screenshots
# stay in ARTEFACT_DIR, numbered by step). Under a loaded machine each step waits a little longer.
set -euo pipefail
bin=$1 out=$2
skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xdotool convert; do command -v $tool >/dev/null || skip "$tool is not installed (tools/setup.sh installs it)"; done
rm -rf "$out" && mkdir -p "$out"
work=$(mktemp -d)
xpid="" gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number the server picks itself, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" & xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; kill -0 $xpid 2>/dev/null || break; sleep 0.1; done
[ -s "$work/display" ] || skip "Xvfb could not start: $(tail -n 1 "$work/xvfb.log" 2>/dev/null)"
export DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy

"$bin" --size 540x960 --seed 7 --save "$work/save.db" >"$out/game.log" 2>&1 & gpid=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '三国塔防' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: no window named 三国塔防 appeared"; cat "$out/game.log"; exit 1; }

step=0
fail() { echo "FAIL at step $step ($name): $*"; echo "screenshots and the game's log are in $out"; exit 1; }
# Saves the window as NN-name.png.
shot() {
  step=$((step + 1)); name=$1
  sleep "${2:-0.6}"
  png=$(printf '%s/%02d-%s.png' "$out" $step "$name")
  import -window "$win" "$png" 2>/dev/null || fail "no screenshot"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# The mean colour of a region as "R G B" (0-255): region X Y W H, origin top-left.
mean() { convert "$png" -crop "$3x$4+$1+$2" +repage -resize 1x1! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
# How much a region varies: 0 for a flat fill, larger for a drawn picture.
spread() { convert "$png" -crop "$3x$4+$1+$2" +repage -colorspace gray -format '%[fx:int(1000*standard_deviation)]' info:; }
expect_drawn() { # X Y W H WHAT
  local s; s=$(spread "$1" "$2" "$3" "$4")
  [ "$s" -ge 20 ] || fail "$5 is not drawn (region $1,$2 ${3}x$4 is flat, spread $s)"
}
expect_colour() { # X Y W H R G B TOLERANCE WHAT
  local r g b; read -r r g b <<<"$(mean "$1" "$2" "$3" "$4")"
  local d=$(( (r-$5)*(r-$5) + (g-$6)*(g-$6) + (b-$7)*(b-$7) ))
  [ $d -le $(( $8 * $8 )) ] || fail "$9: region $1,$2 ${3}x$4 has colour $r $g $b, not near $5 $6 $7"
}
expect_reddish() { # X Y W H WHAT: cinnabar buttons and cards
  local r g b; read -r r g b <<<"$(mean "$1" "$2" "$3" "$4")"
  [ "$r" -gt $((g + 40)) ] && [ "$r" -gt $((b + 40)) ] || fail "$5: region $1,$2 ${3}x$4 is $r $g $b, not cinnabar"
}
# Some pixels of a region changed between two screenshots (region X Y W H of OLD and the latest).
expect_changed() { # OLD X Y W H WHAT
  local n
  convert "$1" -crop "$4x$5+$2+$3" +repage "$work/old.png"
  convert "$png" -crop "$4x$5+$2+$3" +repage "$work/new.png"
  n=$(compare -metric AE -fuzz 12% "$work/old.png" "$work/new.png" null: 2>&1 || true)
  [ "${n%%.*}" -ge 200 ] 2>/dev/null || fail "$6 (only $n pixels changed in $2,$3 ${4}x$5)"
}
# Builds the bag's entries in turn on the tile at X Y until the tile shows a tower.
bag_open() { local r g b; read -r r g b <<<"$(mean 95 790 95 60)"; [ "$r" -ge 180 ]; }
build_on() { # X Y
  local entry
  for entry in 257 372 487; do
    bag_open || { click "$1" "$2"; shot "tile-$1-$2" 0.8; }
    click "$entry" 822; shot "build-$1-$2"
    [ "$(spread $(($1 - 23)) $(($2 - 22)) 46 46)" -ge 150 ] && return 0
  done
  fail "no tower was built on the tile at $1,$2"
}

# The game's pixels, at 540x960 (origin top-left): the menus' buttons, the level cards, the board.
shot start 1.5
expect_drawn 0 0 540 960 "the start screen"
expect_reddish 140 420 260 55 "the 出征 button"

click 270 450; shot levels 0.8
expect_colour 55 245 200 100 231 217 181 45 "level 1's card"
expect_drawn 285 245 200 100 "level 2's card"

click 155 295; shot level-detail 0.8
expect_drawn 70 230 400 300 "the level's preview"
expect_reddish 140 790 260 50 "the launch button"

click 270 815; shot board 1.0
expect_drawn 55 110 430 650 "the board"
expect_reddish 190 880 160 40 "the 下一波 button"

click 270 900; shot draft 1.0
expect_colour 30 255 140 200 225 188 120 60 "the first draft card"
expect_drawn 10 140 520 450 "the draft panel"

# The first pick is the leader, the next ones fill the bag; when the picks run out the draft closes.
for _ in $(seq 16); do click 100 427; sleep 0.6; done
shot drafted 0.6
expect_drawn 247 487 46 46 "the leader tower"
expect_reddish 190 880 160 40 "the 开战 button"

click 222 460; shot bag 0.8
expect_colour 95 790 95 60 225 206 179 45 "the bag's first entry"
build_on 222 460
build_on 318 460
prepared=$png

click 270 900; shot first-round 5
expect_changed "$prepared" 100 110 340 300 "enemies walk in from the start"
expect_drawn 55 110 430 650 "the board in battle"
kill -0 "$gpid" 2>/dev/null || fail "the game stopped during the round"

# Resized mid-battle, the picture follows the window: it fills a larger one and fits a smaller one.
xdotool windowsize "$win" 720 1280; shot grown 1.0
expect_drawn 560 0 160 1280 "the right edge of a window grown to 720x1280"
expect_drawn 0 0 720 300 "the top bar of a window grown to 720x1280"
xdotool windowsize "$win" 360 640; shot shrunk 1.0
expect_reddish 20 592 50 14 "the 设置 button of a window shrunk to 360x640"
expect_reddish 290 592 50 14 "the 放弃 button of a window shrunk to 360x640"
# Hidden and shown again, the game goes on and draws again.
xdotool windowunmap "$win"; sleep 1; xdotool windowmap "$win"; shot shown-again 1.0
expect_drawn 0 0 360 640 "the picture of a window hidden and shown again"
kill -0 "$gpid" 2>/dev/null || fail "the game stopped after the window was hidden"
echo "PASS: $step screenshots checked; they are in $out"
