#!/usr/bin/env bash
# Makes the game's sound effects and the menu loop into assets/Sounds/ with sox and espeak-ng (both
# Debian packages, see deps/debian-packages.txt), with the helpers of tools/sound-kit.sh.
# The tone loops (SawHum, SawCut, EngineLoop) are made twice as long and cut in the middle, so that
# filters have settled and the cut joins up with the start.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound-kit.sh make-sounds assets/Sounds sox espeak-ng

# Bone cracks: a sharp noise snap with a short falling click; the second one splinters twice.
gen crack-noise.wav 0.10 whitenoise -- highpass 1800 fade l 0 0.10 0.095
gen crack-click.wav 0.04 square 900-200 -- fade l 0 0.04 0.035 gain -6
mixdown crack1.wav crack-noise.wav crack-click.wav
encode BoneCrack1 crack1.wav
gen crack2-a.wav 0.06 whitenoise -- highpass 2500 fade l 0 0.06 0.055
gen crack2-b.wav 0.08 whitenoise -- highpass 1200 fade l 0 0.08 0.075 pad 0.035
gen crack2-click.wav 0.03 square 1200-300 -- fade l 0 0.03 0.028 gain -6
mixdown crack2.wav crack2-a.wav crack2-b.wav crack2-click.wav
encode BoneCrack2 crack2.wav

# Body thuds: a falling low sine under a short dull noise.
gen thud-tone.wav 0.25 sine 110-45 -- fade l 0 0.25 0.22
gen thud-noise.wav 0.08 brownnoise -- lowpass 400 fade l 0 0.08 0.07 gain -4
mixdown thud1.wav thud-tone.wav thud-noise.wav
encode Thud1 thud1.wav
gen thud2-tone.wav 0.20 sine 150-60 -- fade l 0 0.20 0.18
gen thud2-noise.wav 0.06 pinknoise -- lowpass 700 fade l 0 0.06 0.055 gain -6
mixdown thud2.wav thud2-tone.wav thud2-noise.wav
encode Thud2 thud2.wav

# Screams: a long "aaah" from espeak-ng, pitched up, shaken and roughened.
speak scream1-voice.wav 99 90 en+f3 "aaaaaaaaaah"
encode Scream1 scream1-voice.wav pitch 300 tremolo 7 35 overdrive 6 fade 0 0 0.25
speak scream2-voice.wav 90 80 en+m3 "waaaaaaaaah"
encode Scream2 scream2-voice.wav pitch 500 tremolo 9 45 overdrive 8 fade 0 0 0.25

# Short pain sounds.
speak ouch1.wav 70 160 en+m2 "ouch"
encode Ouch1 ouch1.wav pitch 150
speak ouch2.wav 80 170 en+m4 "ow"
encode Ouch2 ouch2.wav pitch 200
speak ouch3.wav 60 150 en+m1 "oof"
encode Ouch3 ouch3.wav

# Saw: an idle hum and the cutting grind, both 1 s loops (whole periods of every tone in a second).
gen saw-hum-long.wav 2 sawtooth 100 sine mix 200 -- lowpass 1500 tremolo 20 30
sox -q "$tmp/saw-hum-long.wav" "$tmp/saw-hum.wav" trim 1 1
encode SawHum saw-hum.wav gain -3
gen saw-cut-tone.wav 2 sawtooth 150 square mix 300 -- bandpass 2000 1500 tremolo 30 60 overdrive 12
gen saw-cut-noise.wav 2 whitenoise -- bandpass 3500 2000 tremolo 15 80 gain -8
mixdown saw-cut-long.wav saw-cut-tone.wav saw-cut-noise.wav
sox -q "$tmp/saw-cut-long.wav" "$tmp/saw-cut.wav" trim 1 1
encode SawCut saw-cut.wav gain -3

# Explosion: a crack, then a long rumble.
gen boom-crack.wav 0.06 whitenoise -- fade l 0 0.06 0.05 gain -4
gen boom-rumble.wav 1.4 brownnoise -- lowpass 300 overdrive 15 fade l 0 1.4 1.3
mixdown boom.wav boom-crack.wav boom-rumble.wav
encode Explosion boom.wav

# Vehicle engine: a 1 s loop low enough that a fivefold pitch still sounds like an engine.
gen engine-long.wav 2 square 50 sine mix 25 -- lowpass 600 tremolo 25 70 overdrive 8
sox -q "$tmp/engine-long.wav" "$tmp/engine.wav" trim 1 1
encode EngineLoop engine.wav gain -3

# Interface: a click, the two-note coin chime, and a whoosh for sliding screens.
gen click-tone.wav 0.03 sine 1800 -- fade l 0 0.03 0.027
gen click-noise.wav 0.01 whitenoise -- highpass 3000 gain -10
mixdown click.wav click-tone.wav click-noise.wav
encode ButtonClick click.wav gain -4
gen coin-a.wav 0.07 square 988 -- gain -10
gen coin-b.wav 0.35 square 1319 -- fade l 0 0.35 0.3 gain -10
sox -q "$tmp/coin-a.wav" "$tmp/coin-b.wav" "$tmp/coin.wav"
encode Coin coin.wav gain -3
gen whoosh.wav 0.5 pinknoise -- band 1200 900 flanger 0 3 fade h 0.22 0.5 0.28
encode Whoosh whoosh.wav gain -3

# Props and vehicles: a metal crash, a bow's twang, an arrow's thunk, fireworks pops.
gen crash-ring.wav 0.6 sine 523 sine mix 1247 sine mix 2093 -- fade l 0 0.6 0.55 gain -4
gen crash-noise.wav 0.15 whitenoise -- highpass 1000 fade l 0 0.15 0.14
mixdown crash.wav crash-ring.wav crash-noise.wav
encode Crash crash.wav
gen twang.wav 0.4 pluck %-24 -- fade l 0 0.4 0.35
encode ArrowShoot twang.wav
gen thunk-tone.wav 0.12 sine 300-80 -- fade l 0 0.12 0.11
gen thunk-noise.wav 0.03 brownnoise -- fade l 0 0.03 0.028 gain -3
mixdown thunk.wav thunk-tone.wav thunk-noise.wav
encode ArrowHit thunk.wav
gen pop.wav 0.07 whitenoise -- lowpass 3000 fade l 0 0.07 0.065
sox -q "$tmp/pop.wav" "$tmp/pop1.wav" pad 0 0.12
sox -q "$tmp/pop.wav" "$tmp/pop2.wav" pad 0.09 0.2 gain -3
sox -q "$tmp/pop.wav" "$tmp/pop3.wav" pad 0.21 0.05 gain -5
gen crackle.wav 0.5 whitenoise -- highpass 4000 tremolo 37 90 fade l 0 0.5 0.4 gain -14 pad 0.1
mixdown fireworks.wav pop1.wav pop2.wav pop3.wav crackle.wav
encode Fireworks fireworks.wav

# Menu music: an 8 s loop at 120 beats a minute, C G Am F as plucked eighth-note arpeggios over a
# triangle bass. Notes are semitones from A4 (sox's %n).
melody=(-9 -5 -2 3 7 3 -2 -5   -10 -7 -2 2 5 2 -2 -7   -12 -9 -5 0 3 0 -5 -9   -12 -9 -4 0 3 0 -4 -9)
bass=(-21 -26 -24 -28)
notes=()
for i in "${!melody[@]}"; do
  gen "note$i.wav" 0.25 pluck "%${melody[$i]}" -- fade l 0 0.25 0.2 gain -6
  notes+=("$tmp/note$i.wav")
done
sox -q "${notes[@]}" "$tmp/melody-once.wav"
roots=()
for i in "${!bass[@]}"; do
  gen "bass$i.wav" 0.5 triangle "%${bass[$i]}" -- fade l 0.01 0.5 0.15 gain -9
  for _ in 1 2 3 4; do roots+=("$tmp/bass$i.wav"); done
done
sox -q "${roots[@]}" "$tmp/bass-once.wav"
gen kick.wav 0.5 sine 90-40 -- fade l 0 0.5 0.3 gain -8
kicks=()
for _ in $(seq 16); do kicks+=("$tmp/kick.wav"); done
sox -q "${kicks[@]}" "$tmp/kicks-once.wav"
mixdown music.wav melody-once.wav bass-once.wav kicks-once.wav
encode MenuMusic music.wav

du -ch "$out"/*.ogg | tail -n 1
