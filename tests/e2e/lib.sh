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

# fail MESSAGE: ends the test; the screen at that moment is kept in
# ARTIFACTS as fail-SCRIPT.png.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${ARTIFACTS:-} && -n ${DISPLAY:-} ]]; then
    import -window root "$ARTIFACTS/fail-$(basename "$0" .sh).png" 2>/dev/null || true
  fi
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

# How long a wait for something that must come may take. The machine may be
# loaded (parallel builds, other suites): every wait ends as soon as its
# condition holds, so a generous bound costs nothing on a pass.
E2E_BOUND_MS=${E2E_BOUND_MS:-30000}
# What Wine's loader prints on the standard output when it could not start
# a program at all (its start.exe fallback, "ShellExecuteEx failed: ...").
WINE_START_FAILED="Application could not be started"

# win_run EXE ARG...: runs a Windows program under the loader of its machine
# (scripts/wine-run, which runs it in its own process: started in the
# background, $! is the program's process).
WINE_RUN=$E2E_ROOT/scripts/wine-run
win_run() { "$WINE_RUN" "$@"; }

# wintool ARG...: prints wintool's answer without carriage returns and
# returns its status (0 to 2). A start of the tool that failed (the loader's
# message, or a status the tool never gives) is tried again within the bound.
wintool() {
  local out status deadline=$(($(date +%s%3N) + E2E_BOUND_MS))
  while :; do
    status=0
    out=$(win_run "$WINTOOL" "$@" | tr -d '\r') || status=$?
    if ((status <= 2)) && [[ $out != "$WINE_START_FAILED"* ]]; then
      [[ -z $out ]] || printf '%s\n' "$out"
      return "$status"
    fi
    echo "wintool $*: did not run (status $status): $out" >&2
    (($(date +%s%3N) < deadline)) || return 125
    sleep 0.2
  done
}

# desktop_clear: waits until no window of another program is on the shared
# desktop (a program of an earlier test ending, or left by one that was
# stopped before its clean-up). What is still there after the bound is
# ended, with a note, so that the test starts from a known state.
desktop_clear() {
  local windows pid title
  desktop_is_clear() { windows=$(wintool windows) && [[ -z $windows ]]; }
  wait_until "$E2E_BOUND_MS" desktop_is_clear && return 0
  echo "programs of an earlier test are still on the desktop, ending them:" >&2
  echo "$windows" >&2
  while read -r pid title; do
    wintool end "$pid" || true
  done <<<"$windows"
  wait_until "$E2E_BOUND_MS" desktop_is_clear || fail "the desktop is not clear: $windows"
}

# Starts the program and waits for its dialog; sets DLG_L DLG_T DLG_R DLG_B.
# The desktop is clear first. A start that Wine's loader could not make is
# made again (up to three times); a program that ends before its window
# shows fails the test. The program's standard output goes to APP_OUTPUT,
# shown when it ends.
app_start() {
  mkdir -p "$ARTIFACTS"
  desktop_clear
  trap app_stop EXIT
  APP_OUTPUT="$ARTIFACTS/${APP_TITLE// /-}-output.txt"
  local attempt rect status
  for attempt in 1 2 3; do
    "$WINE_RUN" "$TAVRELO_EXE" >"$APP_OUTPUT" &
    APP_PID=$!
    if rect=$(app_window); then
      read -r DLG_L DLG_T DLG_R DLG_B <<<"$rect"
      return 0
    fi
    app_ended "$APP_PID" || fail "the $APP_TITLE window did not appear"
    status=0
    wait "$APP_PID" || status=$?
    APP_PID=
    cat "$APP_OUTPUT"
    grep -q "$WINE_START_FAILED" "$APP_OUTPUT" ||
      fail "the $APP_TITLE program ended (status $status) before its window appeared"
    echo "the $APP_TITLE program could not be started (attempt $attempt)" >&2
  done
  fail "the $APP_TITLE program could not be started"
}

app_ended() { ! kill -0 "$1" 2>/dev/null; }
# app_window: prints the dialog's rectangle once it shows; fails when the
# program ends first or the bound passes.
app_window() {
  local deadline=$(($(date +%s%3N) + 2 * E2E_BOUND_MS))
  while ! app_ended "$APP_PID"; do
    wintool wait "$APP_TITLE" 1000 && return 0
    (($(date +%s%3N) < deadline)) || return 1
  done
  return 1
}

# app_stop: asks the program to close and waits until its process has ended
# and its windows are gone (ended at the bound otherwise); returns at once
# when no program runs.
app_stop() {
  [[ -n $APP_PID ]] || return 0
  local pid=$APP_PID
  APP_PID=
  wintool close "$APP_TITLE" >/dev/null 2>&1 || true
  if ! wait_until "$E2E_BOUND_MS" app_ended "$pid"; then
    echo "the $APP_TITLE program did not end when asked to close: ending it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  cat "$APP_OUTPUT"
  wintool gone "$APP_TITLE" "$E2E_BOUND_MS" >/dev/null ||
    fail "the $APP_TITLE window stayed after its program ended"
  # A test that failed in the middle of a press leaves the button down for
  # the next one; the bare desktop takes the release.
  xdotool mouseup 1 mouseup 3 2>/dev/null || true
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
# Looked for within the bound; the test fails when it is not there (a
# failure inside $(...) ends only that subshell: callers check the result).
ctrl_rect() {
  local rect
  rect_read() { rect=$(wintool rect "$APP_TITLE" "$1"); }
  wait_until "$E2E_BOUND_MS" rect_read "$1" || fail "no control $1"
  echo "$rect"
}
# ctrl_text ID: the text of a control of the dialog. A read that got no
# answer (the program busy past the tool's bound, or no such control yet) is
# made again within the bound, then "<no text of control ID>" is printed
# with status 1, which matches no field's text.
ctrl_text() {
  local deadline=$(($(date +%s%3N) + E2E_BOUND_MS))
  until wintool text "$APP_TITLE" "$1"; do
    if (($(date +%s%3N) >= deadline)); then
      echo "<no text of control $1>"
      return 1
    fi
    sleep 0.1
  done
}

# ctrl_center ID: prints "x y", the centre of a control.
ctrl_center() {
  local l t r b
  read -r l t r b <<<"$(ctrl_rect "$1")"
  [[ -n $b ]] || fail "no control $1"
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

# pointer_to X Y: the real pointer to (X, Y), returning once the X server has
# it there. xdotool's --sync waits for a motion to the point, which never
# comes when the pointer is there already (it gives up after 15 s).
pointer_to() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  if ((X != $1 || Y != $2)); then
    xdotool mousemove --sync "$1" "$2"
  fi
}
click_at() {
  pointer_to "$1" "$2"
  xdotool click "${3:-1}"
}
click_ctrl() {
  local x y
  read -r x y <<<"$(ctrl_center "$1")"
  [[ -n $y ]] || fail "no control $1"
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
  pointer_to "$x1" "$y1"
  xdotool mousedown 1
  for i in 1 2 3 4; do
    pointer_to $((x1 + (x2 - x1) * i / 4)) $((y1 + (y2 - y1) * i / 4))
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
  wait_until "$E2E_BOUND_MS" front || fail "the $APP_TITLE window is not in front"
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
  wait_until "$E2E_BOUND_MS" field_shows "$1" "$2" || fail "$3: field $1 shows '$(ctrl_text "$1")'"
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
  wait_until "$E2E_BOUND_MS" focus_is "$IDC_VALUE" || fail "the value dialog did not open"
  expect_centred_over_app
  xdotool key --clearmodifiers Home shift+End BackSpace
  xdotool type --delay 20 "$3"
  xdotool key --clearmodifiers Tab space
  wait_until "$E2E_BOUND_MS" app_in_front || fail "the value dialog did not close"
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
  [[ -n $sb ]] || fail "no slider $1"
  channel_found() { read -r ch_top ch_bottom < <(white_rows "$(shot "$2")" "$(column "$3")" "$st" "$sb"); }
  wait_until "$E2E_BOUND_MS" channel_found "$@" || fail "the slider's channel is not on the screen"
  row=$(((ch_top + ch_bottom) / 2))
  echo "slider $sl $st $sr $sb, channel rows $ch_top to $ch_bottom"
}
