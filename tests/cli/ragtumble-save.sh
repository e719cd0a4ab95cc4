#!/usr/bin/env bash
# The save-file tool as a player or modder runs it: exit codes, one-line reasons, lossless round trips.
set -u
tool=$1
corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect STATUS DESCRIPTION -- command...
  local want=$1 what=$2; shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$work/err"; fail=1
  fi
}

for f in "$corpus"/*; do
  expect 0 "check $f" -- "$tool" check "$f"
  expect 0 "inspect $f" -- "$tool" inspect "$f"
  cp "$work/out" "$work/doc.json"
  expect 0 "pack $f" -- "$tool" pack "$work/doc.json" "$work/again"
  cmp -s "$f" "$work/again" || { echo "FAIL: $f does not come back byte for byte"; fail=1; }
done

head -c 100 "$corpus/level.lvl" >"$work/short.lvl"
expect 1 "truncated file" -- "$tool" check "$work/short.lvl"
[ "$(wc -l <"$work/err")" -le 1 ] && [ "$(wc -l <"$work/out")" -le 1 ] || { echo "FAIL: more than one line of reason"; fail=1; }
grep -q "ends inside" "$work/out" "$work/err" || { echo "FAIL: the reason does not say the file ends early"; fail=1; }
expect 1 "missing file" -- "$tool" check "$work/nothing.rpl"
echo '{ "class": "CustomLevel", "value": { "Name": 5 } }' >"$work/bad.json"
expect 1 "wrong JSON" -- "$tool" pack "$work/bad.json" "$work/bad.lvl"
[ ! -e "$work/bad.lvl" ] || { echo "FAIL: a failed pack left a file"; fail=1; }
expect 2 "no command" -- "$tool"
expect 0 "help" -- "$tool" --help

[ $fail -eq 0 ] && echo "ragtumble-save: all checks passed"
exit $fail
