#!/usr/bin/env bash
# scripts/with-progress: a long step says it is alive while it runs, keeps its exit status, and
# lets a reader of its output see the end as soon as it ends.
set -euo pipefail
with_progress=$(cd "$(dirname "$0")/../../../scripts" && pwd)/with-progress
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The step ends only once a progress line reached the output, so nothing here waits on a clock.
BALCORA_PROGRESS_INTERVAL=1 timeout 60 "$with_progress" "probe" \
  bash -c 'until grep -q "^probe: still working" "$0"; do sleep 0.1; done' "$out" >"$out" ||
  fail "no progress line while the step ran"
grep -qx "probe: still working (1 s)" "$out" || fail "progress line reads: $(head -1 "$out")"

for status in 0 1 7; do
  actual=0
  "$with_progress" "probe" bash -c "exit $status" >/dev/null || actual=$?
  [ "$actual" -eq "$status" ] || fail "a step ending with $status ended the helper with $actual"
done

# With ten minutes between lines, a ticker whose pause kept the pipe open would hold the reader
# that long. The step ends once the pause has begun (an interval nothing else on the machine uses).
BALCORA_PROGRESS_INTERVAL=613 timeout 60 bash -c \
  '"$0" probe bash -c "until pgrep -x -f \"sleep 613\" >/dev/null; do sleep 0.1; done" | cat >/dev/null' \
  "$with_progress" || fail "the output stayed open after the step ended"
echo "ok"
