# Shared functions of the end-to-end scripts. They run inside the environment
# of scripts/with-wine (DISPLAY, WINEPREFIX exported), on a Wine desktop that
# lies at (0, 0) of the X screen, so Win32 screen coordinates are X pixels.
#
# The caller sets TAVRELO_EXE, WINTOOL and ARTIFACTS (a folder for screenshots).

set -euo pipefail

APP_TITLE=Tavrelo
APP_PID=
# The repository's root, for the resource headers.
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# resource_ids HEADER NAME...: sets each shell variable NAME to the value the
# resource header HEADER (a path from the repository's root, such as
# app/resource.h) defines for it, so that the scripts name controls as the
# code does.
resource_ids() {
  local header name value
  header=$E2E_ROOT/$1
  shift
  for name in "$@"; do
    value=$(awk -v name="$name" '$1 == "#define" && $2 == name { print $3; exit }' "$header")
    [[ -n $value ]] || fail "$name is not defined in $header"
    printf -v "$name" '%s' "$value"
  done
}

wintool() {
  wine "$WINTOOL" "$@" | tr -d '\r'
}

# Starts the program and waits for its dialog; sets DLG_L DLG_T DLG_R DLG_B.
app_start() {
  mkdir -p "$ARTIFACTS"
  wine "$TAVRELO_EXE" &
  APP_PID=$!
  trap app_stop EXIT
  local rect
  rect=$(wintool wait "$APP_TITLE" 60000) || fail "the $APP_TITLE window did not appear"
  read -r DLG_L DLG_T DLG_R DLG_B <<<"$rect"
}

app_stop() {
  if [[ -n $APP_PID ]]; then
    wintool close "$APP_TITLE" >/dev/null 2>&1 || true
    wintool gone "$APP_TITLE" 10000 >/dev/null 2>&1 || kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
  fi
}

# expect_dpi_aware EXE: the program's manifest declares it aware of the
# system DPI (it scales its drawing itself and is not stretched as a bitmap).
expect_dpi_aware() {
  local settings
  settings=$(wintool dpi "$(winepath -w "$1" | tr -d '\r')") || fail "$1 has no manifest"
  [[ $settings == "dpiAware=true dpiAwareness=system" ]] ||
    fail "$1 declares '$settings', not awareness of the system DPI"
}

# ctrl_rect ID: prints "l t r b" of a control of the dialog, in screen pixels.
ctrl_rect() { wintool rect "$APP_TITLE" "$1" || fail "no control $1"; }
ctrl_text() { wintool text "$APP_TITLE" "$1"; }

# ctrl_center ID: prints "x y", the centre of a control.
ctrl_center() {
  local l t r b
  read -r l t r b <<<"$(ctrl_rect "$1")"
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

click_at() { xdotool mousemove --sync "$1" "$2" click "${3:-1}"; }
click_ctrl() {
  local x y
  read -r x y <<<"$(ctrl_center "$1")"
  click_at "$x" "$y"
}

# set_field ID TEXT: focuses an edit field by a click, replaces its text.
set_field() {
  click_ctrl "$1"
  xdotool key --clearmodifiers ctrl+a BackSpace
  # Wine's edit control has no ctrl+a: also select with Home, shift+End.
  xdotool key --clearmodifiers Home shift+End BackSpace
  xdotool type --delay 20 "$2"
}

# drag X1 Y1 X2 Y2: a left-button drag through a few intermediate points.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i
  xdotool mousemove --sync "$x1" "$y1" mousedown 1
  for i in 1 2 3 4; do
    xdotool mousemove --sync $((x1 + (x2 - x1) * i / 4)) $((y1 + (y2 - y1) * i / 4))
  done
  xdotool mouseup 1
}

# shot NAME: a screenshot of the whole screen into ARTIFACTS; prints its path.
shot() {
  local path="$ARTIFACTS/$1.png"
  import -window root "$path"
  echo "$path"
}

# dialog_shot FILE: a screenshot of the dialog alone, taken once two shots in
# a row agree (it has finished painting), or after 15 s.
dialog_shot() {
  local previous= current deadline=$((SECONDS + 15))
  while :; do
    import -window root -crop "$((DLG_R - DLG_L))x$((DLG_B - DLG_T))+$DLG_L+$DLG_T" +repage "$1"
    current=$(md5sum <"$1")
    [[ $current == "$previous" || $SECONDS -ge $deadline ]] && break
    previous=$current
    sleep 0.2
  done
}

# app_shot FILE: the dialog alone once it is in front and painted.
app_shot() {
  front() { [[ $(wintool foreground) == "$APP_TITLE" ]]; }
  wait_until 10000 front || fail "the $APP_TITLE window is not in front"
  dialog_shot "$1"
}

# pixel FILE X Y: the colour of one pixel as "r,g,b" (0 to 255).
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# wait_until MS CMD...: runs CMD until it succeeds or MS milliseconds pass.
wait_until() {
  local deadline=$(($(date +%s%3N) + $1))
  shift
  until "$@"; do
    (($(date +%s%3N) < deadline)) || return 1
    sleep 0.05
  done
}

field_shows() { [[ $(ctrl_text "$1") =~ $2 ]]; }
# expect FIELD REGEX WHAT: waits until the field matches (BASH_REMATCH holds
# the groups afterwards).
expect() {
  wait_until 5000 field_shows "$1" "$2" || fail "$3: field $1 shows '$(ctrl_text "$1")'"
}
# between V LO HI: LO <= V <= HI, for decimal numbers.
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# The value dialog's field, from the slider's own identifiers.
resource_ids slider/slider_resource.h IDC_VALUE
# expect_centred_over_app: the window in front (a dialog of the slider's)
# belongs to the program's window and is centred over it, to a pixel.
expect_centred_over_app() {
  local lines app l t r b al at ar ab
  mapfile -t lines < <(wintool active)
  [[ ${lines[1]:-} == "$APP_TITLE" ]] ||
    fail "the dialog in front belongs to '${lines[1]:-}', not to the $APP_TITLE window"
  app=$(wintool wait "$APP_TITLE" 1000) || fail "no $APP_TITLE window"
  read -r l t r b <<<"${lines[0]}"
  read -r al at ar ab <<<"$app"
  local dx=$(((l + r) - (al + ar))) dy=$(((t + b) - (at + ab)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
    fail "the dialog at $l $t $r $b is not centred over the $APP_TITLE window at $app"
}

# edit_marker_value X Y TEXT: a right click on the marker at (X, Y) opens the
# slider's value dialog, over the program's window; TEXT is typed there and
# OK pressed (the next tab stop after the field); returns once the
# program's window is in front again.
edit_marker_value() {
  focus_is() { [[ $(wintool focus) == "$1" ]]; }
  app_in_front() { [[ $(wintool foreground) == "$APP_TITLE" ]]; }
  click_at "$1" "$2" 3
  wait_until 10000 focus_is "$IDC_VALUE" || fail "the value dialog did not open"
  expect_centred_over_app
  xdotool key --clearmodifiers Home shift+End BackSpace
  xdotool type --delay 20 "$3"
  xdotool key --clearmodifiers Tab space
  wait_until 10000 app_in_front || fail "the value dialog did not close"
}

# white_rows FILE X Y0 Y1: "first last" of the longest run of white rows in
# column X between rows Y0 and Y1; fails when there is none of 4 rows or more.
# On the slider that run is the channel's interior, on which the value axis lies.
white_rows() {
  convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage txt:- |
    awk -F'[,:]' -v y0="$3" '
      /#FFFFFF/ { y = $2 + y0; if (y != prev + 1 || start == "") start = y; prev = y
                  if (y - start > best_last - best_first) { best_first = start; best_last = y } }
      END { if (best_first == "" || best_last - best_first < 3) exit 1; print best_first, best_last }'
}

# find_slider_axis ID SHOT PERCENT: waits until the slider ID's channel shows
# on the screen; sets sl st sr sb (the slider's rectangle), ch_top ch_bottom
# (the channel's white rows, found at PERCENT of its width) and row (their
# middle), and defines column P: the screen column at P percent of its width.
column() { echo $((sl + (sr - sl) * $1 / 100)); }
find_slider_axis() {
  read -r sl st sr sb <<<"$(ctrl_rect "$1")"
  channel_found() { read -r ch_top ch_bottom < <(white_rows "$(shot "$2")" "$(column "$3")" "$st" "$sb"); }
  wait_until 10000 channel_found "$@" || fail "the slider's channel is not on the screen"
  row=$(((ch_top + ch_bottom) / 2))
  echo "slider $sl $st $sr $sb, channel rows $ch_top to $ch_bottom"
}
