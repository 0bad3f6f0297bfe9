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
#   voices.sh phonemes FAMILY ARABIC
#       Prints what the voice will say for a cue, as espeak-ng phonemes.
#
#   voices.sh check CATALOGUE.tsv
#       Prints "name<TAB>phonemes" for every spoken cue, in catalogue order.
#
# Speech comes from espeak-ng's Arabic voice; the ambience and the chime are
# generated with sox. Everything is trimmed, normalised and encoded as mono
# Ogg Vorbis.
set -euo pipefail

SELF="$(readlink -f "${BASH_SOURCE[0]}")"

# The voice: a light, warm variant of the Arabic voice, a little slower than
# conversation and a little higher, so that children hear every sound.
VOICE="ar+f3"
SPEED_LETTER=110   # words per minute for single syllables
SPEED_WORD=120     # words and verse fragments
PITCH=62
RATE=22050
QUALITY=1          # oggenc -q: ~40 kbit/s for speech at this rate

die() { echo "voices.sh: $*" >&2; exit 1; }

valid_name() { [[ "$1" =~ ^[a-z0-9_]+$ ]]; }

# Trims silence at both ends, fades the edges, normalises and pads a little.
finish_speech() {  # in.wav out.wav
    sox "$1" -r "$RATE" -c 1 "$2" \
        silence 1 0.01 0.4% reverse silence 1 0.01 0.4% fade t 0.03 reverse fade t 0.01 \
        norm -1 pad 0.04 0.12
}

# The text handed to the voice. The catalogue writes verses in the Quranic
# orthography; the voice knows only the common marks and would spell out the
# others by their code, so they are mapped to the marks it reads:
#   small high dotless head of khah (U+06E1) -> sukun
#   open tanwin (U+08F0..08F2) and the Quranic forms U+065E, U+0656 -> tanwin
#   alef wasla -> alef; maddah, pause, sajdah, small-letter and end-of-verse
#   signs dropped
#   a vowel mark before shadda is put after it (the order the voice expects)
# A lone letter with its vowel mark gets a tatweel after it: on its own the
# voice reads some of them as an abbreviation and spells out the mark's name.
# Works on bytes (any locale).
voice_text() {  # family arabic
    local t
    t="$(printf '%s' "$2" | LC_ALL=C sed \
        -e 's/\xdb\xa1/\xd9\x92/g' \
        -e 's/\xd9\x9e/\xd9\x8c/g' -e 's/\xd9\x96/\xd9\x8d/g' \
        -e 's/\xe0\xa3\xb0/\xd9\x8b/g' -e 's/\xe0\xa3\xb1/\xd9\x8c/g' -e 's/\xe0\xa3\xb2/\xd9\x8d/g' \
        -e 's/\xd9\xb1/\xd8\xa7/g' -e 's/\xd9\x93//g' \
        -e 's/\xdb[\x96-\xa0]//g' -e 's/\xdb[\xa2-\xad]//g' \
        -e 's/\(\xd9[\x8b-\x90]\)\xd9\x91/\xd9\x91\1/g')"
    if [[ "$1" == letter ]]; then printf '%s\xd9\x80' "$t"; else printf '%s' "$t"; fi
}

# The voice's phonemes for a cue, for checking what it will say.
phonemes() {  # family arabic
    voice_text "$1" "$2" | espeak-ng -v "$VOICE" -q -x --stdin
}

speech() {  # family arabic out.wav tmp
    local family="$1" text="$2" out="$3" tmp="$4" speed="$SPEED_WORD"
    [[ "$family" == letter ]] && speed="$SPEED_LETTER"
    [[ -n "$text" ]] || die "cue of family $family has no text"
    voice_text "$family" "$text" | espeak-ng -v "$VOICE" -s "$speed" -p "$PITCH" -a 150 -g 4 --stdin -w "$tmp/raw.wav"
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
    sox "$tmp/seam.wav" "$tmp/body.wav" "$out" norm -6
}

# A bright two-note chime, like a tiny bell: "ti-ring".
chime() {  # out.wav tmp
    local out="$1" tmp="$2"
    sox -n -r "$RATE" -c 1 "$tmp/n1.wav" synth 0.45 sine 1568 synth 0.45 sine mix 3136 \
        fade l 0.004 0.45 0.44 vol 0.5
    sox -n -r "$RATE" -c 1 "$tmp/n2.wav" synth 0.5 sine 2349.3 synth 0.5 sine mix 4698.6 \
        fade l 0.004 0.5 0.49 vol 0.5 pad 0.11 0
    sox -m "$tmp/n1.wav" "$tmp/n2.wav" "$out" norm -1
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
            chime) chime "$tmp/cue.wav" "$tmp" ;;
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
    phonemes) [[ $# -eq 2 ]] || die "usage: voices.sh phonemes FAMILY ARABIC"; phonemes "$@" ;;
    _build_one) build_one "$@" ;;
    *) die "usage: voices.sh build|one ..." ;;
esac
