#!/usr/bin/env bash
# Rebuilds every sound effect of the game from sox synthesis recipes, so the
# clips can be tuned and remade without any recorded source material.
# Output: 16-bit, 44.1 kHz, mono WAV, peak-normalised to -3 dBFS.
# Usage: bash scripts/assets/make_sounds.sh   (from anywhere; needs the sox package)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/assets/Audios"
EMO="$OUT/Emoji"
mkdir -p "$OUT" "$EMO"

command -v sox >/dev/null || { echo "sox is missing (apt-get install sox)" >&2; exit 1; }

T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT

SR=44100
# -R seeds sox's noise generators with a fixed value, so every run writes
# byte-identical files; intermediates are 32-bit float so that sums of
# layers cannot clip before the final normalisation.
RAW=(-R -r "$SR" -c 1 -e floating-point -b 32)

# gen NAME EFFECTS...    one synthesised layer into $T/NAME.wav
gen() { local n=$1; shift; sox "${RAW[@]}" -n "${RAW[@]:1}" "$T/$n.wav" "$@"; }

# bell NAME FREQ LEN START VOL   a soft bell/marimba note: fundamental plus two
# quiet partials with a logarithmic decay, delayed by START seconds.
bell() {
  local n=$1 f=$2 len=$3 start=$4 vol=$5
  local l2; l2=$(echo "$len*2" | bc -l)
  # The logarithmic fade falls 100 dB over its length, so over 2*LEN the
  # note is about 50 dB down when it is cut at LEN.
  sox -R -r "$SR" -c 3 -n -c 1 -e floating-point -b 32 "$T/$n.wav" \
    synth "$l2" sine "$f" sine "$(echo "$f*2" | bc -l)" sine "$(echo "$f*3.01" | bc -l)" \
    remix 1v0.70,2v0.22,3v0.08 fade q 0.004 fade l 0 "$l2" "$l2" \
    trim 0 "$len" fade t 0 -0 0.01 vol "$vol" pad "$start"
}

# mix OUT IN...   sums layers (sox -m scales each input by 1/n; the final
# normalisation restores the level).
mix() { local n=$1; shift; local a=(); for i in "$@"; do a+=("$T/$i.wav"); done
        sox -R -m "${a[@]}" "${RAW[@]:1}" "$T/$n.wav"; }

# finish SRC DEST LEN [EFFECTS...]   final master: the effects (with 6 dB of
# headroom so reverb tails cannot clip), a cut at LEN seconds ("-" keeps the
# full length), a 10 ms fade against end clicks, peak normalisation to -3 dBFS
# (quieter for dense sounds, see below) and 16-bit PCM without dither (dither noise would differ from run to run).
# The cut is a second pass because sox cannot foresee the length of a reverb.
finish() { local src=$1 dst=$2 len=$3; shift 3
  sox -R "$T/$src.wav" "${RAW[@]:1}" "$T/$src.m.wav" gain -6 "$@"
  [ "$len" = "-" ] && len=$(soxi -D "$T/$src.m.wav")
  sox -R "$T/$src.m.wav" "${RAW[@]:1}" "$T/$src.n.wav" trim 0 "$len" fade t 0 "$len" 0.01 gain -n -3
  # Dense sounds (buzzes, growls) seem far louder than plinks at the same
  # peak, so their level is capped at an RMS of -14 dBFS.
  local rms extra
  rms=$(sox "$T/$src.n.wav" -n stat 2>&1 | awk '/RMS     amp/{print $3}')
  extra=$(echo "r=$rms; if (r > 0.2) 20*l(0.2/r)/l(10) else 0" | bc -l)
  sox -R "$T/$src.n.wav" -D -r "$SR" -c 1 -b 16 -e signed-integer "$dst" gain "$extra"; }

########################################################################
# Interface sounds
########################################################################

# Button click: a short woody "tock" with a faint bright tick on top.
gen clk_body synth 0.07 sine 1300:620 fade l 0.001 0.07 0.066
gen clk_tick synth 0.012 whitenoise vol 0.25 highpass 3000 fade l 0 0.012 0.011
mix clk clk_body clk_tick
finish clk "$OUT/sound_clickbutton.wav" - lowpass 7000

# Notification: two-note bell chime, G5 then C6.
bell no1 783.99 0.45 0    1.0
bell no2 1046.5 0.55 0.12 1.0
mix no no1 no2
finish no "$OUT/sound_notification.wav" 0.75 pad 0 0.3 reverb 25 50 60

# Turn switch: a gentle two-step blip upwards.
bell st1 659.25 0.12 0    1.0
bell st2 987.77 0.16 0.07 1.0
mix st st1 st2
finish st "$OUT/sound_switch_turn.wav" -

# Disc drop: an airy falling whoosh, then the plastic "clack" and low thunk
# of the landing (the drop animation lasts 0.5 s and eases out).
gen cf_whoosh synth 0.44 pinknoise sinc 350-2600 fade p 0.30 0.44 0.10 vol 0.55
gen cf_sweep  synth 0.44 sine 900:320 fade p 0.30 0.44 0.12 vol 0.12
gen cf_thunk  synth 0.20 sine 170:55 fade l 0.001 0.20 0.19 pad 0.40
gen cf_clack  synth 0.05 sine 1500:900 fade l 0.0005 0.05 0.048 vol 0.35 pad 0.40
gen cf_hit    synth 0.035 brownnoise lowpass 1800 fade l 0 0.035 0.034 vol 0.6 pad 0.40
mix cf cf_whoosh cf_sweep cf_thunk cf_clack cf_hit
finish cf "$OUT/sound_cell_fall.wav" - lowpass 9000

# Disc lift (undo): a rising pop followed by an upward whoosh.
gen cb_pop   synth 0.05 sine 450:1500 fade l 0.001 0.05 0.045
gen cb_rise  synth 0.30 sine 260:1150 fade q 0.03 0.30 0.14 vol 0.55 pad 0.03
gen cb_air   synth 0.36 pinknoise sinc 800-5000 fade q 0.20 0.36 0.14 vol 0.35
mix cb cb_pop cb_rise cb_air
finish cb "$OUT/sound_cell_blow.wav" -

# Win: bright C-major arpeggio resolving on a sparkling chord.
bell w1 523.25  0.35 0.00 1.0
bell w2 659.25  0.35 0.10 1.0
bell w3 783.99  0.35 0.20 1.0
bell w4 1046.50 0.95 0.31 1.0
bell w5 1318.51 0.95 0.31 0.7
bell w6 1567.98 0.95 0.31 0.6
gen  w7 synth 0.35 sine 2093 fade q 0.004 fade l 0 0.35 0.35 vol 0.12 pad 0.31
mix w w1 w2 w3 w4 w5 w6 w7
finish w "$OUT/sound_win.wav" 1.40 pad 0 0.4 reverb 30 50 70

# Reward: a fast glittering run up G major.
bell r1 783.99  0.26 0.00 1.0
bell r2 987.77  0.26 0.05 1.0
bell r3 1174.66 0.26 0.10 1.0
bell r4 1567.98 0.30 0.15 1.0
bell r5 1975.53 0.50 0.20 0.9
mix r r1 r2 r3 r4 r5
finish r "$OUT/sound_getreward.wav" 0.85 pad 0 0.3 tremolo 14 30 reverb 30 50 60

# Ready: two short "get set" notes a fifth apart.
bell rd1 1174.66 0.14 0.00 1.0
bell rd2 1760.00 0.40 0.16 1.0
mix rd rd1 rd2
finish rd "$OUT/sound_ready.wav" 0.65 pad 0 0.2 reverb 20 50 50

# Complete: a warm, slightly strummed major chord with a long tail.
bell c1 523.25  1.30 0.000 1.0
bell c2 659.25  1.30 0.018 0.9
bell c3 783.99  1.30 0.036 0.85
bell c4 1046.50 1.30 0.054 0.7
gen  c5 synth 1.3 sine 261.63 fade l 0.01 1.3 1.28 vol 0.35
mix c c1 c2 c3 c4 c5
finish c "$OUT/sound_complete.wav" 1.50 pad 0 0.3 reverb 35 50 80

########################################################################
# Emoji sounds (ids match assets/Sprites/Emoji/emoji_<id>.png)
########################################################################

# Laugh: four "ha" bursts, each a little lower.
i=0
for f in 470 440 410 380; do
  gen "la$i" synth 0.12 sawtooth "$f:$((f - 60))" vol 0.5 sinc 250-2200 fade q 0.01 0.12 0.07 pad "$(echo "$i*0.17" | bc -l)"
  i=$((i + 1))
done
mix la la0 la1 la2 la3
finish la "$EMO/emoji_laugh.wav" - lowpass 3000

# Wow: a vowel-like glide up, then a small fall.
gen wo synth 0.75 sawtooth 240:470 vol 0.3 bend 0.45,-350,0.25 sinc 200-1300 tremolo 6 20 fade q 0.06 0.75 0.2
finish wo "$EMO/emoji_wow.wav" -

# Cry: a wavering, falling "waah".
gen cr synth 1.0 sawtooth 560:360 vol 0.5 tremolo 7 55 sinc 250-1800 fade q 0.08 1.0 0.35
finish cr "$EMO/emoji_cry.wav" -

# Kiss: a short "mwah" that ends in a smack.
gen ks_m synth 0.18 sine 380:850 fade q 0.03 0.18 0.06
gen ks_p synth 0.03 whitenoise sinc 1500-6000 fade l 0 0.03 0.028 vol 0.5 pad 0.17
gen ks_s synth 0.05 sine 1600:500 fade l 0 0.05 0.048 vol 0.6 pad 0.17
mix ks ks_m ks_p ks_s
finish ks "$EMO/emoji_kiss.wav" -

# Love: a dreamy harp-like glissando.
i=0
for n in C6 E6 G6 B6 D7; do
  gen "lv$i" synth 0.6 pluck "$n" fade l 0 0.6 0.55 pad "$(echo "$i*0.07" | bc -l)"
  i=$((i + 1))
done
mix lv lv0 lv1 lv2 lv3 lv4
finish lv "$EMO/emoji_love.wav" 1.0 pad 0 0.3 reverb 40 50 80

# Angry: a short low growl.
gen an synth 0.6 square 92:80 vol 0.4 tremolo 17 70 lowpass 900 overdrive 8 vol 0.6 fade q 0.04 0.6 0.2
finish an "$EMO/emoji_angry.wav" -

# Party: a popper crack followed by a buzzing party horn.
gen pa_pop synth 0.05 whitenoise sinc 600-7000 fade l 0 0.05 0.048
gen pa_horn synth 0.65 square 500:560 vol 0.3 tremolo 24 60 sinc 300-2500 fade q 0.03 0.65 0.15 pad 0.08
mix pa pa_pop pa_horn
finish pa "$EMO/emoji_party.wav" -

echo "sounds written to $OUT"
