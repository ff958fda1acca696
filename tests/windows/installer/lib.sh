# Shared by the installer's tests (sourced inside run-under-wine): the display, the folders of
# the prefix's user, and running the installed program against the stand-in loader.

fail() { echo "$test_name: $*" >&2; exit 1; }

# Every Wine process of the test sees the display: the prefix's first process after the server
# starts decides whether its windows have one, so the server that made the prefix is ended first.
with_display() {
  if [ -z "${BALCORA_INSTALLER_TEST_DISPLAY:-}" ]; then
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
    BALCORA_INSTALLER_TEST_DISPLAY=1 exec timeout 280 "$(dirname "$0")/../../../scripts/with-display" "$@"
  fi
}

windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }

prefix_user() { wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r'; }

# Waits until no Wine process of the prefix is left (an uninstaller runs from a copy of itself,
# a restarted program outlives the one that started it), within a limit.
wait_for_prefix_idle() { timeout "${1:-60}" wineserver -w; }

# Runs the installed program with the stand-in loader beside it and a plan (file); the record
# goes to the folder given. Answers the program's exit code.
run_with_plan() {  # program folder, plan, record folder, [extra env...]
  local folder=$1 plan=$2 record=$3
  shift 3
  mkdir -p "$record"
  cp "$standin" "$folder/WebView2Loader.dll"
  env BALCORA_NO_MESSAGE_BOXES=1 BALCORA_STANDIN_PLAN="$(windows_path "$plan")" \
    BALCORA_STANDIN_RECORD="$(windows_path "$record")" "$@" \
    timeout 120 wine "$folder/vendalume-desktop.exe" >/dev/null 2>"$record/errors.txt"
}

# The answer the program posted for the call with this id, as compact JSON.
answer_of() {  # record folder, id
  python3 - "$2" "$1"/answer-*.json <<'PY'
import json, sys
for name in sys.argv[2:]:
    reply = json.load(open(name, encoding="utf-8")).get("__balcoraAnswer", {})
    if reply.get("id") == int(sys.argv[1]):
        print(json.dumps(reply, separators=(",", ":"), ensure_ascii=False))
PY
}

message_line() {  # id, command, args JSON
  printf 'message\tbalcora://app/index.html\t{"key":"@KEY@","id":%s,"cmd":"%s","args":%s}\n' "$1" "$2" "$3"
}

installed_version() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$identifier" /v DisplayVersion 2>/dev/null |
    tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }'
}
