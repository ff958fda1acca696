#!/usr/bin/env bash
# scripts/with-display: starts side by side never share a display, each display takes only its own
# cookie, the command's exit status comes back, and the server ends with the command.
set -euo pipefail
with_display=$(cd "$(dirname "$0")/../../../scripts" && pwd)/with-display
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Twelve starts at once, each holding its display until all have one: with a number picked
# before the server takes it, two would meet on the same one and one of them fail. Where network
# namespaces can be made (as root), each start runs in one of its own, as the end-to-end tests do:
# there every server can bind the same socket name, so only the shared lock keeps them apart.
isolated=()
unshare -n true 2>/dev/null && isolated=(unshare -n)
starts=12
for i in $(seq "$starts"); do
  timeout 120 "${isolated[@]}" "$with_display" bash -c '
    xdpyinfo >/dev/null || exit 1
    echo "$DISPLAY" >"$0/display.$1"
    until [ "$(ls "$0"/display.* | wc -l)" -ge "$2" ]; do sleep 0.1; done' "$out" "$i" "$starts" &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=$((failed + 1)); done
[ "$failed" -eq 0 ] || fail "$failed of $starts starts failed"
distinct=$(cat "$out"/display.* | sort -u | wc -l)
[ "$distinct" -eq "$starts" ] || fail "$starts starts shared displays: $(cat "$out"/display.* | sort | tr '\n' ' ')"

# A client without the display's cookie is refused.
"$with_display" bash -c '! XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1' ||
  fail "a client without the cookie reached the display"

for status in 0 1 7; do
  actual=0
  "$with_display" bash -c "exit $status" || actual=$?
  [ "$actual" -eq "$status" ] || fail "a command ending with $status ended the helper with $actual"
done

# The server ends with the command: the helper waits for it before it answers.
server=$("$with_display" bash -c 'pgrep -f -x "Xvfb $DISPLAY -nolock -displayfd 3 -auth $XAUTHORITY .*"')
[ -n "$server" ] || fail "no server found for the command's display"
! kill -0 "$server" 2>/dev/null || fail "the server $server outlived its command"
echo "ok"
