#!/usr/bin/env bash
# A host with its own WinMain and no dialog: the slider made with
# CreateWindowEx in an ordinary window, driven by real X input. Its
# notifications reach the window's procedure (the field shows the newest),
# and the value dialog of a right click opens owned by the window and
# centred over it, and hands its value back.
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
app_stop
echo PASS
