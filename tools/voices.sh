#!/usr/bin/env bash
# Builds the sound cues of the bundle.
#
#   voices.sh build CATALOGUE.tsv VOICE_DIR BUNDLE_DIR [KEY_DIR]
#       CATALOGUE.tsv: lines "name<TAB>family<TAB>arabic" (from tolvenira_export cues).
#       VOICE_DIR: recorded overrides, <cue>.ogg or <cue>.wav (may be missing).
#       Writes BUNDLE_DIR/sounds/<cue>.ogg for every cue and the manifest
#       BUNDLE_DIR/cues.tsv with lines "name<TAB>duration_ms<TAB>bytes".
#       Only cues whose text, recipe or override changed are made again; what
#       each cue was made from is kept in KEY_DIR (default BUNDLE_DIR/../cuekeys).
#
#   voices.sh one NAME FAMILY ARABIC VOICE_DIR OUT.ogg
#       Makes a single cue (used by "build" and by the tests).
#
#   voices.sh phonemes FAMILY ARABIC [--ipa]
#       Prints what the voice will say for a cue, as espeak-ng phonemes (or IPA),
#       with the rewrites of PHONEME_REWRITE applied.
#
#   voices.sh text FAMILY ARABIC
#       Prints the text the voice is given for a cue.
#
#   voices.sh check CATALOGUE.tsv
#       Prints "name<TAB>phonemes" for every spoken cue, in catalogue order.
#
# Speech comes from espeak-ng's Arabic voice; cues holding ض or ط are said by
# tolvenira_emphatic_speech (built from tools/EmphaticSpeech.cpp; its path in
# the environment variable TOLVENIRA_EMPHATIC_SPEECH), which gives those two
# letters their heavy sound (see HEAVY below). The ambience and the chime are
# generated with sox. Everything is trimmed, brought to its level in the mix
# (see level() below) and encoded as mono Ogg Vorbis.
set -euo pipefail

SELF="$(readlink -f "${BASH_SOURCE[0]}")"

# The voice: a light, warm variant of the Arabic voice, a little slower than
# conversation and a little higher, so that children hear every sound.
VOICE="ar+f3"
SPEED_LETTER=110   # words per minute for single syllables
SPEED_WORD=120     # words and verse fragments
PITCH=62
AMPLITUDE=150
WORD_GAP=4         # in 10 ms units
RATE=22050
QUALITY=1          # oggenc -q: ~40 kbit/s for speech at this rate

die() { echo "voices.sh: $*" >&2; exit 1; }

valid_name() { [[ "$1" =~ ^[a-z0-9_]+$ ]]; }

# The mix. Levels are measured as the bundle test measures them: the sound
# at 16 kHz cut into 50 ms windows. A voice's speech level is the mean power
# of its windows within 20 dB of its loudest one; every voice is brought to
# VOICE_LEVEL, and the ambience's 95th-percentile window to AMBIENCE_UNDER dB
# below it, so that its loud moments never cover a voice.
VOICE_LEVEL=-17    # dB relative to a full-scale square wave
AMBIENCE_UNDER=13  # dB; the ear needs at least 10
SOFT_UNDER=8       # dB: the soft sound of a stroke undone, under the voices

# Prints a sound's level: "speech" (see above) or "p95", its 95th-percentile window.
level() {  # file speech|p95
    sox "$1" -r 16000 -c 1 -t dat - | awk -v what="$2" '
        /^;/ { next }
        { acc += $2 * $2; if (++n == 800) { w[nw++] = acc / 800; acc = 0; n = 0 } }
        END {
            if (nw == 0) { print "nan"; exit 1 }
            if (what == "p95") {
                for (i = 0; i < nw; i++) {  # insertion sort (any awk)
                    x = w[i]; for (j = i; j > 0 && v[j - 1] > x; j--) v[j] = v[j - 1]; v[j] = x
                }
                k = int(0.95 * nw); if (k < 0.95 * nw) k++; if (k < 1) k = 1
                printf "%.3f\n", 10 * log(v[k - 1]) / log(10); exit
            }
            top = 0; for (i = 0; i < nw; i++) if (w[i] > top) top = w[i]
            for (i = 0; i < nw; i++) if (w[i] >= top / 100) { sum += w[i]; c++ }
            printf "%.3f\n", 10 * log(sum / c) / log(10)
        }'
}

# Scales a sound so that its level `what` becomes `target` dB. When it is
# made louder, a limiter holds the rare peak that would pass -1 dBFS (it
# leaves everything under that untouched).
level_to() {  # in.wav out.wav speech|p95 target
    local now gain
    now="$(level "$1" "$3")"
    gain="$(awk -v t="$4" -v n="$now" 'BEGIN { printf "%.3f", t - n }')"
    if awk -v g="$gain" 'BEGIN { exit !(g > 0) }'; then
        # The gain is the compander's own curve: sox clips between effects.
        sox "$1" "$2" compand 0.001,0.1 "$(awk -v g="$gain" \
            'BEGIN { printf "-90,%.3f,%.3f,-1,0,-1", -90 + g, -1 - g }')" 0 -90 0.001
    else
        sox "$1" "$2" gain "$gain"
    fi
}

# Trims silence at both ends, fades the edges, pads a little and brings the
# speech to the voices' level.
finish_speech() {  # in.wav out.wav
    sox "$1" -r "$RATE" -c 1 "$2.trim.wav" \
        silence 1 0.01 0.4% reverse silence 1 0.01 0.4% fade t 0.03 reverse fade t 0.01 \
        norm -1 pad 0.04 0.12
    level_to "$2.trim.wav" "$2" speech "$VOICE_LEVEL"
}

# Letters and marks, as UTF-8 bytes, for the byte-wise rewriting below.
FATHA=$'\xd9\x8e' DAMMA=$'\xd9\x8f' KASRA=$'\xd9\x90'
FATHATAN=$'\xd9\x8b' DAMMATAN=$'\xd9\x8c' KASRATAN=$'\xd9\x8d'
SHADDA=$'\xd9\x91' SUKUN=$'\xd9\x92' DAGGER=$'\xd9\xb0' WASLA=$'\xd9\xb1' TATWEEL=$'\xd9\x80'
ALIF=$'\xd8\xa7' HAMZA_ABOVE=$'\xd8\xa3' HAMZA_BELOW=$'\xd8\xa5' MAQSURA=$'\xd9\x89'
WAW=$'\xd9\x88' YA=$'\xd9\x8a' LAM=$'\xd9\x84' HA=$'\xd9\x87' NUN=$'\xd9\x86'
# Classes; each is one group.
LETTER=$'(\xd8[\xa1-\xba]|\xd9[\x81-\x8a])'              # hamzah .. ghain, fa .. ya
CONSONANT=$'(\xd8[\xa1-\xa6\xa8-\xba]|\xd9[\x81-\x87])'  # the same without alif, waw, maqsura, ya
VOWEL=$'(\xd9[\x8e-\x90])'                               # fathah, dammah, kasrah
MARK=$'(\xd9[\x8b-\x92])'                                # a vowel, tanwin, shadda or sukun
LONG=$'(\xd8\xa7|\xd9[\x88-\x8a])'                       # alif, waw, maqsura, ya

# The text handed to the voice. The voice knows only the common marks and
# would spell out the others by their code, and it reads every word on its
# own; the catalogue writes verses in the Quranic orthography and means them
# read joined, as they are recited. So, in this order:
#   Quranic marks -> common ones: small high dotless head of khah -> sukun;
#     open tanwin (U+08F0..08F2, U+065E, U+0656) and a vowel with the small
#     meem of iqlab -> tanwin; small waw and small ya -> the long letter;
#     maddah dropped; a vowel before shadda put after it. The bare alif of
#     the article in the school script is the same hamzat wasl.
#   Long vowels: a dagger alif (on its letter or on a tatweel) -> fathah and
#     alif; alif maqsura with a dagger alif -> alif maqsura. The voice would
#     say the dagger alif as a long vowel of its own after the fathah.
#   Silent letters: an alif with sukun, and the alif after a waw that ends a
#     word, are not read.
#   The name of God is read with its long aa.
#   Joining: a bare letter or a tanwin before a letter with shadda at the
#     start of the next word merges into it; a hamzat wasl inside a phrase is
#     silent: the word before it joins its word, a long vowel before it is
#     shortened, tanwin before it takes a helping kasrah, and the lam of the
#     article before a sun letter merges into that letter. At the start of a
#     phrase it is a hamzah with its vowel (a before the article lam, u when
#     the verb's vowel is u, else i); there the doubled sun letter is written
#     out as two, or the voice would say it three times.
#   Letters the voice would read as vowels: a waw or ya with a mark of its
#     own (a consonant, or the end of a diphthong) is kept apart from the
#     vowel before it by a tatweel, and a ya with shadda is written out as
#     two; else the voice says "tawa" as "tau-a", "kaifa" as "ka-i-fa" and
#     loses the doubled y of "iyyaaka".
#   Pause, sajdah, small-letter and end-of-verse signs dropped.
# A lone letter with its vowel mark gets a tatweel after it: on its own the
# voice reads some of them as an abbreviation and spells out the mark's name.
# Works on bytes (any locale).
voice_text() {  # family arabic
    local t
    t="$(printf '%s' "$2" | LC_ALL=C sed -E \
        -e $'s/\xdb\xa1/'"$SUKUN/g" \
        -e $'s/\xd9\x9e|\xe0\xa3\xb1/'"$DAMMATAN/g" -e $'s/\xd9\x96|\xe0\xa3\xb2/'"$KASRATAN/g" \
        -e $'s/\xe0\xa3\xb0/'"$FATHATAN/g" \
        -e "s/$FATHA"$'\xdb\xa2/'"$FATHATAN/g" -e "s/$DAMMA"$'\xdb\xa2/'"$DAMMATAN/g" \
        -e "s/$KASRA"$'\xdb\xa2/'"$KASRATAN/g" \
        -e $'s/\xdb\xa5/'"$WAW/g" -e $'s/\xdb\xa6/'"$YA/g" -e $'s/\xd9\x93//g' \
        -e "s/(\xd9[\x8b-\x90])$SHADDA/$SHADDA\1/g" \
        -e "s/(^| )$ALIF$LAM($SUKUN|$LETTER$SHADDA)/\1$WASLA$LAM\2/g" \
        -e "s/$MAQSURA$DAGGER/$MAQSURA/g" -e "s/($TATWEEL)?$DAGGER/$FATHA$ALIF/g" -e "s/$FATHA$FATHA/$FATHA/g" \
        -e "s/$ALIF$SUKUN//g" -e "s/$WAW($SUKUN)?$ALIF( |\$)/$WAW\1\2/g" \
        -e "s/($LAM$VOWEL?$LAM$SHADDA$FATHA)($HA$VOWEL( |\$))/\1$ALIF\3/g" \
        -e "s/$DAMMATAN $LETTER$SHADDA/$DAMMA\1$SHADDA/g" -e "s/$KASRATAN $LETTER$SHADDA/$KASRA\1$SHADDA/g" \
        -e "s/$FATHATAN($ALIF)? $LETTER$SHADDA/$FATHA\2$SHADDA/g" -e "s/$CONSONANT $LETTER$SHADDA/\2$SHADDA/g" \
        -e "s/$DAMMATAN $WASLA/$DAMMA$NUN$KASRA$WASLA/g" -e "s/$KASRATAN $WASLA/$KASRA$NUN$KASRA$WASLA/g" \
        -e "s/$FATHATAN($ALIF)? $WASLA/$FATHA$NUN$KASRA$WASLA/g" \
        -e "s/$VOWEL$LONG? ?$WASLA$LAM$LETTER/\1\3/g" -e "s/$VOWEL$LONG? ?$WASLA/\1/g" \
        -e "s/$WASLA$LAM$LETTER$SHADDA/$HAMZA_ABOVE$FATHA\1$SUKUN\1/g" -e "s/$WASLA$LAM/$ALIF$LAM/g" \
        -e "s/$WASLA($LETTER$SUKUN$LETTER($SHADDA)?$DAMMA)/$HAMZA_ABOVE$DAMMA\1/g" \
        -e "s/$WASLA/$HAMZA_BELOW$KASRA/g" \
        -e "s/$YA$SHADDA/$YA$SUKUN$YA/g" -e ':consonants' -e "s/$VOWEL($WAW|$YA)$MARK/\1$TATWEEL\2\3/" -e 't consonants' \
        -e $'s/\xdb[\x96-\xa0]//g' -e $'s/\xdb[\xa2-\xad]//g')"
    if [[ "$1" == letter ]]; then printf '%s\xd9\x80' "$t"; else printf '%s' "$t"; fi
}

# Letters the voice would say like the letters taught beside them. Its
# Arabic has no pharyngealised consonant of its own (it backs the vowel after
# one, and its "dH" and "Z" are the very sounds of d and dh), so:
#   shad  s[ (a dental s, next to sin's s)  -> s; [ʂ], a darker, lower s
#   zha   Z  (the same sound as dzal's dh)  -> z; [ʑ], a "zh", apart from
#                                              dzal's dh and zai's z
# The cues with these letters are spoken from the voice's own phonemes with
# the two names rewritten (sed -E, on one line).
PHONEME_REWRITE=(-e 's/s\[/s;/g' -e 's/(^|[^d])Z/\1z;/g')

# dhad (ض) keeps dH [dˤ], which the voice says with the very sound of dal's
# d, and tha (ط) keeps t[ [t̪], a t without ta's breath. What makes them
# emphatic, the pharyngealisation, is given to them by the way they are
# said: a cue holding one is read twice, by the voice and by its heavy
# variant (the same voice with its second formant about a quarter lower,
# its first a little higher and its third a little lower, the colour of a
# constricted throat), and over each of these consonants and the vowel after
# it the sound passes into the heavy reading. The heavy variant is f3 with
# these formant lines (espeak-ng's "formant N frequency% height% width%").
HEAVY=('dH' 't[')
HEAVY_FORMANTS=('formant 1 130 75 150 -50' 'formant 2 100 70 150 -250' 'formant 3 115 80 150')
# Every cue without these letters is spoken exactly as before.

# What the voice says for a cue, as espeak-ng's phoneme names on one line.
said() {  # family arabic
    voice_text "$1" "$2" | espeak-ng -v "$VOICE" -q -x --stdin | tr '\n' ' ' | sed -E 's/ +$//'
}

# The phonemes to speak a cue from, or nothing when its text is spoken as it is.
rewritten() {  # family arabic
    local before after
    before="$(said "$1" "$2")"
    after="$(printf '%s' "$before" | sed -E "${PHONEME_REWRITE[@]}")"
    [[ "$after" != "$before" ]] && printf '%s' "$after"
    return 0
}

# The voice's phonemes for a cue, for checking what it will say: espeak-ng's
# own phoneme names, or with --ipa the International Phonetic Alphabet.
phonemes() {  # family arabic [--ipa]
    local ph
    ph="$(rewritten "$1" "$2")"
    if [[ -z "$ph" ]]; then
        voice_text "$1" "$2" | espeak-ng -v "$VOICE" -q "${3:--x}" --stdin
    else
        espeak-ng -v "$VOICE" -q "${3:--x}" "[[$ph]]"
    fi
}

# The heavy consonants a line of phonemes holds, one name a line.
heavy_in() {  # phonemes
    local name
    for name in "${HEAVY[@]}"; do
        [[ "$1" == *"$name"* ]] && printf '%s\n' "$name"
    done
    return 0
}

# An espeak-ng data folder beside the system's, with the heavy variant of
# the voice among its variants; prints the voice's name.
heavy_voice() {  # dir
    local sys="" f line
    sys="$(espeak-ng --version | sed -n 's/.*Data at: *//p')"
    [[ -d "$sys" && -f "$sys/voices/!v/${VOICE#*+}" ]] || die "espeak-ng's data or its ${VOICE#*+} variant not found"
    mkdir -p "$1/espeak-ng-data/voices/!v"
    for f in "$sys"/*; do [[ "$(basename "$f")" == voices ]] || ln -s "$f" "$1/espeak-ng-data/"; done
    for f in "$sys/voices/!v"/*; do ln -s "$f" "$1/espeak-ng-data/voices/!v/"; done
    local variant="$1/espeak-ng-data/voices/!v/tolvenira_heavy" sedargs=()
    for line in "${HEAVY_FORMANTS[@]}"; do sedargs+=(-e "s/^formant ${line:8:1} .*/$line/"); done
    sed -E "${sedargs[@]}" -e 's/^name .*/name tolvenira heavy/' "$sys/voices/!v/${VOICE#*+}" >"$variant"
    for line in "${HEAVY_FORMANTS[@]}"; do grep -qxF "$line" "$variant" || die "the heavy variant lacks '$line'"; done
    printf '%s+tolvenira_heavy' "${VOICE%%+*}"
}

speech() {  # family arabic out.wav tmp
    local family="$1" text="$2" out="$3" tmp="$4" speed="$SPEED_WORD" ph heavy
    [[ "$family" == letter ]] && speed="$SPEED_LETTER"
    [[ -n "$text" ]] || die "cue of family $family has no text"
    ph="$(rewritten "$family" "$text")"
    mapfile -t heavy < <(heavy_in "$(said "$family" "$text")")
    if ((${#heavy[@]})); then
        [[ -x "${TOLVENIRA_EMPHATIC_SPEECH:-}" ]] || die "cue '$text' needs TOLVENIRA_EMPHATIC_SPEECH (tolvenira_emphatic_speech)"
        [[ -n "$ph" ]] || ph="$(said "$family" "$text")"
        local dark
        dark="$(heavy_voice "$tmp/espeak")"
        "$TOLVENIRA_EMPHATIC_SPEECH" "$tmp/espeak" "$VOICE" "$dark" "$speed" "$PITCH" "$AMPLITUDE" "$WORD_GAP" \
            "$tmp/raw.wav" "$ph" "${heavy[@]}"
    elif [[ -z "$ph" ]]; then
        voice_text "$family" "$text" | espeak-ng -v "$VOICE" -s "$speed" -p "$PITCH" -a "$AMPLITUDE" -g "$WORD_GAP" --stdin -w "$tmp/raw.wav"
    else
        espeak-ng -v "$VOICE" -s "$speed" -p "$PITCH" -a "$AMPLITUDE" -g "$WORD_GAP" -w "$tmp/raw.wav" "[[$ph]]"
    fi
    finish_speech "$tmp/raw.wav" "$out"
}

# A calm outdoor loop: soft gusty wind over brown noise, a few distant bird
# calls. The end crossfades into the start so that the loop has no seam.
ambience() {  # out.wav tmp
    local out="$1" tmp="$2" len=24 x=2
    sox -R -n -r "$RATE" -c 1 "$tmp/wind.wav" synth $((len + x)) brownnoise \
        highpass 70 lowpass 900 lowpass 1400 tremolo 0.11 35 vol 0.5
    sox -R -n -r "$RATE" -c 1 "$tmp/air.wav" synth $((len + x)) pinknoise \
        highpass 1500 lowpass 5000 tremolo 0.07 60 vol 0.04
    sox -m "$tmp/wind.wav" "$tmp/air.wav" "$tmp/bed.wav"
    # Birds: short rising or falling chirps, grouped into calls.
    local calls=() t f1 f2 n i
    local birds=("2.1 3300 4300 3" "5.6 4200 3100 2" "9.4 3600 4700 4" "13.0 2900 3800 2"
                "16.3 4400 3500 3" "19.8 3400 4500 2")
    for s in "${birds[@]}"; do
        read -r t f1 f2 n <<<"$s"
        for ((i = 0; i < n; i++)); do
            sox -n -r "$RATE" -c 1 "$tmp/chirp_${#calls[@]}.wav" synth 0.075 sine "$f1-$f2" \
                fade h 0.015 0.075 0.04 vol 0.16 pad "$(awk -v t="$t" -v i="$i" 'BEGIN { print t + i * 0.14 }')" 0
            calls+=("$tmp/chirp_${#calls[@]}.wav")
        done
    done
    sox -m "$tmp/bed.wav" "${calls[@]}" "$tmp/mix.wav" trim 0 $((len + x))
    # Crossfade the extra tail into the head.
    sox "$tmp/mix.wav" "$tmp/head.wav" trim 0 "$x" fade q "$x"
    sox "$tmp/mix.wav" "$tmp/tail.wav" trim "$len" "$x" fade q 0 "$x" "$x"
    sox "$tmp/mix.wav" "$tmp/body.wav" trim "$x" $((len - x))
    sox -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "$tmp/seam.wav"
    sox "$tmp/seam.wav" "$tmp/body.wav" "$tmp/loop.wav"
    level_to "$tmp/loop.wav" "$out" p95 "$((VOICE_LEVEL - AMBIENCE_UNDER))"
}

# A bright two-note chime, like a tiny bell: "ti-ring".
chime() {  # out.wav tmp
    local out="$1" tmp="$2"
    sox -n -r "$RATE" -c 1 "$tmp/n1.wav" synth 0.45 sine 1568 synth 0.45 sine mix 3136 \
        fade l 0.004 0.45 0.44 vol 0.5
    sox -n -r "$RATE" -c 1 "$tmp/n2.wav" synth 0.5 sine 2349.3 synth 0.5 sine mix 4698.6 \
        fade l 0.004 0.5 0.49 vol 0.5 pad 0.11 0
    sox -m "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/bell.wav" norm -1
    level_to "$tmp/bell.wav" "$out" speech "$VOICE_LEVEL"
}

# A soft, low two-note sigh, falling: a traced stroke starts again. It stays
# well under the voices, so that it never sounds like a "wrong" buzz.
soft() {  # out.wav tmp
    local out="$1" tmp="$2"
    sox -n -r "$RATE" -c 1 "$tmp/s1.wav" synth 0.22 sine 659.3 fade h 0.03 0.22 0.12 vol 0.5
    sox -n -r "$RATE" -c 1 "$tmp/s2.wav" synth 0.3 sine 523.3 fade h 0.03 0.3 0.2 vol 0.5 pad 0.16 0
    sox -m "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/soft.wav" norm -1
    level_to "$tmp/soft.wav" "$out" speech "$((VOICE_LEVEL - SOFT_UNDER))"
}

encode() {  # in.wav out.ogg
    sox "$1" -b 16 -c 1 -r "$RATE" "$1.16.wav"
    oggenc -Q -q "$QUALITY" -o "$2" "$1.16.wav"
}

one() (  # name family arabic voice_dir out.ogg; a subshell, so that its scratch folder always goes
    local name="$1" family="$2" text="$3" vdir="$4" out="$5"
    valid_name "$name" || die "bad cue name '$name'"
    local tmp
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    if [[ -f "$vdir/$name.ogg" ]]; then
        cp "$vdir/$name.ogg" "$tmp/out.ogg"
    elif [[ -f "$vdir/$name.wav" ]]; then
        finish_speech "$vdir/$name.wav" "$tmp/cue.wav"
        encode "$tmp/cue.wav" "$tmp/out.ogg"
    else
        case "$family" in
            ambience) ambience "$tmp/cue.wav" "$tmp" ;;
            chime) if [[ "$name" == lembut ]]; then soft "$tmp/cue.wav" "$tmp"; else chime "$tmp/cue.wav" "$tmp"; fi ;;
            *) speech "$family" "$text" "$tmp/cue.wav" "$tmp" ;;
        esac
        encode "$tmp/cue.wav" "$tmp/out.ogg"
    fi
    mv -f "$tmp/out.ogg" "$out"
)

# What a cue is made from: when this changes, the cue is made again.
cue_key() {  # name family arabic voice_dir
    local name="$1" vdir="$4" src=""
    if [[ -f "$vdir/$name.ogg" ]]; then src="$(sha1sum <"$vdir/$name.ogg")"
    elif [[ -f "$vdir/$name.wav" ]]; then src="$(sha1sum <"$vdir/$name.wav")"
    elif [[ -n "$3" && -n "$(heavy_in "$(said "$2" "$3")")" ]]; then
        src="$(sha1sum <"${TOLVENIRA_EMPHATIC_SPEECH:-/dev/null}")"
    fi
    printf '%s\n' "$2" "$3" "$src" "$SCRIPT_SUM"
}

build_one() {  # name family arabic voice_dir bundle key_dir
    local name="$1" bundle="$5"
    local ogg="$bundle/sounds/$name.ogg" keyf="$6/$name"
    local key
    key="$(cue_key "$1" "$2" "$3" "$4")"
    if [[ -f "$ogg" && -f "$keyf" ]] && [[ "$(cat "$keyf")" == "$key" ]]; then return 0; fi
    one "$1" "$2" "$3" "$4" "$ogg"
    printf '%s\n' "$key" >"$keyf"
}

build() {  # catalogue voice_dir bundle [key_dir]
    local cat="$1" vdir="$2" bundle="$3" keys="${4:-$3/../cuekeys}"
    [[ -f "$cat" ]] || die "no catalogue $cat"
    mkdir -p "$bundle/sounds" "$keys"
    SCRIPT_SUM="$(sha1sum <"$SELF")"
    export SCRIPT_SUM
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    # Make the cues in parallel, one job per cue.
    local name family text pids=() failed=0
    declare -A want=()
    while IFS=$'\t' read -r name family text || [[ -n "$name" ]]; do
        [[ -z "$name" ]] && continue
        want["$name"]=1
        "$SELF" _build_one "$name" "$family" "$text" "$vdir" "$bundle" "$keys" &
        pids+=($!)
        if ((${#pids[@]} >= jobs)); then
            wait "${pids[0]}" || failed=1
            pids=("${pids[@]:1}")
        fi
    done <"$cat"
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    ((failed == 0)) || die "some cues failed"
    # Cues that left the catalogue leave the bundle too.
    local f base
    for f in "$bundle/sounds/"*.ogg; do
        [[ -e "$f" ]] || continue
        base="$(basename "$f" .ogg)"
        [[ -n "${want[$base]:-}" ]] || rm -f "$f" "$keys/$base"
    done
    # The manifest, in catalogue order.
    local tmpm="$bundle/cues.tsv.tmp" secs ms bytes
    : >"$tmpm"
    while IFS=$'\t' read -r name family text || [[ -n "$name" ]]; do
        [[ -z "$name" ]] && continue
        secs="$(soxi -D "$bundle/sounds/$name.ogg")"
        ms="$(awk -v s="$secs" 'BEGIN { printf "%.0f", s * 1000 }')"
        bytes="$(stat -c %s "$bundle/sounds/$name.ogg")"
        printf '%s\t%s\t%s\n' "$name" "$ms" "$bytes" >>"$tmpm"
    done <"$cat"
    mv -f "$tmpm" "$bundle/cues.tsv"
}

check() {  # catalogue
    local cat="$1" out name family text i=0 jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    out="$(mktemp -d)"
    while IFS=$'\t' read -r name family text || [[ -n "$name" ]]; do
        [[ -z "$name" || -z "$text" ]] && continue
        i=$((i + 1))
        { printf '%s\t' "$name"; phonemes "$family" "$text" | tr '\n' ' '; echo; } >"$out/$(printf '%05d' "$i")" &
        if ((i % jobs == 0)); then wait; fi
    done <"$cat"
    wait
    cat "$out"/* 2>/dev/null || true
    rm -rf "$out"
}

cmd="${1:-}"
shift || true
case "$cmd" in
    build) [[ $# -eq 3 || $# -eq 4 ]] || die "usage: voices.sh build CATALOGUE.tsv VOICE_DIR BUNDLE_DIR [KEY_DIR]"; build "$@" ;;
    one) [[ $# -eq 5 ]] || die "usage: voices.sh one NAME FAMILY ARABIC VOICE_DIR OUT.ogg"; one "$@" ;;
    check) [[ $# -eq 1 ]] || die "usage: voices.sh check CATALOGUE.tsv"; check "$@" ;;
    phonemes) [[ $# -eq 2 || ( $# -eq 3 && "$3" == --ipa ) ]] || die "usage: voices.sh phonemes FAMILY ARABIC [--ipa]"
        phonemes "$@" ;;
    text) [[ $# -eq 2 ]] || die "usage: voices.sh text FAMILY ARABIC"; voice_text "$@"; echo ;;
    _build_one) build_one "$@" ;;
    *) die "usage: voices.sh build|one ..." ;;
esac
