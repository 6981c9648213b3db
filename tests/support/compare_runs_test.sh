#!/bin/sh
# compare_runs COMPARE PROGRAM DIR: compare_runs passes a copy of the same
# runs, and finds a trace that differs, a picture that differs and a missing
# picture, each by its file.
set -eu
compare=$1 program=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir/same/journeys/run"
cd "$dir/same/journeys/run"
"$program" --headless --keys "x snap:one.png Up snap:two.png" --trace trace.jsonl
cd "$dir"

# differs TREE PATTERN: the comparison with TREE fails and names what differs.
differs() {
  if "$compare" same "$1" > "$1.txt"; then
    echo "compare_runs found no difference in $1"
    exit 1
  fi
  grep -q "$2" "$1.txt" || { echo "compare_runs said:"; cat "$1.txt"; exit 1; }
}

cp -r same copy
"$compare" same copy > copy.txt
grep -qx "compare_runs: 3 passed, 0 failed" copy.txt

cp -r same trace
printf '{"exit": 1}\n' >> trace/journeys/run/trace.jsonl
differs trace "^journeys/run/trace.jsonl: differs from line"

cp -r same picture
cp same/journeys/run/two.png picture/journeys/run/one.png
differs picture "^journeys/run/one.png: [0-9]* pixels differ"

cp -r same missing
rm missing/journeys/run/two.png
differs missing "^journeys/run/two.png: missing"
