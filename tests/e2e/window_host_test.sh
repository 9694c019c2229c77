#!/usr/bin/env bash
# A host with its own WinMain and no dialog: the slider made with
# CreateWindowEx in an ordinary window, driven by real X input. Its
# notifications reach the window's procedure (the field shows the newest),
# and the value dialog of a right click opens owned by the window and
# centred over it, and hands its value back. The tip of a drag made by
# messages goes when the drag ends, wherever the real pointer is.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

APP_TITLE="Window host"
SLIDER=100 VALUES=101 LAST=102


app_start
find_slider_axis $SLIDER e2e-window-host 10

# 0 to 50 in whole values: a click at 30 % of the slider adds about 15.
click_at "$(column 30)" "$row"
expect $LAST '^added #0 = ([0-9]+)$' "the click"
first=${BASH_REMATCH[1]}
between "$first" 11 19 || fail "the click added $first"
expect $VALUES "^$first\$" "the click"

# Dragged to about 35 and dropped.
drag "$(column 30)" "$row" "$(column 70)" "$row"
expect $LAST '^dropped #0 = ([0-9]+)$' "the drop"
dropped=${BASH_REMATCH[1]}
between "$dropped" 31 39 || fail "the marker was dropped at $dropped"

# The value dialog from a window that is no dialog.
edit_marker_value "$(column 70)" "$row" 42
expect $LAST '^edited #0 = 42$' "the edit"
expect $VALUES '^42$' "the edit"

# Keys reach the slider in a window without a dialog's key handling.
xdotool key --clearmodifiers Left
expect $LAST '^dropped #0 = 41$' "the Left key"
tip_gone() { [[ -z $(wintool popups "$APP_TITLE") ]]; }

# A drag made by a program's messages while the real pointer is elsewhere:
# its drop's tip goes, whatever the pointer does.
xdotool mousemove --sync 100 100
read -r cw ch <<<"$(wintool client "$APP_TITLE" $SLIDER)"
# Client coordinates of the slider (its frame is as wide at each side).
frame=$(((sr - sl - cw) / 2))
client_x() { echo $(($(column "$1") - sl - frame)); }
cy=$((row - st - frame))
# A marker placed at 30 % by a click of messages, dragged to 50 %, then on
# to 60 %.
wintool senddrag "$APP_TITLE" $SLIDER "$(client_x 30)" "$(client_x 30)" "$cy" ||
  fail "the click by messages could not be sent"
expect $LAST '^added #0 = ' "the click by messages at 30 %"
from=30
for to in 50 60; do
  wintool senddrag "$APP_TITLE" $SLIDER "$(client_x $from)" "$(client_x $to)" "$cy" ||
    fail "the drag by messages could not be sent"
  expect $LAST '^dropped #0 = ' "the drag by messages to $to %"
  wait_until 2000 tip_gone || fail "the drag by messages to $to %: its tip stayed up"
  from=$to
done
app_stop
echo PASS
