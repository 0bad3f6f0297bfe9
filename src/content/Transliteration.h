// The app's own Latin reading of fully vowelled Arabic, as the bubble shows it.
//
// Letters: alif and hamzah carry only their vowel; b, t, ts, j, h (ha), kh, d,
// dz, r, z, s, sy, sh (shad), dh (dhad), th (tha), zh (zha), ` (ain), gh, f, q,
// k, l, m, n, w, h (ha'), y; ta marbutah is t before a vowel and h at the end.
// Vowels a, i, u; tanwin an, in, un; long vowels doubled (aa, ii, uu), the
// diphthongs ai and au; shaddah doubles the whole letter (rr, sysy). Words are
// read joined as they are recited: a hamzat wasl inside a phrase is silent
// and shortens a long vowel before it, a letter written bare before a letter
// with shaddah merges into it (the sun letters, idgham), tanwin merges the
// same way, and the small meem of iqlab turns n into m. Both the plain school
// script and the Uthmani marks of the verse text are read.
#pragma once

#include <string>
#include <string_view>

namespace tv::translit {

// The spelling of the letters. Indonesian as above; English writes tha th,
// dhal dh, shin sh, and gives the five heavy or deep letters a dot below
// (ḥa, ṣad, ḍad, ṭa, ẓa) so that no two letters are spelled alike; the rest,
// the vowels and every reading rule are the same (docs/content.md).
enum class Scheme { Indonesian, English };

// The lower-case reading, one group per written word (spaces as in the
// Arabic). Joined-reading changes cross the spaces, so compare readings with
// squeeze().
std::string reading(std::string_view arabic, Scheme scheme = Scheme::Indonesian);

// The stage 1 caption of space-separated syllables: capitals, a hyphen
// between syllables, in the Indonesian scheme a backtick after the syllable
// of ha' (English spells ha and ḥa apart).
std::string syllableCaption(std::string_view arabic, Scheme scheme = Scheme::Indonesian);

// A caption written in the Indonesian scheme for `arabic`, in scheme `to`:
// its groups, hyphens, marks and case kept, each letter spelled anew.
std::string respell(std::string_view caption, std::string_view arabic, Scheme to);

// Capitals, the dotted letters included.
std::string upper(std::string_view latin);

// Lower case with spaces and hyphens removed: the form in which a caption
// and a reading are compared.
std::string squeeze(std::string_view caption);

// The cue name of a caption: lower-case letters only.
std::string cueName(std::string_view caption);

// How many letters of the text carry no sign that says how to read them
// (vowel, sukun, shaddah, tanwin), leaving out the letters that are read
// without one: long-vowel letters, alif seats, the hamzat wasl, and a nun or
// meem or other letter left bare before the letter it merges into.
int unmarkedLetters(std::string_view arabic);

}  // namespace tv::translit
