#!/usr/bin/env bash
# The levels example, built against the installed package, its three
# vertical sliders (max at the top) taken from TavreloSlider.dll through the
# header-only wrapper, driven by real X input: a drag, the wheel, keys, a
# move stopped and refused at the least distance between the two markers of
# a span, the host's dB texts in its lines, in the tip and for screen
# readers, the slider of the right-to-left group mirrored, and the
# sliders as they print themselves, the mirrored one too, equal to the screen.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

APP_TITLE=Levels
resource_ids examples/levels/resource.h IDC_LEVEL_LOW IDC_LEVEL_MID IDC_LEVEL_HIGH IDC_TEXT_LOW \
  IDC_TEXT_MID IDC_TEXT_HIGH IDC_COPY
LOW=$IDC_LEVEL_LOW MID=$IDC_LEVEL_MID HIGH=$IDC_LEVEL_HIGH

if [[ ! -f $TAVRELO_EXE ]]; then
  fail "no $TAVRELO_EXE: the example is built by the example_levels_build test"
fi
[[ -f $(dirname "$TAVRELO_EXE")/TavreloSlider.dll ]] || fail "no TavreloSlider.dll beside the example"
expect_dpi_aware "$TAVRELO_EXE"

# The accessible tree of slider ID, one line per element (a screen reader's view).
tree() { win_run "$ACCESS_READER" "dlg:$APP_TITLE:$1" dump | tr -d '\r'; }
# values ID: the markers' value texts in list order, "|"-separated.
values() { tree "$1" | sed -n 's/^child .* value=<\(.*\)>$/\1/p' | paste -sd'|'; }
# in_db "A|B": the program's own texts of those levels ("-30 dB|+6 dB"),
# which the slider asks it for (MSN_GETVALUETEXT).
in_db() {
  awk -F'|' '{ for (i = 1; i <= NF; i++) printf "%s%s%s dB", (i > 1 ? "|" : ""), ($i + 0 > 0 ? "+" : ""), $i }' <<<"$1"
}
values_are() { [[ $(values "$1") == "$(in_db "$2")" ]]; }
expect_values() {
  wait_until "$E2E_BOUND_MS" values_are "$1" "$2" ||
    fail "$3: slider $1 reads '$(values "$1")', not '$(in_db "$2")'"
}
# marker ID N: sets ml mt mw mh, the screen rectangle of marker N (from 1).
marker() {
  local line
  line=$(tree "$1" | sed -n "s/^child $2 .* loc=\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\) .*/\1 \2 \3 \4/p")
  [[ -n $line ]] || fail "slider $1 has no marker $2"
  read -r ml mt mw mh <<<"$line"
}
tips() { wintool tiptexts "$APP_TITLE"; }
tip_is() { [[ $(tips) == "$1" ]]; }
focus_is() { [[ $(wintool focus) == "$1" ]]; }
key() { xdotool key --clearmodifiers "$@"; }
# away: the pointer off the sliders (over the dialog's caption), no tip left.
away() {
  pointer_to $(((DLG_L + DLG_R) / 2)) $((DLG_T + 8))
  no_tip() { [[ -z $(tips) ]]; }
  wait_until "$E2E_BOUND_MS" no_tip || fail "a tip stayed: '$(tips)'"
}

app_start

# 1. As the program set them up: the lines in dB, the values of the markers.
expect $IDC_TEXT_LOW '^-30 dB to -6 dB$' "the low span"
expect $IDC_TEXT_MID '^-24 dB to 0 dB$' "the mid span"
expect $IDC_TEXT_HIGH '^-18 dB to \+6 dB$' "the high span"
expect_values $LOW "-30|-6" "the low slider at the start"
expect_values $HIGH "-18|6" "the high slider at the start"

# Max at the top: the ceiling (-6 dB) above the floor (-30 dB), on one
# column; the pixels of a dB from the two.
marker $LOW 1
floor_x=$((ml + mw / 2)) floor_y=$((mt + mh / 2)) low_left=$ml low_width=$mw
marker $LOW 2
ceil_x=$((ml + mw / 2)) ceil_y=$((mt + mh / 2))
((ceil_x == floor_x)) || fail "the low slider's markers stand in columns $floor_x and $ceil_x"
((ceil_y < floor_y)) || fail "the ceiling (row $ceil_y) is not above the floor (row $floor_y)"
px_per_db=$(awk -v a="$floor_y" -v b="$ceil_y" 'BEGIN { printf "%.3f", (a - b) / 24 }')
dy() { awk -v d="$1" -v p="$px_per_db" 'BEGIN { printf "%d", d * p + (d < 0 ? -0.5 : 0.5) }'; }
echo "low slider: floor at $floor_x,$floor_y, ceiling at $ceil_x,$ceil_y, $px_per_db px/dB"

# 2. A drag: the floor 6 dB down, its value in the tip and the line on the way.
pointer_to "$floor_x" "$floor_y"
xdotool mousedown 1
for i in 1 2 3; do
  pointer_to "$floor_x" $((floor_y + $(dy $((2 * i)))))
done
expect $IDC_TEXT_LOW '^(-3[5-7]) dB to -6 dB$' "the floor dragged 6 dB down"
dragged=${BASH_REMATCH[1]}
wait_until "$E2E_BOUND_MS" tip_is "$(in_db "$dragged")" ||
  fail "the drag's tip reads '$(tips)', not '$(in_db "$dragged")'"
xdotool mouseup 1
expect_values $LOW "$dragged|-6" "the drop"
expect $IDC_TEXT_LOW "^$dragged dB to -6 dB\$" "the drop"

# 3. Dragged past the ceiling: it stops 6 dB below it, and stays there
# while the pointer goes on; the ceiling is not moved.
marker $LOW 1
floor_y=$((mt + mh / 2))
pointer_to "$floor_x" "$floor_y"
xdotool mousedown 1
for y in $((ceil_y + $(dy 6))) $((ceil_y + $(dy 3))) "$ceil_y" $((ceil_y - $(dy 6))); do
  pointer_to "$floor_x" "$y"
done
expect $IDC_TEXT_LOW '^-12 dB to -6 dB$' "the floor dragged past the ceiling"
xdotool mouseup 1
expect_values $LOW "-12|-6" "the drop at the least distance"
wait_until "$E2E_BOUND_MS" focus_is $LOW || fail "the drag did not focus the low slider"

# 4. Keys on the floor, the current marker after its drop (the arrows
# follow the screen on a reversed slider): Up and End, towards the ceiling,
# are refused at the least distance; Down then moves it one step, Home to
# the bottom.
away
key Up End Down
expect_values $LOW "-13|-6" "Up and End refused at the least distance, then Down"
key Home
expect_values $LOW "-48|-6" "Home"
expect $IDC_TEXT_LOW '^-48 dB to -6 dB$' "the keys"

# 5. The wheel, the pointer on the focused slider: a notch forward moves
# its current marker one key step towards the start of the range, as the
# trackbar's line up (Left) does, and a notch back returns it.
marker $MID 2
click_at $((ml + mw / 2)) $((mt + mh / 2)) # a click on the ceiling makes it current
wait_until "$E2E_BOUND_MS" focus_is $MID || fail "the click did not focus the mid slider"
expect_values $MID "-24|0" "the click on the mid ceiling"
xdotool click 4 # one notch forward
expect $IDC_TEXT_MID '^-24 dB to -1 dB$' "a notch of the wheel forward"
expect_values $MID "-24|-1" "a notch of the wheel forward"
xdotool click 5 # one notch back
expect $IDC_TEXT_MID '^-24 dB to 0 dB$' "a notch of the wheel back"

# 6. The right-to-left group: the high slider mirrored, its markers as far
# from its right edge as the low slider's from its left; dragged as the others.
read -r low_l _ _ _ <<<"$(ctrl_rect $LOW)"
read -r high_l _ high_r _ <<<"$(ctrl_rect $HIGH)"
marker $HIGH 2
((high_r - (ml + mw) == low_left - low_l && mw == low_width)) ||
  fail "the mirrored slider's marker spans columns $ml to $((ml + mw)) in $high_l to $high_r" \
    "(the low slider's: $low_left to $((low_left + low_width)) from $low_l)"
high_x=$((ml + mw / 2)) high_y=$((mt + mh / 2))
drag "$high_x" "$high_y" "$high_x" $((high_y - $(dy 3)))
expect $IDC_TEXT_HIGH '^-18 dB to \+([89]|10) dB$' "the high ceiling dragged 3 dB up"
expect_values $HIGH "-18|${BASH_REMATCH[1]}" "the high ceiling's drop"

# 7. Each slider as it prints itself (the program's "Copy picture", which
# puts them on the clipboard where they stand in its client area) is what
# the screen shows.
away
click_ctrl $IDC_COPY
picture="$ARTIFACTS/levels-picture.bmp"
rm -f "$picture"
copied() { wintool clipboard "$(winepath -w "$picture" | tr -d '\r')"; }
wait_until "$E2E_BOUND_MS" copied || fail "no picture on the clipboard"
away
screen=$(shot levels-screen)
read -r pw ph <<<"$(identify -format '%w %h' "$picture")"
border=$(((DLG_R - DLG_L - pw) / 2))
cl=$((DLG_L + border)) ct=$((DLG_B - border - ph))
for id in $LOW $MID $HIGH; do
  read -r l t r b <<<"$(ctrl_rect "$id")"
  convert "$picture" -crop "$((r - l))x$((b - t))+$((l - cl))+$((t - ct))" +repage \
    "$ARTIFACTS/levels-printed-$id.png"
  convert "$screen" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$ARTIFACTS/levels-shown-$id.png"
  diff=$(compare -metric AE "$ARTIFACTS/levels-printed-$id.png" "$ARTIFACTS/levels-shown-$id.png" \
    null: 2>&1) || true
  [[ $diff == 0 ]] || fail "slider $id prints $diff pixels unlike the screen (levels-printed-$id.png)"
done
app_stop
echo PASS
