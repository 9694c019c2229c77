#!/usr/bin/env bash
# The real program driven by real X input: the drop's tip goes once the
# pointer is off the slider, and no tip shows anywhere until the pointer is
# back on a marker. Two cases: a fast drag and one jump of the pointer off
# the dialog; and a drop at the desktop's corner, where the tip (kept on the
# desktop) comes up under the pointer and the pointer then moves up off the
# slider: a tip under the pointer never keeps it from leaving.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER

tip_up() { [[ -n $(wintool popups "$APP_TITLE") ]]; }
tip_gone() { [[ -z $(wintool popups "$APP_TITLE") ]]; }
# stays_gone MS WHAT: no tip shows during MS milliseconds.
stays_gone() {
  ! wait_until "$1" tip_up || fail "$2: a tip showed at $(wintool popups "$APP_TITLE" | head -n 1)"
}

app_start
find_slider_axis $IDC_SLIDER e2e-tip-leaves-start 10

# 1. Fast drags (19-pixel steps) of a marker, a release, one jump to the
# desktop's lower right: the drop's tip goes within one look of the leave
# (about 400 ms), and none comes up out there, beside the pointer.
x0=$(column 70)
x1=$(column 40)
click_at "$x0" "$row"
for try in 1 2 3 4 5; do
  from=$((try % 2 ? x0 : x1)) to=$((try % 2 ? x1 : x0))
  step=$((to > from ? 19 : -19))
  xdotool mousemove --sync "$from" "$row" mousedown 1
  for ((x = from + step; step > 0 ? x < to : x > to; x += step)); do
    xdotool mousemove --sync "$x" "$row"
  done
  xdotool mousemove --sync "$to" "$row"
  xdotool mouseup 1
  wait_until 2000 tip_up || fail "try $try: no tip for the drop"
  xdotool mousemove --sync 700 560
  wait_until 600 tip_gone || fail "try $try: the drop's tip stayed after the pointer left"
  stays_gone 1500 "try $try, the pointer off the dialog"
done

# 2. The dialog moved by code so that the slider runs past the desktop's
# right and bottom edges; a marker dragged near the corner and dropped.
wintool move "$APP_TITLE" 600 400 || fail "the dialog could not be moved"
moved() { [[ $(ctrl_rect $IDC_SLIDER) != "$sl $st $sr $sb" ]]; }
wait_until 5000 moved || fail "the slider did not move"
find_slider_axis $IDC_SLIDER e2e-tip-leaves-corner 10
((row < 600)) || fail "the slider's axis is off the desktop at row $row"
click_at 740 "$row"
xdotool mousemove --sync 740 "$row" mousedown 1
xdotool mousemove --sync 775 "$row"
xdotool mousemove --sync 785 "$row"
sleep 2.5
xdotool mouseup 1
wait_until 2000 tip_up || fail "no tip for the drop at the corner"
read -r tl tt tr tb <<<"$(wintool popups "$APP_TITLE" | head -n 1)"
((tl <= 785 && 785 < tr && tt <= row && row < tb)) ||
  echo "note: the drop's tip at $tl $tt $tr $tb does not lie under the pointer"
xdotool mousemove --sync 785 $((row - 48))
wait_until 1000 tip_gone || fail "the tip under the pointer stayed after it moved up off the slider"
for point in "700 $((row - 60))" "300 300" "785 $((row - 40))"; do
  xdotool mousemove --sync $point
  stays_gone 700 "the pointer at $point"
done
app_stop
echo PASS
