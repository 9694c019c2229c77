#!/usr/bin/env bash
# A host with its own WinMain and no dialog: the slider made with
# CreateWindowEx in an ordinary window, driven by real X input. Its
# notifications reach the window's procedure (the field shows the newest),
# and the value dialog of a right click opens from it and hands its value
# back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

APP_TITLE="Window host"
SLIDER=100 VALUES=101 LAST=102
IDC_VALUE=$(awk '$1 == "#define" && $2 == "IDC_VALUE" { print $3 }' "$(dirname "${BASH_SOURCE[0]}")/../../slider/slider_resource.h")

field_shows() { [[ $(ctrl_text "$1") =~ $2 ]]; }
expect() {
  wait_until 5000 field_shows "$1" "$2" || fail "$3: field $1 shows '$(ctrl_text "$1")'"
}
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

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
focus_is() { [[ $(wintool focus) == "$1" ]]; }
host_in_front() { [[ $(wintool foreground) == "$APP_TITLE" ]]; }
click_at "$(column 70)" "$row" 3
wait_until 10000 focus_is "$IDC_VALUE" || fail "the value dialog did not open"
xdotool key --clearmodifiers Home shift+End BackSpace
xdotool type --delay 20 42
xdotool key --clearmodifiers Tab space
wait_until 10000 host_in_front || fail "the value dialog did not close"
expect $LAST '^edited #0 = 42$' "the edit"
expect $VALUES '^42$' "the edit"

# Keys reach the slider in a window without a dialog's key handling.
xdotool key --clearmodifiers Left
expect $LAST '^dropped #0 = 41$' "the Left key"
app_stop
echo PASS
