"""Reads qmllint's JSON report and decides what fails; see tools/qmllint.sh.

Arguments: the report, the folder of the program's C++ (where its context
properties are set) and the number of files that were linted.
"""

import json
import pathlib
import re
import sys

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
    ids = set(re.findall(r"^\s*id:\s*(\w+)", text, re.MULTILINE))
    for warning in entry.get("warnings", []):
        if warning.get("type") != "warning":
            continue
        line, column = warning.get("line", 0), warning.get("column", 0)
        message = warning["message"]
        if message.startswith("Unqualified access") and line > 0:
            start = column - 1
            word = re.match(r"\w*", lines[line - 1][start:]).group(0)
            if word in ids:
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
