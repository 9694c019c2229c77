#!/usr/bin/env bash
# The real program driven by real X input: the pointer rests on a marker,
# jumps well above the dialog and comes back onto the marker before the
# window system's next look for the pointer's leave (it looks about every
# 400 ms), then rests there. The leave reported late for the visit before
# must not end the hover the pointer is in now: the tip comes up every time.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER

app_start
find_slider_axis $IDC_SLIDER e2e-return-start 10

tip_up() { [[ -n $(wintool popups "$APP_TITLE") ]]; }
tip_gone() { [[ -z $(wintool popups "$APP_TITLE") ]]; }

click_at "$(column 50)" "$row"
mx=$(column 50)
# Above the dialog, on the desktop's background.
away_y=$((DLG_T > 150 ? DLG_T - 150 : 0))
# Off the dialog at its left, for the start of each try.
read -r off_x off_y <<<"$((DLG_L / 2)) $(((DLG_T + DLG_B) / 2))"

# Each try varies how long the pointer rests before it goes and how long it
# stays away, over the leave poll's period.
for try in $(seq 1 20); do
  xdotool mousemove --sync "$off_x" "$off_y"
  wait_until 3000 tip_gone || fail "try $try: a tip from before stayed up"
  xdotool mousemove --sync "$mx" "$row"
  xdotool mousemove --sync $((mx + 1)) "$row"
  # Every other try goes once the tip is up, the others while the delay runs.
  if ((try % 2)); then
    wait_until 2500 tip_up || fail "try $try: no tip before the pointer went"
  else
    sleep "0.$((try * 7 % 10))"
  fi
  xdotool mousemove --sync "$mx" "$away_y"
  sleep "0.$((try % 4))5"
  # One jump back, as a hand makes it: no later movement restarts the hover.
  xdotool mousemove --sync $((mx + try % 2)) "$row"
  # The delay is one second from the return at the latest; a tip that
  # stayed up from before the jump is the hover going on.
  sleep 0.2
  wait_until 2500 tip_up || { shot "e2e-return-no-tip-$try" >/dev/null; fail "try $try: no tip after the return"; }
done
app_stop
echo PASS
