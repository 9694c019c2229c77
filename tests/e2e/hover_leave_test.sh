#!/usr/bin/env bash
# The real program driven by real X input: the hover ends when the pointer
# leaves the slider in one jump, as a quick hand or `xdotool mousemove` moves
# it. A tip on show goes when the pointer jumps off the dialog, and a click
# on "Update" right after a jump from the slider reaches the button, whether
# the jump came after a drag or after resting until the tip showed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER IDC_OUT1 IDC_OUT2 IDC_UPDATE

app_start
find_slider_axis $IDC_SLIDER e2e-leave-start 10

tip_up() { [[ -n $(wintool popups "$APP_TITLE") ]]; }
tip_gone() { [[ -z $(wintool popups "$APP_TITLE") ]]; }
outputs_filled() { [[ -n $(ctrl_text $IDC_OUT1) && -n $(ctrl_text $IDC_OUT2) ]]; }
# A point of the desktop's background beside the dialog, and the button.
read -r off_x off_y <<<"$((DLG_L / 2)) $((DLG_T / 2))"
read -r update_x update_y <<<"$(ctrl_center $IDC_UPDATE)"

# Two markers by real clicks.
click_at "$(column 30)" "$row"
click_at "$(column 70)" "$row"

# rest_on P: the pointer onto the marker at P percent, until its tip shows.
rest_on() {
  xdotool mousemove --sync "$(column "$1")" "$row"
  xdotool mousemove --sync $(($(column "$1") + 1)) "$row"
  wait_until 5000 tip_up || fail "no tip while resting on the marker at $1"
}

# 1. The tip on show, the pointer jumps off the dialog: the tip goes.
rest_on 30
xdotool mousemove --sync "$off_x" "$off_y"
wait_until 3000 tip_gone || fail "the tip stayed up after the pointer left the dialog"
shot e2e-leave-tip-gone >/dev/null

# 2. After a rest: the tip on show, one jump onto "Update", a click there.
rest_on 30
xdotool mousemove --sync "$update_x" "$update_y"
xdotool click 1
wait_until 3000 outputs_filled || fail "the click on Update after a rest was lost"
wait_until 3000 tip_gone || fail "the tip stayed up after the jump onto Update"

# 3. After a drag: the marker at 70 dragged and released, the pointer resting
# there for most of the hover delay (as a hand does before it moves on),
# then one jump onto "Update" and a click once the delay has run out. The
# outputs name the dragged marker's new value only if the click arrived.
before=$(ctrl_text $IDC_OUT2)
drag "$(column 70)" "$row" "$(column 85)" "$row"
sleep 0.8
xdotool mousemove --sync "$update_x" "$update_y"
sleep 0.5
xdotool click 1
changed() { [[ $(ctrl_text $IDC_OUT2) != "$before" ]]; }
wait_until 3000 changed || fail "the click on Update after a drag was lost: '$(ctrl_text $IDC_OUT2)'"
wait_until 3000 tip_gone || fail "the tip stayed up after the drag"
echo "outputs: $(ctrl_text $IDC_OUT1) $(ctrl_text $IDC_OUT2); screenshots in $ARTIFACTS"
app_stop
echo PASS
