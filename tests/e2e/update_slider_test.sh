#!/usr/bin/env bash
# The real program driven by real X input: the dialog opens centred on the
# work area; typing a new range and pressing "Update Slider" changes the end
# labels of the slider's scale.
#
# The end labels are checked where they are drawn: the bottom rows of the
# slider, below the tick lines, at its left and right ends. Both areas must
# show text before and after, and each must differ from its first picture
# ("0.0" becomes "10.0", "100.0" becomes "50.0").
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_SLIDER IDC_MIN IDC_MAX IDC_UPDATE_SLIDER

# crop FILE GEOMETRY OUT: a part of a screenshot.
crop() { convert "$1" -crop "$2" +repage "$3"; }
# dark_pixels FILE: the number of pixels darker than mid grey (label text).
dark_pixels() { convert "$1" -colorspace Gray -threshold 50% -format "%[fx:int(w*h*(1-mean)+0.5)]" info:; }
# differing_pixels A B: the number of pixels in which two pictures differ.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

app_start
echo "dialog at $DLG_L $DLG_T $DLG_R $DLG_B"

# Centred on the 800 x 600 work area, to the pixel a halving truncates.
dx=$((DLG_L + DLG_R - 800)) dy=$((DLG_T + DLG_B - 600))
((${dx#-} <= 1 && ${dy#-} <= 1)) || fail "dialog not centred: $DLG_L $DLG_T $DLG_R $DLG_B"

# The label areas: inside the slider's 2-pixel frame, its bottom rows (below
# the tick lines, which end half-way between channel and bottom), a quarter
# of its width at each end.
read -r sl _ sr sb <<<"$(ctrl_rect $IDC_SLIDER)"
frame=2 rows=7
quarter=$(((sr - sl) / 4))
top=$((sb - frame - rows))
left_area="${quarter}x${rows}+$((sl + frame))+$top"
right_area="${quarter}x${rows}+$((sr - frame - quarter))+$top"

# label_areas SHOT PREFIX: crops both label areas of a screenshot.
label_areas() {
  crop "$1" "$left_area" "$ARTIFACTS/$2-left.png"
  crop "$1" "$right_area" "$ARTIFACTS/$2-right.png"
}

labels_drawn() {
  label_areas "$(shot e2e-before)" before
  (($(dark_pixels "$ARTIFACTS/before-left.png") > 0 && \
    $(dark_pixels "$ARTIFACTS/before-right.png") > 0))
}
wait_until "$E2E_BOUND_MS" labels_drawn || fail "the slider's end labels were not drawn"

set_field $IDC_MIN 10
set_field $IDC_MAX 50
[[ $(ctrl_text $IDC_MIN) == 10 && $(ctrl_text $IDC_MAX) == 50 ]] ||
  fail "typed range not in the fields: '$(ctrl_text $IDC_MIN)' '$(ctrl_text $IDC_MAX)'"
click_ctrl $IDC_UPDATE_SLIDER

labels_changed() {
  label_areas "$(shot e2e-after)" after
  local side
  for side in left right; do
    (($(dark_pixels "$ARTIFACTS/after-$side.png") > 0)) || return 1
    (($(differing_pixels "$ARTIFACTS/before-$side.png" "$ARTIFACTS/after-$side.png") > 0)) ||
      return 1
  done
}
wait_until "$E2E_BOUND_MS" labels_changed || fail "the end labels did not change after Update Slider"

# The fields still show the range as typed.
[[ $(ctrl_text $IDC_MIN) == 10 && $(ctrl_text $IDC_MAX) == 50 ]] || fail "fields changed by Update Slider"
echo "screenshots in $ARTIFACTS"
app_stop
echo PASS
