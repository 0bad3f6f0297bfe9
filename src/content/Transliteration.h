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

// The lower-case reading, one group per written word (spaces as in the
// Arabic). Joined-reading changes cross the spaces, so compare readings with
// squeeze().
std::string reading(std::string_view arabic);

// The stage 1 caption of space-separated syllables: capitals, a hyphen
// between syllables, a backtick after the syllable of ha'.
std::string syllableCaption(std::string_view arabic);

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
