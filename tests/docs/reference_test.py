#!/usr/bin/env python3
"""docs/reference.md and the headers name the same messages, styles,
notifications and calls.

  (a) every MSM_, MSN_ and MSS_ macro that slider/marker_slider_api.h
      defines is named in backticks in the reference's text or tables (a
      code example alone does not document it);
  (b) every such name the docs write (README.md, docs/*.md,
      bench/README.md) is defined there;
  (c) every call in a "C++ call" column of the reference's tables is a
      public member of CMarkerSliderCtrl (slider/marker_slider_ctrl.h, with
      the public members of its public bases and those its `using`
      declarations make public). A call written `MarkerSlider::Name(...)`,
      a call in a column whose heading names `MarkerSlider` or
      marker_slider.hpp, and every call of a table in a section whose title
      says "wrapper", is looked up in the header-only wrapper
      slider/marker_slider.hpp (class MarkerSlider) instead.
And no table lists the same message, style or notification in the first
column of two rows, and every relative link of README.md, docs/*.md and
bench/README.md leads to a file that exists and, with an anchor, to one of
its headings.

    reference_test.py SOURCE_DIR [REFERENCE_MD]
"""
import os
import re
import sys

API_HEADER = "slider/marker_slider_api.h"
CTRL_HEADER = "slider/marker_slider_ctrl.h"
CTRL_CLASS = "CMarkerSliderCtrl"
WRAPPER_HEADER = "slider/marker_slider.hpp"
WRAPPER_CLASS = "MarkerSlider"

NAME = re.compile(r"\bMS[MNS]_[A-Z0-9_]+\b")
DEFINE = re.compile(r"^\s*#\s*define\s+(MS[MNS]_[A-Z0-9_]+)\b", re.M)
CODE_SPAN = re.compile(r"`([^`]+)`")
# A call in a code span: an optionally qualified name and its parenthesis.
CALL = re.compile(r"^\s*((?:\w+::)*)(~?\w+)\s*\(")
IDENT = re.compile(r"[A-Za-z_]\w*")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


# ---- The markdown side -------------------------------------------------------


def strip_fences(text):
    """The text without its fenced code blocks (kept as empty lines)."""
    out, fenced = [], False
    for line in text.split("\n"):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            out.append("")
        else:
            out.append("" if fenced else line)
    return "\n".join(out)


def split_row(line):
    """The cells of a table row; a `|` inside a code span does not split."""
    body = line.strip()
    if body.startswith("|"):
        body = body[1:]
    if body.endswith("|"):
        body = body[:-1]
    cells, cell, in_code = [], "", False
    for ch in body:
        if ch == "`":
            in_code = not in_code
        if ch == "|" and not in_code:
            cells.append(cell.strip())
            cell = ""
        else:
            cell += ch
    cells.append(cell.strip())
    return cells


def tables(text):
    """Each table as (the title of the section it stands in, heading cells,
    [(line, cells)])."""
    lines = text.split("\n")
    found, i, section = [], 0, ""
    while i + 1 < len(lines):
        title = re.match(r"#{1,6}\s+(.*)", lines[i])
        if title:
            section = title.group(1)
        sep = lines[i + 1].strip()
        if lines[i].strip().startswith("|") and re.fullmatch(r"\|?(\s*:?-+:?\s*\|)+\s*(:?-+:?\s*)?", sep):
            heading = split_row(lines[i])
            rows, j = [], i + 2
            while j < len(lines) and lines[j].strip().startswith("|"):
                rows.append((j + 1, split_row(lines[j])))
                j += 1
            found.append((section, heading, rows))
            i = j
        else:
            i += 1
    return found


def names_in_spans(text):
    return {n for span in CODE_SPAN.findall(text) for n in NAME.findall(span)}


# ---- The C++ side ------------------------------------------------------------


def strip_comments(text):
    return re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)


def strip_code(text):
    """C++ source without comments, string and character literals, and
    preprocessor lines."""
    text = re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', '""', strip_comments(text))
    return re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)


def includes(path, root, seen):
    """path and every header of the tree it includes, transitively."""
    if path in seen or not os.path.isfile(path):
        return
    seen.append(path)
    for name in re.findall(r'^\s*#\s*include\s*"([^"]+)"', read(path), re.M):
        for base in (root, os.path.dirname(path)):
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                includes(candidate, root, seen)
                break


def class_body(code, name):
    """(class or struct, base clause, body) of the definition of name, or None."""
    m = re.search(r"\b(class|struct)\s+" + name + r"\b([^;{()]*)\{", code)
    if not m:
        return None
    depth, i = 1, m.end()
    while depth and i < len(code):
        depth += {"{": 1, "}": -1}.get(code[i], 0)
        i += 1
    return m.group(1), m.group(2), code[m.end() : i - 1]


def members(kind, body):
    """The public names declared at the top level of a class body: functions
    (the name before a declaration's first parenthesis) and the names of
    `using Base::Name;`."""
    access = "public" if kind == "struct" else "private"
    public, depth, decl = set(), 0, ""

    def finish(text):
        text = text.strip()
        if access != "public" or not text:
            return
        u = re.match(r"using\s+[\w:<>, ]*::\s*(~?\w+)$", text)
        if u:
            public.add(u.group(1))
            return
        paren = text.find("(")
        if paren > 0:
            before = IDENT.findall(text[:paren])
            if before and "operator" not in before[-2:]:
                public.add(before[-1])

    for i, ch in enumerate(body):
        if depth == 0:
            if ch in ";{":
                finish(decl)
                decl = ""
            elif ch == ":" and body[i + 1 : i + 2] != ":" and body[i - 1 : i] != ":":
                m = re.search(r"(?:^|\W)(public|protected|private)\s*$", decl)
                if m:
                    access, decl = m.group(1), ""
                    continue
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
        elif depth == 0 and ch != ";":
            decl += ch
    finish(decl)
    return public


def bases_of(kind, clause):
    """(access, name) of each base in a class head's base clause."""
    clause = clause.strip()
    if not clause.startswith(":") and ":" in clause:
        clause = clause[clause.index(":") :]  # after a `final`
    if not clause.startswith(":"):
        return []
    clause = re.sub(r"<[^<>]*>", "", clause[1:])
    found = []
    for part in clause.split(","):
        words = IDENT.findall(part)
        access = next((w for w in words if w in ("public", "protected", "private")), None)
        if access is None:
            access = "public" if kind == "struct" else "private"
        if words:
            found.append((access, words[-1]))
    return found


def public_calls(header, root, cls):
    """Every name a host can call on an object of cls: its public members and
    those of its public bases, found in header and what it includes."""
    files = []
    includes(header, root, files)
    code = "\n".join(strip_code(read(f)) for f in files)
    names, todo, done = set(), [cls], set()
    while todo:
        name = todo.pop()
        if name in done:
            continue
        done.add(name)
        found = class_body(code, name)
        if not found:
            continue
        kind, bases, body = found
        names |= members(kind, body)
        todo += [base for access, base in bases_of(kind, bases) if access == "public"]
    return names


def declared(name, calls):
    # A member that <windows.h> renames exists as NameA and NameW.
    return name in calls or (name + "A" in calls and name + "W" in calls)


# ---- Links -------------------------------------------------------------------

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def slugs(text):
    """The anchors of a markdown file's headings, as the usual renderers make
    them: lower case, punctuation dropped, spaces to hyphens, repeats
    numbered."""
    seen, found = {}, set()
    for line in strip_fences(text).split("\n"):
        m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else f"{slug}-{n}")
    return found


def doc_files(root):
    docs = [os.path.join(root, "README.md"), os.path.join(root, "bench", "README.md")]
    docs_dir = os.path.join(root, "docs")
    docs += sorted(os.path.join(docs_dir, f) for f in os.listdir(docs_dir) if f.endswith(".md"))
    return [d for d in docs if os.path.isfile(d)]


def link_errors(root):
    errors = []
    for doc in doc_files(root):
        text = CODE_SPAN.sub("", strip_fences(read(doc)))
        for n, line in enumerate(text.split("\n"), 1):
            for target in LINK.findall(line):
                if re.match(r"[a-z]+:", target):
                    continue  # a URL
                path, _, anchor = target.partition("#")
                full = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
                if not os.path.exists(full):
                    errors.append(f"{doc}:{n}: {target}: no file {path}")
                elif anchor and anchor not in slugs(read(full)):
                    errors.append(f"{doc}:{n}: {target}: no heading #{anchor} in {path or doc}")
    return errors


# ---- The checks --------------------------------------------------------------


def main():
    root = sys.argv[1]
    reference = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "reference.md")
    errors = []
    prose = strip_fences(read(reference))
    defined = set(DEFINE.findall(strip_comments(read(os.path.join(root, API_HEADER)))))
    if not defined:
        errors.append(f"{API_HEADER} defines no MSM_, MSN_ or MSS_ name")

    # (a) every name of the header in the reference.
    documented = names_in_spans(prose)
    for name in sorted(defined - documented):
        errors.append(f"{name} ({API_HEADER}) is not named in backticks in {reference}")

    # (b) every name of the docs in the header.
    for doc in sorted(set(doc_files(root) + [reference])):
        for n, line in enumerate(read(doc).split("\n"), 1):
            for name in NAME.findall(line):
                if name not in defined:
                    errors.append(f"{doc}:{n}: {name} is not defined in {API_HEADER}")

    # (c) the C++ calls, and each name once in a table's first column.
    ctrl_calls = public_calls(os.path.join(root, CTRL_HEADER), root, CTRL_CLASS)
    if not ctrl_calls:
        errors.append(f"no public call of {CTRL_CLASS} found in {CTRL_HEADER}")
    wrapper_path = os.path.join(root, WRAPPER_HEADER)
    wrapper_calls = None
    checked = 0
    for section, heading, rows in tables(prose):
        wrapper_section = re.search(r"\bwrapper\b", section, re.I) is not None
        lead = {}
        for n, cells in rows:
            for name in NAME.findall(cells[0]) if cells else []:
                if name in lead:
                    errors.append(f"{reference}:{n}: {name} has a row already (line {lead[name]})")
                lead.setdefault(name, n)
        for col, title in enumerate(heading):
            wrapper_column = (
                wrapper_section
                or re.search(r"\b" + WRAPPER_CLASS + r"\b", title) is not None
                or os.path.basename(WRAPPER_HEADER) in title
            )
            if "C++ call" not in title and not wrapper_column:
                continue
            for n, cells in rows:
                cell = cells[col] if col < len(cells) else ""
                outside = CODE_SPAN.sub(" ", cell)
                for plain in re.findall(r"\b[A-Z][a-z]\w*\(", outside):
                    errors.append(f"{reference}:{n}: call {plain}...) outside backticks")
                for span in CODE_SPAN.findall(cell):
                    m = CALL.match(span)
                    if not m:
                        continue
                    qualifiers, name = m.group(1), m.group(2)
                    to_wrapper = wrapper_column or qualifiers.split("::")[-2:-1] == [WRAPPER_CLASS]
                    checked += 1
                    if to_wrapper:
                        if wrapper_calls is None:
                            wrapper_calls = public_calls(wrapper_path, root, WRAPPER_CLASS)
                        if not declared(name, wrapper_calls):
                            errors.append(
                                f"{reference}:{n}: {name} is not a public call of {WRAPPER_CLASS} "
                                f"({WRAPPER_HEADER})"
                            )
                    elif not declared(name, ctrl_calls):
                        errors.append(
                            f"{reference}:{n}: {name} is not a public call of {CTRL_CLASS} ({CTRL_HEADER}); "
                            f"(a call of the wrapper is written `{WRAPPER_CLASS}::{name}(...)`, "
                            f"or stands in a section whose title says wrapper)"
                        )
    if not checked:
        errors.append(f"no call found in a \"C++ call\" column of {reference}")
    errors += link_errors(root)

    for e in errors:
        print("FAIL:", e)
    if errors:
        return 1
    print(f"PASS: {len(defined)} names of {API_HEADER} and {checked} C++ calls agree with {reference}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
