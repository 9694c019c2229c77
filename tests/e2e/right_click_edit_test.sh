#!/usr/bin/env bash
# The real program driven by real X input: a left click places a marker, a
# right click on it opens the value dialog, the typed value reaches the
# first output field through "Update"; with "Colors" on, a right click on a
# band opens the colour chooser, and the chosen colour fills that band.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER IDC_UPDATE_SLIDER IDC_COLORS IDC_OUT1 IDC_UPDATE
# The value dialog's field, from the slider's own identifiers.
resource_ids slider/slider_resource.h IDC_VALUE
# The colour chooser's own controls.
CHOOSER_TITLE=Color COLOR_RED=706 COLOR_GREEN=707 COLOR_BLUE=708 COLOR_MIX=719 IDOK=1

app_start

# The rows of the channel's white interior, found on the screen: the value
# axis lies on them. Columns are taken as fractions of the slider's width.
find_slider_axis $IDC_SLIDER e2e-start 25

focus_is() { [[ $(wintool focus) == "$1" ]]; }
out1_is() { [[ $(ctrl_text $IDC_OUT1) == "$1" ]]; }
app_in_front() { [[ $(wintool foreground) == "$APP_TITLE" ]]; }
chooser_expanded() { [[ $(wintool visible "$CHOOSER_TITLE" $COLOR_RED) == 1 ]]; }

out1_set() { [[ -n $(ctrl_text $IDC_OUT1) ]]; }

# A marker by a real click a third of the way along, as the user places one.
marker_x=$(column 33)
click_at "$marker_x" "$row"
click_ctrl $IDC_UPDATE
wait_until "$E2E_BOUND_MS" out1_set || fail "no marker placed"
echo "marker placed at $(ctrl_text $IDC_OUT1)"

# Right click on it: the value dialog takes the focus in its field.
click_at "$marker_x" "$row" 3
wait_until "$E2E_BOUND_MS" focus_is $IDC_VALUE || fail "the value dialog did not open"
xdotool key --clearmodifiers Home shift+End BackSpace
xdotool type --delay 20 64.5
# OK is the next tab stop after the field.
xdotool key --clearmodifiers Tab space
wait_until "$E2E_BOUND_MS" app_in_front || fail "the value dialog did not close"
click_ctrl $IDC_UPDATE
wait_until "$E2E_BOUND_MS" out1_is 64.5 || fail "edited value not in out1: '$(ctrl_text $IDC_OUT1)'"

# Colour bands on; "Update Slider" applies them and keeps the marker.
click_ctrl $IDC_COLORS
click_ctrl $IDC_UPDATE_SLIDER

# Right click on band 0 (the values left of the marker at 64.5).
band_x=$(column 20)
click_at "$band_x" "$row" 3
wintool wait "$CHOOSER_TITLE" "$E2E_BOUND_MS" >/dev/null || fail "the colour chooser did not open"
# The red, green and blue fields are in the chooser's expanded part.
click_ctrl_of() {
  local l t r b
  read -r l t r b <<<"$(wintool rect "$CHOOSER_TITLE" "$1")" || fail "no chooser control $1"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
}
type_field() {
  click_ctrl_of "$1"
  xdotool key --clearmodifiers Home shift+End BackSpace
  xdotool type --delay 20 "$2"
}
# The chooser in front first, so that it takes the click. A click that
# comes while it is still settling can be lost under load, so the button is
# clicked again until the chooser expands (it then disables the button).
chooser_in_front() { [[ $(wintool foreground) == "$CHOOSER_TITLE" ]]; }
wait_until "$E2E_BOUND_MS" chooser_in_front || fail "the colour chooser is not in front"
expand_chooser() {
  click_ctrl_of $COLOR_MIX
  wait_until 2000 chooser_expanded
}
wait_until "$E2E_BOUND_MS" expand_chooser || fail "the chooser did not expand"
type_field $COLOR_RED 40
type_field $COLOR_GREEN 160
type_field $COLOR_BLUE 90
click_ctrl_of $IDOK
wintool gone "$CHOOSER_TITLE" "$E2E_BOUND_MS" >/dev/null || fail "the colour chooser did not close"

band_coloured() {
  local p
  p=$(pixel "$(shot e2e-band)" "$band_x" "$row")
  [[ $p == 40,160,90 ]]
}
wait_until "$E2E_BOUND_MS" band_coloured ||
  fail "band 0 not in the chosen colour: $(pixel "$ARTIFACTS/e2e-band.png" "$band_x" "$row")"
# The band above the marker keeps its own colour.
[[ $(pixel "$ARTIFACTS/e2e-band.png" "$(column 85)" "$row") != 40,160,90 ]] ||
  fail "the band above the marker changed too"
echo "screenshots in $ARTIFACTS"
app_stop
echo PASS
