#!/usr/bin/env bash
# The real program driven by real X input with a range the slider cannot
# show: Max 1e39 and "Update Slider". The program stays alive through a
# click on the slider and the keys that show the tip beside a marker; the
# range is refused with a message, the Max field gets the focus with its
# text selected, and the slider keeps 0 to 100 (read through its accessible
# tree from another process, as a screen reader does). A number typed over
# the selection is then applied.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_MAX IDC_UPDATE_SLIDER IDC_SLIDER
IDOK=1

app_start
find_slider_axis $IDC_SLIDER e2e-bad-range-start 10

tree() { win_run "$ACCESS_READER" "dlg:$APP_TITLE:$IDC_SLIDER" dump | tr -d '\r'; }
slider_reads() { [[ $(tree | head -n 1) =~ value=\<$1\>$ ]]; }
focus_is() { [[ $(wintool focus) == "$1" ]]; }
key() { xdotool key --clearmodifiers "$@"; }
alive() { wintool wait "$APP_TITLE" 2000 >/dev/null && [[ -n $(tree) ]]; }

set_field $IDC_MAX 1e39
click_ctrl $IDC_UPDATE_SLIDER
# The message box holds the focus on its OK button; Enter closes it.
message=0
if wait_until "$E2E_BOUND_MS" focus_is $IDOK; then
  message=1
  shot e2e-bad-range-message >/dev/null
  key Return
fi
wait_until "$E2E_BOUND_MS" focus_is $IDC_MAX || echo "the focus is on $(wintool focus)"
focus_on_max=$(wintool focus)
# Its text is selected: a number typed now replaces it.
xdotool type --delay 20 50

# A click on free space places a marker; the keys move it and show the tip
# beside it: Right, then Home and End (the ends of the range).
click_at "$(column 30)" "$row"
wait_until "$E2E_BOUND_MS" focus_is $IDC_SLIDER || fail "the click did not focus the slider"
key Right Home End
alive || fail "the program is gone after the keys on the slider"
shot e2e-bad-range-keys >/dev/null

((message == 1)) || fail "no message for the range 0 to 1e39"
[[ $focus_on_max == "$IDC_MAX" ]] || fail "the focus went to $focus_on_max, not to the Max field"
[[ $(ctrl_text $IDC_MAX) == 50 ]] || fail "the Max field holds '$(ctrl_text $IDC_MAX)', not 50"
wait_until "$E2E_BOUND_MS" slider_reads "1 marker, 0.0 to 100.0" ||
  fail "the slider reads as: $(tree | head -n 1)"

# The new range is applied; End had taken the marker to 100, outside it.
click_ctrl $IDC_UPDATE_SLIDER
wait_until "$E2E_BOUND_MS" slider_reads "0 markers, 0.0 to 50.0" ||
  fail "0 to 50 was not applied: $(tree | head -n 1)"
app_stop
echo PASS
