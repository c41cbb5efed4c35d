#!/bin/sh
# Writes the field table of docs/CONTENT.md from the code: tools/update_field_docs.sh [GRIDKEEP]
set -e
cd "$(dirname "$0")/.."
game=${1:-./build/gridkeep}
python3 - "$game" <<'PY'
import subprocess, sys
table = subprocess.run([sys.argv[1], "--field-docs"], capture_output=True, text=True, check=True).stdout
path = "docs/CONTENT.md"
text = open(path, encoding="utf-8").read()
begin, end = "<!-- the field table: written by gridkeep --field-docs -->\n", "<!-- end of the field table -->"
i, j = text.index(begin) + len(begin), text.index(end)
open(path, "w", encoding="utf-8").write(text[:i] + table + text[j:])
PY
