// The catalogue of sound cues: every cue's name, what it says (Arabic with
// full vowel marks) and its family. The app, the voice build and the tests
// all read this one table.
#pragma once

#include <span>
#include <string_view>

namespace tv {

// Prompt: what a quiz question says (a letter's name, or the word to find).
// LetterName: the name of a letter no quiz asks for, said when it is written.
enum class CueFamily { Letter, WordPlayer, Word, Verse, Prompt, Ambience, Chime, LetterName };
std::string_view cueFamilyName(CueFamily f);

struct CueDef {
    std::string_view name;
    std::string_view arabic;  // empty for the two non-speech cues
    CueFamily family;
    int stage = 0;            // lesson stage of a word or verse cue, 0 otherwise
};

std::span<const CueDef> cueCatalogue();
const CueDef* findCue(std::string_view name);

}  // namespace tv
