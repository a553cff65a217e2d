"""Reads qmllint's JSON report and decides what fails; see tools/qmllint.sh.

Arguments: the report, the folder of the program's C++ (where its context
properties are set) and the number of files that were linted.
"""

import json
import pathlib
import re
import sys


# Where a new component begins: the file's root, a delegate, a Component, an
# inline component. Ids of one component are not seen from outside it.
COMPONENT_HEADER = re.compile(
    r"(\bdelegate\s*:\s*[\w.]+|(?:^|[\s:])Component|\bcomponent\s+\w+\s*:\s*[\w.]+)\s*$"
)


def component_spans(text):
    """The (start, end) offsets of every component's braces, from a scan that
    skips strings and comments."""
    spans, stack = [], []
    i, n = 0, len(text)
    header_start = 0
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        if c in "\"'`":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "{":
            header = text[header_start:i]
            # The first brace of the file opens its root object.
            is_root = not spans and not stack
            starts = is_root or bool(COMPONENT_HEADER.search(header))
            stack.append((i, starts))
            header_start = i + 1
        elif c == "}":
            if stack:
                start, starts = stack.pop()
                if starts:
                    spans.append((start, i))
            header_start = i + 1
        elif c == ";":
            header_start = i + 1
        i += 1
    return spans


def visible_ids(text, spans):
    """Each id with the component spans in which it can be named."""
    out = {}
    for match in re.finditer(r"^\s*id:\s*(\w+)", text, re.MULTILINE):
        at = match.start(1)
        inside = [s for s in spans if s[0] <= at <= s[1]]
        if inside:
            out.setdefault(match.group(1), []).append(max(inside, key=lambda s: s[0]))
    return out

report_path, cpp_dir, expected = sys.argv[1], pathlib.Path(sys.argv[2]), int(sys.argv[3])

context_names = set()
for source in sorted(cpp_dir.rglob("*.cpp")):
    context_names.update(
        re.findall(r'setContextProperty\(\s*(?:QStringLiteral\()?"(\w+)"', source.read_text())
    )

try:
    report = json.loads(pathlib.Path(report_path).read_text())
except (OSError, ValueError) as error:
    sys.exit(f"qmllint: no report ({error})")

files = report.get("files", [])
if len(files) != expected:
    sys.exit(f"qmllint: {len(files)} of {expected} files reported")

failures = []
passed = {"id": 0, "context": 0}
for entry in files:
    name = entry["filename"]
    if not entry.get("success", True) and not entry.get("warnings"):
        failures.append(f"{name}: qmllint could not read it")
        continue
    text = pathlib.Path(name).read_text()
    lines = text.split("\n")
    line_starts = [0]
    for line_text in lines:
        line_starts.append(line_starts[-1] + len(line_text) + 1)
    ids = visible_ids(text, component_spans(text))
    for warning in entry.get("warnings", []):
        # Notes are not faults, except an import that nothing uses: it is
        # dead code that still costs loading time.
        kind = warning.get("type")
        if kind in ("info", "debug") and not warning["message"].startswith("Unused import"):
            continue
        line, column = warning.get("line", 0), warning.get("column", 0)
        message = warning["message"]
        if message.startswith("Unqualified access") and line > 0:
            start = column - 1
            word = re.match(r"\w*", lines[line - 1][start:]).group(0)
            at = line_starts[line - 1] + start
            # Let pass only an id whose own component holds the access: one
            # declared inside a delegate and named outside it is a fault.
            if any(a <= at <= b for a, b in ids.get(word, [])):
                passed["id"] += 1
                continue
            if word in context_names:
                passed["context"] += 1
                continue
            message = f'Unqualified access to "{word}"'
        failures.append(f"{name}:{line}:{column}: {message}")

for failure in failures:
    print(failure)
print(
    f"qmllint: {len(files)} files, {len(failures)} warnings; let pass: "
    f"{passed['id']} ids of the same file inside a component, "
    f"{passed['context']} context properties ({', '.join(sorted(context_names))})"
)
sys.exit(1 if failures else 0)
