#!/usr/bin/env bash
# The save-file tool as a player or modder runs it: exit codes, one-line reasons, lossless round
# trips, and files that are wrong, hostile or in the way.
set -u
tool=$1
corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect STATUS DESCRIPTION -- command...
  local want=$1 what=$2; shift 3
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$work/err"; fail=1
  fi
}
says() {  # says DESCRIPTION TEXT: the last command's output or error holds TEXT
  grep -qF -- "$2" "$work/out" "$work/err" || { echo "FAIL: $1: no \"$2\" in:"; cat "$work/out" "$work/err"; fail=1; }
}
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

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
says "truncated file" "ends inside"
expect 1 "missing file" -- "$tool" check "$work/nothing.rpl"
echo '{ "class": "CustomLevel", "value": { "Name": 5 } }' >"$work/bad.json"
expect 1 "wrong JSON" -- "$tool" pack "$work/bad.json" "$work/bad.lvl"
[ ! -e "$work/bad.lvl" ] || { echo "FAIL: a failed pack left a file"; fail=1; }
expect 2 "no command" -- "$tool"
expect 0 "help" -- "$tool" --help

# A file's name promises its kind: every corpus file under every extension.
mkdir "$work/kinds"
for f in "$corpus"/*; do
  for ext in lvl rpl add bak; do
    cp "$f" "$work/kinds/file.$ext"
    want=1; [ "${f##*.}" = "$ext" ] && want=0
    expect $want "check ${f##*/} named .$ext" -- "$tool" check "$work/kinds/file.$ext"
    expect $want "inspect ${f##*/} named .$ext" -- "$tool" inspect "$work/kinds/file.$ext"
  done
done
cp "$corpus/level.lvl" "$work/kinds/level.rpl"
expect 1 "a level named as a replay" -- "$tool" check "$work/kinds/level.rpl"
says "a level named as a replay" "it holds a custom level, but a .rpl file holds a replay"
expect 0 "--as reads any name as that kind" -- "$tool" check --as level "$work/kinds/level.rpl"
expect 0 "--as takes the extension too" -- "$tool" inspect "$work/kinds/level.rpl" --as lvl
expect 1 "--as of another kind" -- "$tool" check --as backup "$corpus/level.lvl"
says "--as of another kind" "not a backup"
expect 2 "--as of no kind" -- "$tool" check --as picture "$corpus/level.lvl"
expect 2 "--as without a kind" -- "$tool" check "$corpus/level.lvl" --as
"$tool" inspect "$corpus/level.lvl" >"$work/level.json"
expect 1 "pack a level into a backup's name" -- "$tool" pack "$work/level.json" "$work/kinds/new.bak"
check "and writes nothing" '[ ! -e "$work/kinds/new.bak" ]'
expect 0 "pack with --as into any name" -- "$tool" pack --as level "$work/level.json" "$work/kinds/level.data"

# Hostile JSON.
{ head -c 100000 /dev/zero | tr '\0' '['; head -c 100000 /dev/zero | tr '\0' ']'; } >"$work/deep.json"
expect 1 "JSON nested 100,000 deep" -- "$tool" pack "$work/deep.json" "$work/deep.lvl"
says "JSON nested 100,000 deep" "nested deeper than"
mkdir "$work/folder.json"
expect 1 "a folder as the JSON file" -- "$tool" pack "$work/folder.json" "$work/folder.lvl"
says "a folder as the JSON file" "is a folder"

# Numbers the stored type cannot hold are refused with their JSON path; the limits themselves pass.
level_json() {  # level_json SPEED ORTHO TICKS
  cat <<EOF
{ "class": "CustomLevel", "value": { "Name": "N", "Image": null,
  "Time": { "ticks": $3, "kind": "Local" }, "StickmanZonePosition": [0, 1, 0],
  "LevelItemsInfo": [ { "Name": "Saw", "Position": [0, 0, 0], "Rotation": [0, 0, 0], "Scale": [1, 1, 1],
                        "Speed": $1, "IsKinematic": false } ],
  "IsValid": true, "CameraPosition": [0, 0, -10], "CameraOrtho": $2 } }
EOF
}
while read -r want speed ortho ticks path; do
  level_json "$speed" "$ortho" "$ticks" >"$work/number.json"
  rm -f "$work/number.lvl"
  expect "$want" "Speed $speed, CameraOrtho $ortho, ticks $ticks" -- "$tool" pack "$work/number.json" "$work/number.lvl"
  if [ "$want" -ne 0 ]; then
    says "the refusal names the field" "$path"
    check "a refused number writes nothing" '[ ! -e "$work/number.lvl" ]'
  fi
done <<'EOF'
0 2147483647 3.4028234663852886e38 0 -
0 -2147483648 -3.4028235e38 3155378975999999999 -
1 18446744073709551615 5 0 $.value.LevelItemsInfo[0].Speed
1 2147483648 5 0 $.value.LevelItemsInfo[0].Speed
1 -2147483649 5 0 $.value.LevelItemsInfo[0].Speed
1 0 3.5e38 0 $.value.CameraOrtho
1 0 -1e39 0 $.value.CameraOrtho
1 0 1e400 0 1e400
1 0 5 18446744073709551615 $.value.Time.ticks
EOF

# Output that cannot be written is a failure.
if [ -w /dev/full ]; then
  for cmd in check inspect; do
    expect 1 "$cmd to a full disk" -- sh -c '"$1" "$2" "$3" >/dev/full' _ "$tool" "$cmd" "$corpus/level.lvl"
    says "$cmd to a full disk" "cannot write"
  done
  expect 1 "check of a bad file to a full disk" -- sh -c '"$1" check "$2" >/dev/full' _ "$tool" "$work/short.lvl"
fi

# Only a new name or a writable regular file is replaced.
mkdir "$work/dest"
cp "$corpus/new-level.lvl" "$work/dest/target.lvl"
ln -s "$work/dest/target.lvl" "$work/dest/link.lvl"
mkfifo "$work/dest/fifo.lvl"
cp "$corpus/new-level.lvl" "$work/dest/locked.lvl"; chmod 444 "$work/dest/locked.lvl"
mkdir "$work/dest/folder.lvl"
for name in link.lvl fifo.lvl locked.lvl folder.lvl; do
  expect 1 "pack over $name" -- "$tool" pack "$work/level.json" "$work/dest/$name"
done
check "the link is still a link" '[ -L "$work/dest/link.lvl" ]'
check "the link's file is untouched" 'cmp -s "$corpus/new-level.lvl" "$work/dest/target.lvl"'
check "the FIFO is still a FIFO" '[ -p "$work/dest/fifo.lvl" ]'
check "the read-only file is untouched" 'cmp -s "$corpus/new-level.lvl" "$work/dest/locked.lvl"'
expect 0 "pack over a writable file" -- "$tool" pack "$work/level.json" "$work/dest/target.lvl"
check "which now holds the new level" 'cmp -s "$corpus/level.lvl" "$work/dest/target.lvl"'

# Temporaries: unique per writer, and what a killed writer left is cleared once its pid is gone.
mkdir "$work/race"
"$tool" inspect "$corpus/backup.bak" >"$work/backup.json"
for round in 1 2 3 4 5; do
  "$tool" pack "$work/level.json" "$work/race/out.lvl" >/dev/null 2>"$work/err1" & a=$!
  "$tool" pack --as level "$work/level.json" "$work/race/out.lvl" >/dev/null 2>"$work/err2" & b=$!
  wait $a; ra=$?; wait $b; rb=$?
  check "round $round: two packs to one output both succeed" '[ $ra -eq 0 ] && [ $rb -eq 0 ]'
done
check "the raced output is whole" 'cmp -s "$corpus/level.lvl" "$work/race/out.lvl"'
sh -c 'exit 0' & dead=$!; wait $dead
touch "$work/race/.out.lvl.$dead.ragtumble-save.AbC123" "$work/race/.out.lvl.$$.ragtumble-save.XyZ789" \
      "$work/race/.other.lvl.$dead.ragtumble-save.AbC123"
expect 0 "pack next to leftover temporaries" -- "$tool" pack "$work/level.json" "$work/race/out.lvl"
check "a dead writer's temporary is removed" '[ ! -e "$work/race/.out.lvl.$dead.ragtumble-save.AbC123" ]'
check "a live writer's temporary stays" '[ -e "$work/race/.out.lvl.$$.ragtumble-save.XyZ789" ]'
check "another output's temporary stays" '[ -e "$work/race/.other.lvl.$dead.ragtumble-save.AbC123" ]'
check "no visible file besides the output" '[ "$(ls "$work/race")" = "out.lvl" ]'

# Inputs that are not regular files, or too large, are refused without reading them.
expect 1 "check /dev/zero" -- "$tool" check /dev/zero
says "check /dev/zero" "not a regular file"
expect 1 "check a FIFO without a writer" -- "$tool" check "$work/dest/fifo.lvl"
expect 1 "check a folder" -- "$tool" check "$work/out"
truncate -s 1073741825 "$work/huge.bak"
expect 1 "check a file past the size limit" -- "$tool" check "$work/huge.bak"
says "check a file past the size limit" "larger than"

[ $fail -eq 0 ] && echo "ragtumble-save: all checks passed"
exit $fail
