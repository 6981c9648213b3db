#!/bin/sh
# Fails, naming the file and line, wherever a file under the source tree
# includes from a layer that its own does not reach through the declared
# graph: one above it, or one beside it. Usage: check_layers.sh LAYERS.cmake SRC_DIR
layers=${1:?usage: check_layers.sh LAYERS.cmake SRC_DIR}
src=${2:?usage: check_layers.sh LAYERS.cmake SRC_DIR}
uses=$(sed -n 's/^set(FAULTBLOCK_LAYER_USES_\([a-z_]*\)\(.*\))$/\1:\2/p' "$layers" | tr '\n' ';')
[ -n "$uses" ] || { echo "$layers: no layers declared" >&2; exit 2; }
find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort | xargs awk -v root="$src/" -v uses="$uses" '
BEGIN {
    n = split(uses, lines, ";")
    for (i = 1; i <= n; i++) {
        if (lines[i] == "") continue
        split(lines[i], parts, ":"); layer = parts[1]; known[layer] = 1; reach[layer, layer] = 1
        m = split(parts[2], direct, " ")
        for (j = 1; j <= m; j++) reach[layer, direct[j]] = 1
    }
    # What each layer reaches: the direct uses, closed under "uses".
    for (changed = 1; changed;) {
        changed = 0
        for (a in known) for (b in known) if ((a, b) in reach) for (c in known)
            if (((b, c) in reach) && !((a, c) in reach)) { reach[a, c] = 1; changed = 1 }
    }
}
FNR == 1 { split(substr(FILENAME, length(root) + 1), parts, "/"); own = parts[1] }
/^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\// {
    match($0, /"[^"\/]+\//); to = substr($0, RSTART + 1, RLENGTH - 2)
    if ((own in known) && (to in known) && !((own, to) in reach)) {
        where = ((to, own) in reach) ? "a layer above it" : "a layer it does not reach"
        printf "%s:%d: %s includes from %s, %s\n", FILENAME, FNR, own, to, where; bad = 1
    }
}
END { exit bad }'
