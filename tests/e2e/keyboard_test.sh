#!/usr/bin/env bash
# The real program worked from the keyboard with real X input: a click gives
# the slider the focus and a marker; the arrow, page, Home, End, Insert,
# Delete and F2 keys then move, add, remove, choose and edit markers, read
# back through the slider's accessible tree from another process (as a
# screen reader does) and through "Update"; Tab and Esc stay the dialog's.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER IDC_OUT1 IDC_OUT2 IDC_UPDATE
resource_ids slider/slider_resource.h IDC_VALUE

app_start
find_slider_axis $IDC_SLIDER e2e-keys-start 10

# The accessible tree of the slider, one line per element.
tree() { win_run "$ACCESS_READER" "dlg:$APP_TITLE:$IDC_SLIDER" dump | tr -d '\r'; }
# The markers' value texts in list order, as a screen reader reads them.
markers() { tree | sed -n 's/^child .* value=<\(.*\)>$/\1/p' | paste -sd' '; }
markers_are() { [[ $(markers) == "$1" ]]; }
expect_markers() { wait_until "$E2E_BOUND_MS" markers_are "$1" || fail "$2: markers '$(markers)', not '$1'"; }
focus_is() { [[ $(wintool focus) == "$1" ]]; }
key() { xdotool key --clearmodifiers "$@"; }

# A click places a marker near the middle; its release gives the slider the focus.
click_at "$(column 50)" "$row"
wait_until "$E2E_BOUND_MS" focus_is $IDC_SLIDER || fail "the click did not focus the slider"
v0=$(markers)
[[ $v0 =~ ^[0-9]+\.[0-9]$ ]] || fail "no marker placed: '$v0'"

key Right Right
expect_markers "$(awk -v v="$v0" 'BEGIN { printf "%.1f", v + 0.2 }')" "two steps right"
key End
expect_markers "100.0" "End"
key Home
expect_markers "0.0" "Home"
# The widest free interval is 0 to 100: Insert puts a marker at 50, current.
key Insert
expect_markers "0.0 50.0" "Insert"
# Ctrl+Left chooses the marker at 0, Delete removes it.
key ctrl+Left
key Delete
expect_markers "50.0" "Ctrl+Left, Delete"
# Page Down: one scale step (10 on 0 to 100) up.
key Next
expect_markers "60.0" "Page Down"

# The screen reader's view: name, value, the current marker focused.
t=$(tree)
[[ $(head -n 1 <<<"$t") =~ focus=1\ name=\<Markers\>\ value=\<1\ marker,\ 0\.0\ to\ 100\.0\>$ ]] ||
  fail "the slider reads as: $(head -n 1 <<<"$t")"
[[ $(sed -n 2p <<<"$t") =~ ^child\ 1\ role=39\ state=100004\  ]] || fail "marker 1: $(sed -n 2p <<<"$t")"
shot e2e-keys-moved >/dev/null

# F2 opens the value dialog; Enter in its field is OK.
key F2
wait_until "$E2E_BOUND_MS" focus_is "$IDC_VALUE" || fail "F2 did not open the value dialog"
key Home shift+End BackSpace
xdotool type --delay 20 25
key Return
wait_until "$E2E_BOUND_MS" focus_is $IDC_SLIDER || fail "the value dialog did not close onto the slider"
expect_markers "25.0" "F2"

# Tab leaves the slider: the dialog manager still has it.
key Tab
focus_is_not() { [[ $(wintool focus) != "$1" ]]; }
wait_until "$E2E_BOUND_MS" focus_is_not $IDC_SLIDER ||
  fail "Tab did not move the focus on"
out1_is() { [[ $(ctrl_text $IDC_OUT1) == "$1" && -z $(ctrl_text $IDC_OUT2) ]]; }
# The outputs change only on "Update", whatever the slider told the dialog.
out1_is "" || fail "the outputs changed before Update: '$(ctrl_text $IDC_OUT1)'"
click_ctrl $IDC_UPDATE
wait_until "$E2E_BOUND_MS" out1_is 25.0 || fail "outputs: '$(ctrl_text $IDC_OUT1)' '$(ctrl_text $IDC_OUT2)'"

# Back on the slider (a click on its scale, below the channel, adds
# nothing); Esc is still Cancel and closes the program.
click_at "$(column 90)" $((ch_bottom + 8))
wait_until "$E2E_BOUND_MS" focus_is $IDC_SLIDER || fail "the slider did not take the focus back"
expect_markers "25.0" "a click on the scale"
key Escape
wintool gone "$APP_TITLE" "$E2E_BOUND_MS" >/dev/null || fail "Esc on the slider did not cancel the dialog"
app_stop
echo PASS
