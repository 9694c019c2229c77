#!/usr/bin/env bash
# The C example, built against the installed package, its slider taken from
# TavreloSlider.dll by its window class and set up by messages, driven by
# real X input. The dialog counts and lists every notification it gets, and
# counts anything else that reaches it from the slider (the trackbar's own
# WM_HSCROLL or notifications, which must stay inside). What the program set
# by messages, at the start and by its "Reset markers" button, sends nothing.
# The value dialog, from the DLL's resources, opens owned by the program's
# dialog and centred over it, with no application object of the framework's.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

APP_TITLE="Slider from C"
resource_ids examples/c-dialog/resource.h IDC_SLIDER IDC_BANDS IDC_RESET IDC_VALUES IDC_COUNT \
  IDC_OTHERS IDC_LOG
SLIDER=$IDC_SLIDER BANDS=$IDC_BANDS RESET=$IDC_RESET VALUES=$IDC_VALUES COUNT=$IDC_COUNT
OTHERS=$IDC_OTHERS LOG=$IDC_LOG

if [[ ! -f $TAVRELO_EXE ]]; then
  fail "no $TAVRELO_EXE: the example is built by the example_c_dialog_build test"
fi
[[ -f $(dirname "$TAVRELO_EXE")/TavreloSlider.dll ]] || fail "no TavreloSlider.dll beside the example"
expect_dpi_aware "$TAVRELO_EXE"
# The program itself calls nothing of the common controls: the slider works
# because its class registration initialises them.
if "$OBJDUMP" -p "$TAVRELO_EXE" | grep -qi 'DLL Name: comctl32'; then
  fail "the example imports the common controls itself"
fi

last_line_shows() { [[ $(ctrl_text $LOG | tail -n 1) =~ $1 ]]; }
# expect_last REGEX WHAT: waits until the newest line of the list matches.
expect_last() {
  wait_until "$E2E_BOUND_MS" last_line_shows "$1" || fail "$2: the list ends with '$(ctrl_text $LOG | tail -n 1)'"
}
count() { ctrl_text $COUNT; }

app_start

v='(-?[0-9]+\.[0-9])'
expect $VALUES '^-5\.0, 0\.0, 5\.0$' "the markers set by MSM_SETMARKERS"
[[ $(count) == 0 && $(ctrl_text $OTHERS) == 0 && -z $(ctrl_text $LOG) ]] ||
  fail "the set-up by messages was notified: $(count) notifications, log '$(ctrl_text $LOG)'"

find_slider_axis $SLIDER e2e-c-start 10
[[ $(pixel "$(shot e2e-c-nobands)" "$(column 10)" "$row") == 255,255,255 ]] ||
  fail "the slider shows bands before the Bands box is ticked"

# A click on free space adds a marker, near -7.5 on -10 to 10.
click_at "$(column 12)" "$row"
expect_last "^added #0 = $v\$" "the click"
added=${BASH_REMATCH[1]}
between "$added" -9.5 -5.5 || fail "the click added $added"
expect $VALUES "^$added, -5\.0, 0\.0, 5\.0\$" "the click"
[[ $(count) == 1 ]] || fail "the click was told $(count) times"

# The fifth marker is refused (room for 4) and tells nothing: the Right key
# that follows is the second notification, a drop of the current marker.
click_at "$(column 90)" "$row"
xdotool key --clearmodifiers Right
expect_last "^dropped #0 = $v from $added\$" "the Right key"
moved=${BASH_REMATCH[1]}
[[ $(count) == 2 ]] || fail "the refused click or the key sent $(count) notifications in all"

# A drag: each step while the button is down, then the drop in order.
pointer_to "$(column 12)" "$row"
xdotool mousedown 1
for p in 20 28 36; do
  pointer_to "$(column "$p")" "$row"
done
expect_last "^dragged #0 = $v from $v\$" "the drag"
xdotool mouseup 1
expect_last "^dropped #1 = $v from $moved\$" "the drop"
dropped=${BASH_REMATCH[1]}
between "$dropped" -4.5 -1.5 || fail "the marker was dropped at $dropped"
expect $VALUES "^-5\.0, $dropped, 0\.0, 5\.0\$" "the drop"

# Dropped above the slider: removed.
drag "$(column 36)" "$row" "$(column 36)" $((st - 12))
expect_last "^removed #1 = $dropped\$" "the removal"
expect $VALUES '^-5\.0, 0\.0, 5\.0$' "the removal"

# A right click on a marker opens the value dialog, which comes from the DLL.
click_at "$(column 88)" "$row"
expect_last "^added #3 = $v\$" "the second click"
edit_marker_value "$(column 88)" "$row" 2.5
# The edited marker keeps its place in the list (it is put in order when it
# is next dropped), and the index tells which place that is.
expect_last "^edited #([23]) = 2\.5 from $v\$" "the edit"
if [[ ${BASH_REMATCH[1]} == 3 ]]; then
  expect $VALUES '^-5\.0, 0\.0, 5\.0, 2\.5$' "the edit"
else
  expect $VALUES '^-5\.0, 0\.0, 2\.5, 5\.0$' "the edit"
fi

# Markers set by the program while it runs: no notification.
before=$(count)
click_ctrl $RESET
expect $VALUES '^-5\.0, 0\.0, 5\.0$' "Reset markers"
[[ $(count) == "$before" ]] || fail "Reset markers was notified ($before, then $(count))"

# The bands by the window style (SetWindowLongPtr): the first band's colour.
click_ctrl $BANDS
band_shown() { [[ $(pixel "$(shot e2e-c-bands)" "$(column 10)" "$row") == 170,200,255 ]]; }
wait_until "$E2E_BOUND_MS" band_shown || fail "MSS_BANDS set by SetWindowLongPtr shows no band"

[[ $(ctrl_text $OTHERS) == 0 ]] ||
  fail "the dialog got $(ctrl_text $OTHERS) messages of the trackbar inside the slider"
echo "notifications: $(count); last: $(ctrl_text $LOG | tail -n 1)"
app_stop
echo PASS
