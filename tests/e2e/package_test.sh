#!/usr/bin/env bash
# The download as a Windows user gets it: the zip, unpacked into a fresh
# folder, holds one folder with Tavrelo.exe and the README and nothing else;
# the zip's name carries the program's version from its version block; its
# manifest declares DPI awareness; the program starts from the unpacked folder and closes.
#
# The caller sets TAVRELO_ZIP, CMAKE_COMMAND, WINTOOL and ARTIFACTS.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ -f $TAVRELO_ZIP ]] || fail "no zip at $TAVRELO_ZIP (build the package target)"
name=$(basename "$TAVRELO_ZIP" .zip)
unpacked="$ARTIFACTS/package"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && "$CMAKE_COMMAND" -E tar xf "$TAVRELO_ZIP") || fail "the zip does not unpack"

contents=$(cd "$unpacked" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
expected="./$name ./$name/README.md ./$name/Tavrelo.exe "
[[ $contents == "$expected" ]] || fail "the zip holds '$contents', expected '$expected'"

exe="$unpacked/$name/Tavrelo.exe"
version=$(wintool version "$exe") || fail "the unpacked program has no version block"
[[ $name == Tavrelo-"$version"-win32 || $name == Tavrelo-"$version"-win64 ]] ||
  fail "the zip's name $name does not carry the version $version"

expect_dpi_aware "$exe"

TAVRELO_EXE=$exe
app_start
program=$(wintool program "$APP_TITLE") || fail "no program owns the $APP_TITLE window"
expected_program=$(winepath -w "$exe" | tr -d '\r')
[[ ${program,,} == "${expected_program,,}" ]] ||
  fail "the window belongs to $program, not to the unpacked $expected_program"
app_stop
wintool gone "$APP_TITLE" "$E2E_BOUND_MS" >/dev/null || fail "the program did not close"
echo "PASS: $name unpacks to the program and the README, and the program runs from it"
