#!/usr/bin/env bash
# Makes the sounds of the level hazards that tools/make-sounds.sh does not (the fan's hiss, the
# turrets' launch thumps) into assets/Sounds/ with sox, in the same format: mono, 22050 Hz, Ogg
# Vorbis quality 3, repeatable noise (-R).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/sound-kit.sh make-sounds-hazards assets/Sounds sox

# Fan and steam: a 1 s loop of breathy noise that swells a little; made twice as long and cut in
# the middle so the filters have settled and the loop joins up.
gen fan-long.wav 2 pinknoise -- bandpass 900 1200 tremolo 3 25
sox -q "$tmp/fan-long.wav" "$tmp/fan.wav" trim 1 1
encode FanLoop fan.wav gain -6

# Mortar: a low thump with a puff of air.
gen mortar-tone.wav 0.3 sine 90-40 -- fade l 0 0.3 0.28
gen mortar-puff.wav 0.18 brownnoise -- lowpass 900 fade l 0 0.18 0.16 gain -3
mixdown mortar.wav mortar-tone.wav mortar-puff.wav
encode MortarShoot mortar.wav

# Rocket: a rising hiss that fades out.
gen rocket.wav 0.7 whitenoise -- bandpass 1500 1500 fade l 0.05 0.7 0.5 pitch 300
encode RocketShoot rocket.wav gain -2
