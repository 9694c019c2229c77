#!/usr/bin/env bash
# at_dpi.sh DPI PREFIX PROGRAM [ARG...]: runs a Windows test program at a
# system DPI of DPI, in the Wine prefix PREFIX of its own (made once, with
# its LogPixels set to DPI before any test program starts) and on a virtual
# display of its own, so that no other test, prefix or desktop sees the DPI.
# The program is told the DPI in TAVRELO_TEST_DPI.
set -euo pipefail
dpi=$1 prefix=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TAVRELO_WINEPREFIX=$prefix TAVRELO_XVFB=1 TAVRELO_TEST_DPI=$dpi
# The registry as Wine saves it: a DWORD in hexadecimal.
wanted=$(printf '"LogPixels"=dword:%08x' "$dpi")
if ! grep -qs "^$wanted" "$prefix/user.reg"; then
  "$root/scripts/with-wine" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null
  grep -qs "^$wanted" "$prefix/user.reg" || {
    echo "at_dpi: LogPixels $dpi was not saved in $prefix" >&2
    exit 1
  }
fi
exec "$root/scripts/with-wine" "$root/scripts/wine-run" "$@"
