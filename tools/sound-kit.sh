# The sound scripts' shared set-up and helpers, sourced from the project root:
#   . tools/sound-kit.sh SCRIPT-NAME OUT-FOLDER TOOL...
# Checks the tools, makes a work folder (removed on exit) and the output folder. Everything is mono,
# 22050 Hz, Ogg Vorbis quality 3; sox runs with -R (repeatable noise), so re-running gives the same files.
kit_name=$1 out=$2
shift 2
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "$kit_name: $tool is missing (apt-get install $tool)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=22050

# gen FILE SECONDS GENERATORS... [-- EFFECTS...]: a mono work file from sox's generators, 6 dB down
# before the effects so that filters on full-scale noise do not clip.
gen() {
  local file=$1 seconds=$2 synth=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  sox -R -q -n -r $rate -c 1 -b 16 "$tmp/$file" synth "$seconds" "${synth[@]}" gain -6 "$@"
}
# mixdown OUT IN... : IN files summed (sox -m), as a work file.
mixdown() {
  local file=$1
  shift
  sox -R -q -m "${@/#/$tmp/}" "$tmp/$file"
}
# encode NAME IN [effects...]: the finished sound, peak-normalised to -1 dB unless effects say otherwise.
encode() {
  local name=$1 in=$2
  shift 2
  sox -R -q "$tmp/$in" -r $rate -c 1 -C 3 "$out/$name.ogg" "$@" norm -1
}
# speak FILE PITCH SPEED VOICE TEXT: espeak-ng's voice as a work file, without the silence around it
# (a scream "plays" for as long as its clip lasts).
speak() {
  espeak-ng -v "$4" -p "$2" -s "$3" -a 200 -w "$tmp/raw-$1" "$5"
  sox -q "$tmp/raw-$1" "$tmp/$1" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
}
