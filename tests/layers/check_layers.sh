#!/bin/sh
# Fails, naming the file and line, wherever a file under the source tree
# includes from a layer above its own. Usage: check_layers.sh SRC_DIR
src=${1:?usage: check_layers.sh SRC_DIR}
order="base gfx platform input numbers scene model render screens shell"
find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort | xargs awk -v root="$src/" -v order="$order" '
BEGIN { n = split(order, layer, " "); for (i = 1; i <= n; i++) rank[layer[i]] = i }
FNR == 1 { split(substr(FILENAME, length(root) + 1), parts, "/"); own = parts[1] }
/^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\// {
    match($0, /"[^"\/]+\//); to = substr($0, RSTART + 1, RLENGTH - 2)
    if ((own in rank) && (to in rank) && rank[to] > rank[own]) {
        printf "%s:%d: %s includes from %s, a layer above it\n", FILENAME, FNR, own, to; bad = 1
    }
}
END { exit bad }'
