#!/usr/bin/env bash
# The real program driven by real X input: three left clicks place three
# markers, a drag moves the first past the second, a drop below the slider
# removes the third, resting on a marker brings up its value tip, and
# "Update" writes the remaining values, in order, into the output fields.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER IDC_OUT1 IDC_OUT2 IDC_OUT3 IDC_UPDATE

app_start

find_slider_axis $IDC_SLIDER e2e-mouse-start 10

outputs() { echo "$(ctrl_text $IDC_OUT1)|$(ctrl_text $IDC_OUT2)|$(ctrl_text $IDC_OUT3)"; }
# update_shows PATTERN: presses "Update" until the three fields match.
update_shows() {
  click_ctrl $IDC_UPDATE
  [[ $(outputs) =~ $1 ]]
}
# near V N: V (one decimal) lies within N of the slider's percentage column.
value_re='(-?[0-9]+\.[0-9])'
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# Three markers, each placed where it was clicked (range 0 to 100).
for p in 20 50 80; do
  click_at "$(column $p)" "$row"
done
wait_until "$E2E_BOUND_MS" update_shows "^$value_re\|$value_re\|$value_re$" ||
  fail "three clicks did not give three markers: $(outputs)"
read -r v1 v2 v3 <<<"${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
between "$v1" 15 25 && between "$v2" 45 55 && between "$v3" 75 85 ||
  fail "markers not at the clicked places: $v1 $v2 $v3"
shot e2e-mouse-placed >/dev/null

# The first marker dragged past the second: the list is in order again.
drag "$(column 20)" "$row" "$(column 65)" "$row"
wait_until "$E2E_BOUND_MS" update_shows "^$v2\|$value_re\|$v3$" ||
  fail "the dragged marker is not between the others: $(outputs)"
moved=${BASH_REMATCH[1]}
between "$moved" 60 70 || fail "the dragged marker is at $moved"
shot e2e-mouse-dragged >/dev/null

# The last marker dropped below the slider is gone.
drag "$(column 80)" "$row" "$(column 80)" $((sb + 40))
wait_until "$E2E_BOUND_MS" update_shows "^$v2\|$moved\|$" ||
  fail "the dropped marker is still there: $(outputs)"
shot e2e-mouse-removed >/dev/null

# Resting on the middle marker: its tip comes up beside the pointer, half a
# cursor (16 pixels) right and below. The tip's colours follow the system's
# scheme, so the box beside the pointer is compared with its picture from
# before the delay; the box starts past the pointer's own image.
hx=$(column 50)
xdotool mousemove --sync "$hx" "$row"
xdotool mousemove --sync $((hx + 1)) "$row"
tip_box="50x20+$((hx + 18))+$((row + 18))"
convert "$(shot e2e-mouse-resting)" -crop "$tip_box" +repage "$ARTIFACTS/resting-box.png"
tip_shown() {
  convert "$(shot e2e-mouse-tip)" -crop "$tip_box" +repage "$ARTIFACTS/tip-box.png"
  local changed
  changed=$(compare -metric AE "$ARTIFACTS/resting-box.png" "$ARTIFACTS/tip-box.png" null: 2>&1 || true)
  ((${changed%% *} > 200))
}
wait_until "$E2E_BOUND_MS" tip_shown || fail "no value tip beside the resting pointer"

# The outputs once more through "Update": the two markers, the third empty.
wait_until "$E2E_BOUND_MS" update_shows "^$v2\|$moved\|$" || fail "outputs after the tip: $(outputs)"
echo "outputs: $(outputs); screenshots in $ARTIFACTS"
app_stop
echo PASS
