#!/usr/bin/env bash
# The two-sliders example, built as a program of its own against the
# installed package, driven by real X input. Markers are placed, dragged
# (the field beside the slider follows each step before the release),
# dropped, removed, edited and moved by keys on each slider; the other
# slider's field and picture stay as they were throughout.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

APP_TITLE="Two sliders"
resource_ids examples/two-sliders/resource.h IDC_SLIDER_WIDE IDC_SLIDER_NARROW IDC_VALUES_WIDE \
  IDC_VALUES_NARROW
WIDE=$IDC_SLIDER_WIDE NARROW=$IDC_SLIDER_NARROW
WIDE_VALUES=$IDC_VALUES_WIDE NARROW_VALUES=$IDC_VALUES_NARROW
# The value dialog's field, from the slider's own identifiers.
resource_ids slider/slider_resource.h IDC_VALUE

if [[ ! -f $TAVRELO_EXE ]]; then
  fail "no $TAVRELO_EXE: the example is built by the example_two_sliders_build test"
fi

expect_dpi_aware "$TAVRELO_EXE"
app_start

# Both sliders have the same height and styles, so the channel lies at the
# same depth in each; the narrow one's channel is filled by its first band
# and shows no white rows to find it by.
find_slider_axis $WIDE e2e-two-start 10
wide="$sl $st $sr $sb"
depth=$((row - st))
read -r nl nt nr nb <<<"$(ctrl_rect $NARROW)"
narrow="$nl $nt $nr $nb"
use() { read -r sl st sr sb <<<"$1" && row=$((st + depth)); }


# picture RECT NAME: the screen inside a slider's rectangle, as a file.
picture() {
  local l t r b
  read -r l t r b <<<"$1"
  convert "$(shot "$2")" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$ARTIFACTS/$2-crop.png"
  echo "$ARTIFACTS/$2-crop.png"
}
same_files() {
  local changed
  changed=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [[ ${changed%% *} == 0 ]]
}
# same_picture FILE RECT NAME: the screen inside RECT is the picture FILE.
same_picture() { same_files "$1" "$(picture "$2" "$3")"; }
# settled RECT NAME: waits until two pictures in a row agree; prints the path
# of the last one.
settled() {
  local last
  last=$(picture "$1" "$2-a")
  next_agrees() {
    local next
    next=$(picture "$1" "$2-b")
    same_files "$last" "$next" && return 0
    cp "$next" "$last"
    return 1
  }
  wait_until "$E2E_BOUND_MS" next_agrees "$1" "$2" || fail "slider $2 keeps changing"
  echo "$last"
}
# hold_drag P0 P1...: presses at column P0 of the current slider and moves
# through the others on its axis, the button still down.
hold_drag() {
  pointer_to "$(column "$1")" "$row"
  xdotool mousedown 1
  shift
  local p
  for p in "$@"; do
    pointer_to "$(column "$p")" "$row"
  done
}
# The pointer away from both sliders, so that no tip covers them.
rest_pointer() { pointer_to $((DLG_L + 10)) $((DLG_B - 10)); }
# untouched PICTURE RECT FIELD TEXT WHAT: the other slider's field still
# shows TEXT and its picture is the one taken before.
untouched() {
  [[ $(ctrl_text "$3") == "$4" ]] || fail "$5: the other field changed to '$(ctrl_text "$3")'"
  rest_pointer
  wait_until "$E2E_BOUND_MS" same_picture "$1" "$2" "e2e-two-other" || fail "$5: the other slider changed"
}

decimal='(-?[0-9]+\.[0-9])'
whole='(-?[0-9]+)'

expect $WIDE_VALUES '^$' "at start"
expect $NARROW_VALUES '^$' "at start"
rest_pointer
narrow_before=$(settled "$narrow" e2e-two-narrow)
# The narrow slider's bands are on: its one band, in its first colour.
use "$narrow"
[[ $(pixel "$(shot e2e-two-bands)" "$(column 50)" "$row") == 170,200,255 ]] ||
  fail "the narrow slider's band is not its first colour"

# The wide slider, 0 to 100 with one decimal: three markers, each shown as
# soon as it is placed.
use "$wide"
click_at "$(column 20)" "$row"
expect $WIDE_VALUES "^$decimal\$" "first click"
click_at "$(column 50)" "$row"
expect $WIDE_VALUES "^${BASH_REMATCH[1]}, $decimal\$" "second click"
click_at "$(column 80)" "$row"
expect $WIDE_VALUES "^$decimal, $decimal, $decimal\$" "third click"
read -r v1 v2 v3 <<<"${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
between "$v1" 15 25 && between "$v2" 45 55 && between "$v3" 75 85 ||
  fail "wide markers not at the clicked places: $v1 $v2 $v3"

# The first marker dragged past the second: while the button is down the
# field follows it in place; the drop puts it in order.
hold_drag 20 30 45 55 65
expect $WIDE_VALUES "^$decimal, $v2, $v3\$" "dragging"
between "${BASH_REMATCH[1]}" 60 70 || fail "the dragged marker shows ${BASH_REMATCH[1]}"
xdotool mouseup 1
expect $WIDE_VALUES "^$v2, $decimal, $v3\$" "the drop"
moved=${BASH_REMATCH[1]}
between "$moved" 60 70 || fail "the dropped marker is at $moved"

# The last marker dropped above the slider, outside it, is removed.
drag "$(column 80)" "$row" "$(column 80)" $((st - 12))
expect $WIDE_VALUES "^$v2, $moved\$" "the removal"

# A right click on the first marker opens the slider's value dialog, which
# comes with the package; the typed value shows as soon as it is applied.
edit_marker_value "$(column 50)" "$row" 12.5
expect $WIDE_VALUES "^12\.5, $moved\$" "the edit"
wide_values=$(ctrl_text $WIDE_VALUES)
untouched "$narrow_before" "$narrow" $NARROW_VALUES "" "the wide slider's work"
shot e2e-two-wide-done >/dev/null

# The narrow slider, -50 to 50 in whole values, room for 3.
use "$narrow"
click_at "$(column 25)" "$row"
expect $NARROW_VALUES "^$whole\$" "first narrow click"
rest_pointer
# The wide slider has lost the focus to it and is repainted once.
wide_before=$(settled "$wide" e2e-two-wide)
click_at "$(column 75)" "$row"
expect $NARROW_VALUES "^$whole, $whole\$" "second narrow click"
read -r n1 n2 <<<"${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
between "$n1" -32 -18 && between "$n2" 18 32 || fail "narrow markers at $n1 $n2"
# Three bands now, in the table's first three colours.
rest_pointer
bands=$(shot e2e-two-narrow-bands)
[[ $(pixel "$bands" "$(column 10)" "$row") == 170,200,255 &&
  $(pixel "$bands" "$(column 50)" "$row") == 170,235,170 &&
  $(pixel "$bands" "$(column 90)" "$row") == 255,235,140 ]] ||
  fail "the narrow slider's bands are not in their colours"

# The first marker dragged beyond the second, then dropped: in place while
# dragged, in order after the drop.
hold_drag 25 40 55 70 90
expect $NARROW_VALUES "^$whole, $n2\$" "dragging on the narrow slider"
between "${BASH_REMATCH[1]}" 33 47 || fail "the dragged narrow marker shows ${BASH_REMATCH[1]}"
xdotool mouseup 1
expect $NARROW_VALUES "^$n2, $whole\$" "the narrow drop"
n3=${BASH_REMATCH[1]}

# Dropped below the slider: removed.
drag "$(column 90)" "$row" "$(column 90)" $((sb + 20))
expect $NARROW_VALUES "^$n2\$" "the narrow removal"

# Keys on the narrow slider, which has the focus: Right moves its marker one
# whole step, Insert adds one in the middle of the widest gap (-50 to the
# marker), Delete removes that new, current marker.
xdotool key --clearmodifiers Right
expect $NARROW_VALUES "^$((n2 + 1))\$" "the Right key"
xdotool key --clearmodifiers Insert
expect $NARROW_VALUES "^$whole, $((n2 + 1))\$" "the Insert key"
between "${BASH_REMATCH[1]}" -20 -5 || fail "Insert put a marker at ${BASH_REMATCH[1]}"
xdotool key --clearmodifiers Delete
expect $NARROW_VALUES "^$((n2 + 1))\$" "the Delete key"
untouched "$wide_before" "$wide" $WIDE_VALUES "$wide_values" "the narrow slider's work"
shot e2e-two-done >/dev/null
echo "wide: $(ctrl_text $WIDE_VALUES); narrow: $(ctrl_text $NARROW_VALUES) (dropped at $n3)"
app_stop
echo PASS
