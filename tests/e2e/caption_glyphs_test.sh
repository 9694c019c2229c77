#!/usr/bin/env bash
# The caption's close button shows its cross, not the letter "r": the prefix
# has the Marlett font that Wine draws the caption buttons' glyphs with. The
# cross is mirror-symmetric within its ink box, the letter is not.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ -f $WINEPREFIX/drive_c/windows/Fonts/marlett.ttf ]] || fail "the prefix has no marlett.ttf"

app_start
app_in_front() { [[ $(wintool foreground) == "$APP_TITLE" ]]; }
wait_until "$E2E_BOUND_MS" app_in_front || fail "the dialog is not in front"

# black_pixels FILE: "x y" of every black pixel of an image.
black_pixels() {
  convert "$1" txt:- | awk -F'[,: ]+' '/#000000/ { print $1, $2 }'
}

# The close button lies at the right end of the caption: the window's top
# right corner, as many rows as the caption is high and as wide again.
glyph_symmetric() {
  local full region
  full=$(shot caption-glyphs)
  region="$ARTIFACTS/close-button.png"
  convert "$full" -crop "28x28+$((DLG_R - 28))+$DLG_T" +repage "$region"
  black_pixels "$region" | awk '
    { x[NR] = $1; y[NR] = $2; ink[$1 " " $2] = 1
      if (NR == 1 || $1 < l) l = $1; if (NR == 1 || $1 > r) r = $1 }
    END {
      if (NR < 10) { print "close button: " NR " ink pixels" > "/dev/stderr"; exit 1 }
      miss = 0
      for (i = 1; i <= NR; i++) if (!((l + r - x[i]) " " y[i] in ink)) miss++
      print "close button: " NR " ink pixels, " miss " without a mirror image" > "/dev/stderr"
      exit (miss * 10 > NR)
    }'
}
wait_until "$E2E_BOUND_MS" glyph_symmetric || fail "the close button shows no cross (see $ARTIFACTS/close-button.png)"
echo "close button shows its cross"
