#!/usr/bin/env bash
# The real program with real X input: a key's tip beside its marker goes
# when the dialog moves (dragged by its caption, or moved by code), rather
# than staying where the slider was.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER

tip_up() { [[ -n $(wintool popups "$APP_TITLE") ]]; }
tip_gone() { [[ -z $(wintool popups "$APP_TITLE") ]]; }
focus_is() { [[ $(wintool focus) == "$1" ]]; }
key() { xdotool key --clearmodifiers "$@"; }

app_start
find_slider_axis $IDC_SLIDER e2e-key-tip-start 10
click_at "$(column 30)" "$row"
click_at "$(column 60)" "$row"
wait_until 5000 focus_is $IDC_SLIDER || fail "the click did not focus the slider"
# The pointer away from the slider, so that only the keys show a tip.
xdotool mousemove --sync "$((DLG_L / 2))" "$(((DLG_T + DLG_B) / 2))"
wait_until 3000 tip_gone || fail "the drop's tip stayed"

# 1. Dragged by its caption 95 pixels down.
key ctrl+Left
key Left
wait_until 3000 tip_up || fail "no tip for the key"
cx=$(((DLG_L + DLG_R) / 2)) cy=$((DLG_T + 10))
xdotool mousemove --sync "$cx" "$cy" mousedown 1
for dy in 20 40 60 80 95; do
  xdotool mousemove --sync "$cx" $((cy + dy))
done
xdotool mouseup 1
dragged() { [[ $(wintool wait "$APP_TITLE" 1000) != "$DLG_L $DLG_T $DLG_R $DLG_B" ]]; }
wait_until 3000 dragged || fail "the dialog did not move by its caption"
wait_until 1000 tip_gone || fail "the key's tip stayed behind when the dialog was dragged"

# 2. Moved by code, 250 pixels up, the slider focused again by a key.
wait_until 5000 focus_is $IDC_SLIDER || fail "the slider lost the focus"
key Left
wait_until 3000 tip_up || fail "no tip for the key after the drag"
read -r l t r b <<<"$(wintool wait "$APP_TITLE" 1000)"
wintool move "$APP_TITLE" "$l" $((t - 250 > 0 ? t - 250 : 0)) || fail "the dialog could not be moved"
wait_until 1000 tip_gone || fail "the key's tip stayed behind when the dialog was moved by code"
app_stop
echo PASS
