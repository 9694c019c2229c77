#!/usr/bin/env bash
# The clean-up between end-to-end tests: a program that no longer answers
# (stopped here) reads as no answer, not as empty fields, and its stop ends
# it: no process of it is left and its windows are gone, so that the next
# test starts on a clear desktop.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

resource_ids app/resource.h IDC_OUT1

app_start
[[ $(wintool text "$APP_TITLE" $IDC_OUT1) == "" ]] || fail "the first output is not empty at the start"
kill -STOP "$APP_PID"
if text=$(WINTOOL_ANSWER_MS=2000 wintool text "$APP_TITLE" $IDC_OUT1); then
  fail "a program that does not answer read as '$text'"
fi

# processes: every process that runs the program, by its Unix or Windows path.
exe_w=$(winepath -w "$TAVRELO_EXE" | tr -d '\r')
processes() { ps -eo pid=,args= | grep -F -e "$TAVRELO_EXE" -e "$exe_w" | grep -v grep || true; }
[[ -n $(processes) ]] || fail "no process runs $TAVRELO_EXE"
E2E_BOUND_MS=5000 app_stop
[[ -z $(processes) ]] || fail "processes of the program are left after its stop: $(processes)"
[[ -z $(wintool windows) ]] || fail "windows are left after the stop: $(wintool windows)"
echo PASS
