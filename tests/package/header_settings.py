#!/usr/bin/env python3
"""The installed headers read the same whatever the host's settings.

Preprocesses every installed header in one C++ unit with the host settings
that change what <windows.h> declares (UNICODE and _UNICODE, and
WIN32_LEAN_AND_MEAN) and checks that:
  - the code of the headers themselves is the same token for token as
    without them: no macro of <windows.h> renames a member or a type in
    them (SendMessage, DrawText, LPNMTTDISPINFO, ...);
  - they name none of the types whose meaning follows UNICODE (TEXTMETRIC,
    LOGFONT, TCHAR, LPCTSTR, ...): those are found by comparing the
    typedefs of <windows.h> with and without UNICODE.
The C header's own generic name (WC_MARKERSLIDER) is a macro the host
expands, not code of the headers.

    header_settings.py CXX INCLUDE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

VARIANTS = {
    "UNICODE": ["-DUNICODE", "-D_UNICODE"],
    "WIN32_LEAN_AND_MEAN": ["-DWIN32_LEAN_AND_MEAN"],
    "both": ["-DUNICODE", "-D_UNICODE", "-DWIN32_LEAN_AND_MEAN"],
}
TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|[A-Za-z_]\w*|\d[\w.]*|\S')
IDENT = re.compile(r"[A-Za-z_]\w*")
LINEMARK = re.compile(r'^# (\d+) "([^"]*)"')


def preprocess(cxx, include_dir, unit, defs):
    cmd = [cxx, "-std=c++17", "-E", "-I", include_dir, *defs, unit]
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def split(output, include_dir):
    """(tokens of the headers under include_dir with file:line, text of the rest)."""
    ours, rest = [], []
    path, line = "", 0
    root = os.path.realpath(include_dir) + os.sep
    for text in output.splitlines():
        m = LINEMARK.match(text)
        if m:
            line, path = int(m.group(1)), m.group(2)
            continue
        if os.path.realpath(path).startswith(root):
            where = f"{os.path.relpath(path, include_dir)}:{line}"
            ours.extend((tok, where) for tok in TOKEN.findall(text))
        else:
            rest.append(text)
        line += 1
    return ours, "\n".join(rest)


def typedefs(text):
    """Each name a brace-free typedef declares, with what it declares it as."""
    names = {}
    for stmt in re.findall(r"\btypedef\b([^;{}()]*);", text):
        parts = stmt.split(",")
        first = IDENT.findall(parts[0])
        if len(first) < 2:
            continue
        base = " ".join(TOKEN.findall(parts[0])[:-1])
        names[first[-1]] = base
        for part in parts[1:]:
            ids = IDENT.findall(part)
            if ids:
                names[ids[-1]] = base + " " + part.replace(ids[-1], "").strip()
    return names


def main():
    cxx, include_dir = sys.argv[1], sys.argv[2]
    headers = sorted(
        os.path.relpath(os.path.join(d, f), include_dir)
        for d, _, files in os.walk(include_dir)
        for f in files
        if f.endswith((".h", ".hpp"))
    )
    if not headers:
        sys.exit(f"no headers under {include_dir}")
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as unit:
        unit.write("".join(f'#include "{h}"\n' for h in headers))
    failures = []
    try:
        plain_ours, plain_rest = split(preprocess(cxx, include_dir, unit.name, []), include_dir)
        plain_types = typedefs(plain_rest)
        for name, defs in VARIANTS.items():
            ours, rest = split(preprocess(cxx, include_dir, unit.name, defs), include_dir)
            for (a, where), (b, _) in zip(plain_ours, ours):
                if a != b:
                    failures.append(f"{where}: '{a}' reads '{b}' with {name}")
                    break
            else:
                if len(ours) != len(plain_ours):
                    failures.append(f"the headers' code has another length with {name}")
            if name == "UNICODE":
                wide_types = typedefs(rest)
                generic = {n for n, d in plain_types.items() if wide_types.get(n, d) != d}
                if "TEXTMETRIC" not in generic or "TCHAR" not in generic:
                    failures.append("the generic types of <windows.h> were not found")
                seen = set()
                for tok, where in plain_ours:
                    if tok in generic and (tok, where) not in seen:
                        seen.add((tok, where))
                        failures.append(f"{where}: '{tok}' follows UNICODE")
    finally:
        os.unlink(unit.name)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"{len(headers)} headers read the same with {', '.join(VARIANTS)}")


if __name__ == "__main__":
    main()
