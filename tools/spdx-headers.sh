#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree names its licence on its first lines.
#   bash tools/spdx-headers.sh          lists the files that do not (exit 1)
#   bash tools/spdx-headers.sh --add    adds the line where it is missing
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
add=false
[ "${1:-}" = --add ] && add=true
missing=0
while IFS= read -r file; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' && continue
    if ! $add; then
        echo "no licence line: $file"
        missing=1
        continue
    fi
    case $file in
    *.cpp | *.h | *.h.in) comment="// $tag" ;;
    *) comment="# $tag" ;;
    esac
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$comment"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { echo "$comment"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
done < <(git ls-files -- '*.cpp' '*.h' '*.h.in' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' \
    '.ci/run' | grep -v '^debian/')
exit "$missing"
