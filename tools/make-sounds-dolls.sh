#!/usr/bin/env bash
# Makes the characters' own sounds into assets/Sounds/ (the shared thuds, cracks, ouches and screams
# come from make-sounds.sh): a slap and a third crack for everyone, squelches and groans for the
# zombies, clangs for the iron suit, a rattle and a wail for the skeleton in the robe.
# Same format as make-sounds.sh: mono, 22050 Hz, Ogg Vorbis quality 3; sox -R keeps noise repeatable.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make-sounds-dolls: $tool is missing (apt-get install $tool)"; exit 1; }
done
out=assets/Sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# tone FILE SECONDS SYNTH... [-- EFFECTS...]: a work file from sox's generators, 6 dB down first.
tone() {
  local file=$1 seconds=$2 synth=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  sox -R -q -n -r 22050 -c 1 -b 16 "$tmp/$file" synth "$seconds" "${synth[@]}" gain -6 "$@"
}
# finish NAME EFFECTS... -- IN...: the IN work files mixed, with the effects, peak-normalised to -1 dB.
finish() {
  local name=$1 effects=() ins=()
  shift
  while [ "$1" != "--" ]; do effects+=("$1"); shift; done
  shift
  for i in "$@"; do ins+=("$tmp/$i"); done
  if [ ${#ins[@]} -gt 1 ]; then sox -R -q -m "${ins[@]}" "$tmp/mix-$name.wav"; else cp "${ins[0]}" "$tmp/mix-$name.wav"; fi
  sox -R -q "$tmp/mix-$name.wav" -r 22050 -c 1 -C 3 "$out/$name.ogg" "${effects[@]}" norm -1
}
# voice FILE PITCH SPEED VOICE TEXT: espeak-ng's voice without the silence around it.
voice() {
  espeak-ng -v "$4" -p "$2" -s "$3" -a 200 -w "$tmp/raw-$1" "$5"
  sox -q "$tmp/raw-$1" "$tmp/$1" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
}

# A slap: a bright noise burst over a short knock.
tone slap-noise.wav 0.07 pinknoise -- highpass 900 fade l 0 0.07 0.06
tone slap-knock.wav 0.1 sine 220-90 -- fade l 0 0.1 0.09
finish Slap1 -- slap-noise.wav slap-knock.wav

# A third crack that splinters three times.
tone crack3-a.wav 0.05 whitenoise -- highpass 2200 fade l 0 0.05 0.045
tone crack3-b.wav 0.07 whitenoise -- highpass 1500 fade l 0 0.07 0.065 pad 0.03
tone crack3-c.wav 0.05 whitenoise -- highpass 3000 fade l 0 0.05 0.045 pad 0.07
tone crack3-click.wav 0.03 square 1000-250 -- fade l 0 0.03 0.028 gain -6
finish BoneCrack3 -- crack3-a.wav crack3-b.wav crack3-c.wav crack3-click.wav

# Zombies: a wet squelch, two groans and a hoarse roar for a scream.
tone squelch-noise.wav 0.18 brownnoise -- lowpass 900 tremolo 30 80 fade l 0 0.18 0.15
tone squelch-tone.wav 0.15 sine 180-60 -- fade l 0 0.15 0.13
finish Squelch1 -- squelch-noise.wav squelch-tone.wav
voice groan1.wav 20 90 en+m3 "uuurrgh"
finish Groan1 pitch -500 tremolo 5 40 overdrive 10 -- groan1.wav
voice groan2.wav 10 80 en+m1 "hhoooarr"
finish Groan2 pitch -700 tremolo 4 30 overdrive 12 -- groan2.wav
voice zscream.wav 40 70 en+m3 "raaaaaaaaaaargh"
finish ZombieScream pitch -300 tremolo 6 45 overdrive 18 fade 0 0 0.3 -- zscream.wav

# Iron: two clangs of a struck plate and a grinding creak where a bone would crack.
tone clang1-ring.wav 0.5 sine 410 sine mix 1130 sine mix 2250 -- fade l 0 0.5 0.45
tone clang1-hit.wav 0.03 whitenoise -- highpass 1500 fade l 0 0.03 0.028
finish Clang1 -- clang1-ring.wav clang1-hit.wav
tone clang2-ring.wav 0.4 sine 330 sine mix 870 sine mix 1790 -- fade l 0 0.4 0.36
tone clang2-hit.wav 0.04 whitenoise -- highpass 1200 fade l 0 0.04 0.035
finish Clang2 -- clang2-ring.wav clang2-hit.wav
tone creak1.wav 0.25 sawtooth 140-60 -- lowpass 2500 tremolo 40 70 overdrive 10 fade l 0 0.25 0.2
tone creak1-snap.wav 0.04 whitenoise -- highpass 2000 fade l 0 0.04 0.035
finish MetalCrack1 -- creak1.wav creak1-snap.wav
tone creak2.wav 0.3 sawtooth 200-90 -- lowpass 3000 tremolo 55 60 overdrive 12 fade l 0 0.3 0.25
finish MetalCrack2 -- creak2.wav crack3-a.wav

# The robed skeleton: a dry rattle and a long falling wail.
tone rattle-a.wav 0.04 whitenoise -- bandpass 2500 800 fade l 0 0.04 0.035
i=0
for at in 0 0.04 0.07 0.12 0.16; do
  i=$((i + 1))
  sox -q "$tmp/rattle-a.wav" "$tmp/rattle$i.wav" pad "$at" gain "-$((i * 2))"
done
finish Rattle1 -- rattle1.wav rattle2.wav rattle3.wav rattle4.wav rattle5.wav
voice wail.wav 60 60 en+f2 "oooooooooooooh"
finish Wail1 pitch -200 gain -8 bend 0.2,-400,0.6 tremolo 5 30 reverb 40 fade 0 0 0.4 -- wail.wav

du -ch "$out"/{Slap1,BoneCrack3,Squelch1,Groan1,Groan2,ZombieScream,Clang1,Clang2,MetalCrack1,MetalCrack2,Rattle1,Wail1}.ogg | tail -n 1
