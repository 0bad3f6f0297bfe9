/*
 * Holds the lesson tables and turns the compact page rows into full page definitions. buildPages()
 * walks kRows, derives each page's stage and control names from its labels, and takes the
 * lesson-menu button from the stage table where a page has no earlier page. lessonPages() runs it
 * once and keeps the result, which findLessonPage() searches by label. The stage, letter and
 * makhraj tables are compile-time constants handed out as they are. The tables refer to each other
 * by label or index, so a renamed screen or moved row has to be changed wherever it is named.
 */
#include "content/LessonPages.h"

#include <algorithm>

#include "content/SceneTable.h"

namespace tv {

namespace {

// Rows join these with |, so leaving ber3k with H | V carries both the hide-bubble and the
// stop-verses action. A appears on ber5g and on ber6a to ber6f, V only on ber3k and ber6h.
constexpr unsigned H = kHideBubble, A = kStopAllSounds, V = kStopVerses;
// Stands alone in a row, for a control without a leave action. It is the back value of each page
// that hides the bubble on entry, and the next value of ber1o and ber2l, the last pages of stages
// 1 and 2.
constexpr unsigned N = kLeaveNothing;

// One row per lesson page: label, next target, back target ("" = the lesson
// menu), leave actions of next and back, and the page's entry flags.
struct Row {
    // Labels have the fixed shape "ber" + one stage digit + page letter; buildPages() reads the
    // digit at index 3 and cuts the targets after the third character. next must not be empty, and
    // the last row of a stage names that stage's endScreen, as ber1o leads to ber1p. Pages are
    // linked by name in both directions, so a page put between ber5d and ber5f needs the next of
    // one and the back of the other changed.
    std::string_view label, next, back;  // back "": the lesson menu
    // Kept apart because the two directions can differ: ber6a leaves with H | A towards ber6b but
    // with A alone towards the lesson menu.
    unsigned nextLeave, backLeave;
    // Both default to false, so most rows leave them out. The two rows with refill, ber3k and
    // ber6h, are also the ones with V on both ways out; keep the pair together when such a page is
    // added or moved.
    bool hideOnEntry = false, refill = false;
};

// clang-format off
constexpr Row kRows[] = {
    // Stage 1: syllables with fathah, two new letters a page.
    {.label = "ber1b", .next = "ber1c", .back = "ber1a", .nextLeave = H, .backLeave = N, .hideOnEntry = true},
    {.label = "ber1c", .next = "ber1d", .back = "ber1b", .nextLeave = H, .backLeave = H},
    {.label = "ber1d", .next = "ber1e", .back = "ber1c", .nextLeave = H, .backLeave = H},
    {.label = "ber1e", .next = "ber1f", .back = "ber1d", .nextLeave = H, .backLeave = H},
    {.label = "ber1f", .next = "ber1g", .back = "ber1e", .nextLeave = H, .backLeave = H},
    {.label = "ber1g", .next = "ber1h", .back = "ber1f", .nextLeave = H, .backLeave = H},
    {.label = "ber1h", .next = "ber1i", .back = "ber1g", .nextLeave = H, .backLeave = H},
    {.label = "ber1i", .next = "ber1j", .back = "ber1h", .nextLeave = H, .backLeave = H},
    {.label = "ber1j", .next = "ber1k", .back = "ber1i", .nextLeave = H, .backLeave = H},
    {.label = "ber1k", .next = "ber1l", .back = "ber1j", .nextLeave = H, .backLeave = H},
    {.label = "ber1l", .next = "ber1m", .back = "ber1k", .nextLeave = H, .backLeave = H},
    {.label = "ber1m", .next = "ber1n", .back = "ber1l", .nextLeave = H, .backLeave = H},
    {.label = "ber1n", .next = "ber1o", .back = "ber1m", .nextLeave = H, .backLeave = H},
    {.label = "ber1o", .next = "ber1p", .back = "ber1n", .nextLeave = N, .backLeave = H},
    // Stage 2: words with fathah and long vowels.
    {.label = "ber2b", .next = "ber2c", .back = "ber2a", .nextLeave = H, .backLeave = N, .hideOnEntry = true},
    {.label = "ber2c", .next = "ber2d", .back = "ber2b", .nextLeave = H, .backLeave = H},
    {.label = "ber2d", .next = "ber2e", .back = "ber2c", .nextLeave = H, .backLeave = H},
    {.label = "ber2e", .next = "ber2f", .back = "ber2d", .nextLeave = H, .backLeave = H},
    {.label = "ber2f", .next = "ber2g", .back = "ber2e", .nextLeave = H, .backLeave = H},
    {.label = "ber2g", .next = "ber2h", .back = "ber2f", .nextLeave = H, .backLeave = H},
    {.label = "ber2h", .next = "ber2i", .back = "ber2g", .nextLeave = H, .backLeave = H},
    {.label = "ber2i", .next = "ber2j", .back = "ber2h", .nextLeave = H, .backLeave = H},
    {.label = "ber2j", .next = "ber2k", .back = "ber2i", .nextLeave = H, .backLeave = H},
    {.label = "ber2k", .next = "ber2l", .back = "ber2j", .nextLeave = H, .backLeave = H},
    {.label = "ber2l", .next = "ber2m", .back = "ber2k", .nextLeave = N, .backLeave = H},
    // Stage 3: kasrah and dammah, ending with two verse fragments.
    {.label = "ber3b", .next = "ber3c", .back = "ber3a", .nextLeave = H, .backLeave = N, .hideOnEntry = true},
    {.label = "ber3c", .next = "ber3d", .back = "ber3b", .nextLeave = H, .backLeave = H},
    {.label = "ber3d", .next = "ber3e", .back = "ber3c", .nextLeave = H, .backLeave = H},
    {.label = "ber3e", .next = "ber3f", .back = "ber3d", .nextLeave = H, .backLeave = H},
    {.label = "ber3f", .next = "ber3g", .back = "ber3e", .nextLeave = H, .backLeave = H},
    {.label = "ber3g", .next = "ber3h", .back = "ber3f", .nextLeave = H, .backLeave = H},
    {.label = "ber3h", .next = "ber3i", .back = "ber3g", .nextLeave = H, .backLeave = H},
    {.label = "ber3i", .next = "ber3j", .back = "ber3h", .nextLeave = H, .backLeave = H},
    {.label = "ber3j", .next = "ber3k", .back = "ber3i", .nextLeave = H, .backLeave = H},
    {.label = "ber3k", .next = "ber3l", .back = "ber3j", .nextLeave = H | V, .backLeave = H | V, .hideOnEntry = false, .refill = true},
    // Stage 4: tanwin and sukun.
    {.label = "ber4b", .next = "ber4c", .back = "ber4a", .nextLeave = H, .backLeave = N, .hideOnEntry = true},
    {.label = "ber4c", .next = "ber4d", .back = "ber4b", .nextLeave = H, .backLeave = H},
    {.label = "ber4d", .next = "ber4e", .back = "ber4c", .nextLeave = H, .backLeave = H},
    {.label = "ber4e", .next = "ber4f", .back = "ber4d", .nextLeave = H, .backLeave = H},
    {.label = "ber4f", .next = "ber4g", .back = "ber4e", .nextLeave = H, .backLeave = H},
    {.label = "ber4g", .next = "ber4h", .back = "ber4f", .nextLeave = H, .backLeave = H},
    {.label = "ber4h", .next = "ber4i", .back = "ber4g", .nextLeave = H, .backLeave = H},
    {.label = "ber4i", .next = "ber4j", .back = "ber4h", .nextLeave = H, .backLeave = H},
    {.label = "ber4j", .next = "ber4k", .back = "ber4i", .nextLeave = H, .backLeave = H},
    {.label = "ber4k", .next = "ber4l", .back = "ber4j", .nextLeave = H, .backLeave = H},
    {.label = "ber4l", .next = "ber4m", .back = "ber4k", .nextLeave = H, .backLeave = H},
    {.label = "ber4m", .next = "ber4n", .back = "ber4l", .nextLeave = H, .backLeave = H},
    // Stage 5: joined words; the letter e is skipped.
    {.label = "ber5a", .next = "ber5b", .back = "", .nextLeave = H, .backLeave = N, .hideOnEntry = true},
    {.label = "ber5b", .next = "ber5c", .back = "ber5a", .nextLeave = H, .backLeave = H},
    {.label = "ber5c", .next = "ber5d", .back = "ber5b", .nextLeave = H, .backLeave = H},
    {.label = "ber5d", .next = "ber5f", .back = "ber5c", .nextLeave = H, .backLeave = H},
    {.label = "ber5f", .next = "ber5g", .back = "ber5d", .nextLeave = H, .backLeave = H},
    {.label = "ber5g", .next = "ber5h", .back = "ber5f", .nextLeave = H | A, .backLeave = H | A},
    {.label = "ber5h", .next = "ber5i", .back = "ber5g", .nextLeave = H, .backLeave = H},
    {.label = "ber5i", .next = "ber5j", .back = "ber5h", .nextLeave = H, .backLeave = H},
    {.label = "ber5j", .next = "ber5k", .back = "ber5i", .nextLeave = H, .backLeave = H},
    {.label = "ber5k", .next = "ber5l", .back = "ber5j", .nextLeave = H, .backLeave = H},
    {.label = "ber5l", .next = "ber5m", .back = "ber5k", .nextLeave = H, .backLeave = H},
    {.label = "ber5m", .next = "ber5n", .back = "ber5l", .nextLeave = H, .backLeave = H},
    {.label = "ber5n", .next = "ber5o", .back = "ber5m", .nextLeave = H, .backLeave = H},
    // Stage 6: short verse fragments; the letter e is skipped.
    {.label = "ber6a", .next = "ber6b", .back = "", .nextLeave = H | A, .backLeave = A},
    {.label = "ber6b", .next = "ber6c", .back = "ber6a", .nextLeave = H | A, .backLeave = H | A},
    {.label = "ber6c", .next = "ber6d", .back = "ber6b", .nextLeave = H | A, .backLeave = H | A},
    {.label = "ber6d", .next = "ber6f", .back = "ber6c", .nextLeave = H | A, .backLeave = H | A},
    {.label = "ber6f", .next = "ber6g", .back = "ber6d", .nextLeave = H | A, .backLeave = H | A},
    {.label = "ber6g", .next = "ber6h", .back = "ber6f", .nextLeave = H, .backLeave = H},
    {.label = "ber6h", .next = "ber6i", .back = "ber6g", .nextLeave = H | V, .backLeave = V, .hideOnEntry = false, .refill = true},
};
// clang-format on

std::vector<LessonPageDef> buildPages() {
    std::vector<LessonPageDef> out;
    for (const Row& r : kRows) {
        LessonPageDef p;
        p.label = r.label;
        // Digit characters are consecutive, so subtracting '0' gives the number: "ber5f"[3] is
        // '5', and '5' - '0' is 5. One character is read, so the labels can carry only one-digit
        // stage numbers.
        p.stage = r.label[3] - '0';
        p.hidesBubbleOnEntry = r.hideOnEntry;
        p.refillsVerses = r.refill;
        // A target "ber" + digit + letter is reached by the control named after it.
        auto control = [&](std::string_view verb, std::string_view target, unsigned leave) {
            PageControlDef c;
            // Cutting "ber" leaves the digit and letter, and the verb tells the direction. On page
            // ber1c the next target ber1d gives handler "ber1d" and button "btn_ber1d", while the
            // back target ber1b gives "kember1b" and "btn_kember1b". The two verbs keep the ways
            // into one page apart: ber1d is reached by "ber1d" from ber1c and by "kember1d" from
            // ber1e. substr(3) throws std::out_of_range on a text shorter than three characters,
            // so an empty target must not get here.
            c.handler = std::string(verb) + std::string(target.substr(3));
            c.button = "btn_" + c.handler;
            c.target = target;
            c.leave = leave;
            return c;
        };
        p.next = control("ber", r.next, r.nextLeave);
        // stage() only reads a constexpr table, so it can be used while the static in
        // lessonPages() is still being initialised. Calling lessonPages() or findLessonPage() from
        // here would enter that initialisation again, which C++ leaves undefined.
        const StageDef& s = stage(p.stage);
        if (r.back.empty()) {
            // The stage's first screen is this page: back leads to the lesson menu.
            p.firstScreen = true;
            // Only ber5a and ber6a take this branch. control() cannot serve them, because there is
            // no target to cut and the menu button is named after the stage, not a page. ber5a
            // gets button "btn_kember5" and handler "kember5" from the row of stage 5.
            p.back.button = std::string(s.menuButton);
            p.back.handler = std::string(s.menuHandler);
            // Marks this control as leading to the menu rather than to a page; its target keeps
            // the default, since no label applies.
            p.back.go = Go::LessonMenu;
            // The leave actions come from the page's row, not from menuStopsAllSounds in the stage
            // table. The two agree at present: ber5a has N and stage 5 has false, ber6a has A and
            // stage 6 has true. Change them together.
            p.back.leave = r.backLeave;
        } else {
            // Stages 1 to 4 come this way even for their first row, because their opening screens
            // are described in kStages and have no row here: ber2b goes back to ber2a, the
            // firstScreen of stage 2.
            p.back = control("kember", r.back, r.backLeave);
        }
        out.push_back(std::move(p));
    }
    return out;
}

// clang-format off
constexpr StageDef kStages[] = {
    {.stage = 1, .scene = "belajar1", .firstScreen = "tahap1a", .endScreen = "ber1p", .endFrame = 113,
     .title = "lesson.stage1", .subtitle = "lesson.stage1_about",
     .speakingClip = "mc_lebahbicara", .bubble = "mc_tempatbicara", .caption = "txt_tulisanlebah", .captionSize = 44,
     .homeButton = "home1", .homeHandler = "home1a", .popup = "mc_menu1",
     .menuButton = "btn_kembali1", .menuHandler = "btnkembali1", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber1a", .firstNextHandler = "ber1a", .firstNextTarget = "ber1a",
     .repeatButton = "btn_ulang1", .repeatHandler = "ulang1", .repeatTarget = "tahap1a",
     .continueButton = "btn_lanjuttahap2", .continueHandler = "lanjuttahap2", .continueToStage = 2, .continueOnPanel = true},
    {.stage = 2, .scene = "belajar2", .firstScreen = "ber2a", .endScreen = "ber2m", .endFrame = 106,
     .title = "lesson.stage2", .subtitle = "lesson.stage2_about",
     .speakingClip = "mc_lebahbicara2", .bubble = "mc_tempatbicara2", .caption = "txt_tulisanlebah2", .captionSize = 44,
     .homeButton = "home2", .homeHandler = "home2a", .popup = "mc_menu2",
     .menuButton = "btn_kembalibelajar2", .menuHandler = "kembalibelajar2", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber2b", .firstNextHandler = "ber2b", .firstNextTarget = "ber2b",
     .repeatButton = "btn_ulang2", .repeatHandler = "ulang2", .repeatTarget = "ber2a",
     .continueButton = "btn_lanjuttahap3", .continueHandler = "lanjuttahap3", .continueToStage = 3, .continueOnPanel = true},
    {.stage = 3, .scene = "belajar3", .firstScreen = "ber3a", .endScreen = "ber3l", .endFrame = 111,
     .title = "lesson.stage3", .subtitle = "lesson.stage3_about",
     .speakingClip = "mc_lebahbicara3", .bubble = "mc_tempatbicara3", .caption = "txt_tulisanlebah3", .captionSize = 28,
     .homeButton = "home3", .homeHandler = "home3a", .popup = "mc_menu3",
     .menuButton = "btn_kember3", .menuHandler = "kember3", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber3b", .firstNextHandler = "ber3b", .firstNextTarget = "ber3b",
     .repeatButton = "btn_ulang3", .repeatHandler = "ulang3", .repeatTarget = "ber3a",
     .continueButton = "btn_lanjuttahap4", .continueHandler = "lanjuttahap4", .continueToStage = 4, .continueOnPanel = true},
    {.stage = 4, .scene = "belajar4", .firstScreen = "ber4a", .endScreen = "ber4n", .endFrame = 101,
     .title = "lesson.stage4", .subtitle = "lesson.stage4_about",
     .speakingClip = "mc_lebahbicara4", .bubble = "mc_tempatbicara4", .caption = "txt_tulisanlebah4", .captionSize = 34,
     .homeButton = "home4", .homeHandler = "home4a", .popup = "mc_menu4",
     .menuButton = "btn_kember4", .menuHandler = "kember4", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber4b", .firstNextHandler = "ber4b", .firstNextTarget = "ber4b",
     .repeatButton = "btn_ulang4", .repeatHandler = "ulang4", .repeatTarget = "ber4a",
     .continueButton = "btn_lanjuttahap5", .continueHandler = "lanjuttahap5", .continueToStage = 5, .continueOnPanel = true},
    {.stage = 5, .scene = "belajar5", .firstScreen = "ber5a", .endScreen = "ber5o", .endFrame = 114,
     .title = "lesson.stage5", .subtitle = "lesson.stage5_about",
     .speakingClip = "mc_lebahbicara5", .bubble = "mc_tempatbicara5", .caption = "txt_tulisanlebah5", .captionSize = 30,
     .homeButton = "home5", .homeHandler = "home5a", .popup = "mc_menu5",
     .menuButton = "btn_kember5", .menuHandler = "kember5", .menuStopsAllSounds = false,
     .repeatButton = "btn_ulang5", .repeatHandler = "ulang5", .repeatTarget = "ber5a",
     .continueButton = "btn_lanjuttahap6", .continueHandler = "lanjuttahap6", .continueToStage = 6, .continueOnPanel = false},
    {.stage = 6, .scene = "belajar6", .firstScreen = "ber6a", .endScreen = "ber6i", .endFrame = 70,
     .title = "lesson.stage6", .subtitle = "lesson.stage6_about",
     .speakingClip = "mc_lebahbicara6", .bubble = "mc_tempatbicara6", .caption = "txt_tulisanlebah6", .captionSize = 22,
     .homeButton = "home6", .homeHandler = "home6a", .popup = "mc_menu6",
     .menuButton = "btn_kember6", .menuHandler = "kember6", .menuStopsAllSounds = true,
     .continueButton = "btn_lanjuttahap7", .continueHandler = "lanjuttahap7", .continueToStage = 0, .continueOnPanel = false},
};

// A row's position is the letter's index, which kMakhraj stores in its letter field, so reordering
// these rows means renumbering that table. The last text of each row is the letter's cue in the
// cue catalogue and cannot be derived from the button name: row 4 is btn_jim with "ja", row 17 is
// btn_ain with "aa". Rows 5 and 26 look alike but are different letters, btn_ha with "ha" for ح
// and btn_haa with "haa" for ه.
constexpr LetterDef kLetters[] = {
    {"btn_alif", "belajaralif", "ALIF", "ا", "a"},   {"btn_ba", "belajarba", "BA", "ب", "ba"},
    {"btn_ta", "belta", "TA", "ت", "ta"},             {"btn_tsa", "beltsa", "TSA", "ث", "tsa"},
    {"btn_jim", "beljim", "JIM", "ج", "ja"},          {"btn_ha", "belha", "HA", "ح", "ha"},
    {"btn_kha", "belkha", "KHA", "خ", "kha"},         {"btn_dal", "beldal", "DAL", "د", "da"},
    {"btn_dzal", "beldzal", "DZAL", "ذ", "dza"},      {"btn_ra", "belra", "RA", "ر", "ra"},
    {"btn_zai", "belzai", "ZAI", "ز", "za"},          {"btn_sin", "belsin", "SIN", "س", "sa"},
    {"btn_syin", "belsyin", "SYIN", "ش", "sya"},      {"btn_shad", "belshad", "SHAD", "ص", "sha"},
    {"btn_dhad", "beldhad", "DHAD", "ض", "dha"},      {"btn_tha", "beltha", "THA", "ط", "tha"},
    {"btn_zha", "belzha", "ZHA`", "ظ", "zha"},        {"btn_ain", "belain", "`AIN", "ع", "aa"},
    {"btn_ghain", "belghain", "GHAIN", "غ", "gha"},   {"btn_fa", "belfa", "FA", "ف", "fa"},
    {"btn_qaf", "belqaf", "QAF", "ق", "qa"},          {"btn_kaf", "belkaf", "KAF", "ك", "ka"},
    {"btn_lam", "bellam", "LAM", "ل", "la"},          {"btn_mim", "belmim", "MIM", "م", "ma"},
    {"btn_nun", "belnun", "NUN", "ن", "na"},          {"btn_wau", "belwau", "WAU", "و", "wa"},
    {"btn_haa", "belhaa", "HA`", "ه", "haa"},         {"btn_ya", "belya", "YA", "ي", "ya"},
};

// Points on the profile (a head seen from the left side, 300 x 300): lips at
// the left, the throat running down at the right.
constexpr float kLipsX = 34, kLipsY = 144;
// One row per letter in the order of kLetters: letter runs from 0 to 27, the labels from a to z,
// then z1 and z2. The names are written out because they follow no single rule: page a has
// btn_kembali1 without a letter, page i has btn_ber1iaa. Handlers end in k, which keeps ber1ck
// apart from the lesson handler ber1c, although both belong to a btn_ber1c. The frames lie 7 to 9
// apart, so they cannot be computed from the index. Rows with the same place share one point: ta,
// dal and tha all have 67, 127.
constexpr MakhrajPageDef kMakhraj[] = {
    {.label = "a", .frame = sceneFrame("makhraj huruf", 1), .nextButton = "btn_ber1a", .nextHandler = "ber1ak",
     .backButton = "btn_kembali1", .backHandler = "kembali1k", .letter = 0, .place = "place.throat_deep", .pointX = 214, .pointY = 262},
    {.label = "b", .frame = sceneFrame("makhraj huruf", 8), .nextButton = "btn_ber1b", .nextHandler = "ber1bk",
     .backButton = "btn_kembali1b", .backHandler = "kembali1bk", .letter = 1, .place = "place.lips_closed", .pointX = kLipsX, .pointY = kLipsY},
    {.label = "c", .frame = sceneFrame("makhraj huruf", 16), .nextButton = "btn_ber1c", .nextHandler = "ber1ck",
     .backButton = "btn_kembali1c", .backHandler = "kembali1ck", .letter = 2, .place = "place.tip_upper_teeth_root", .pointX = 67, .pointY = 127},
    {.label = "d", .frame = sceneFrame("makhraj huruf", 23), .nextButton = "btn_ber1d", .nextHandler = "ber1dk",
     .backButton = "btn_kembali1d", .backHandler = "kembali1dk", .letter = 3, .place = "place.tip_upper_teeth_edge", .pointX = 58, .pointY = 140},
    {.label = "e", .frame = sceneFrame("makhraj huruf", 30), .nextButton = "btn_ber1e", .nextHandler = "ber1ek",
     .backButton = "btn_kembali1e", .backHandler = "kembali1ek", .letter = 4, .place = "place.middle_palate", .pointX = 128, .pointY = 108},
    {.label = "f", .frame = sceneFrame("makhraj huruf", 37), .nextButton = "btn_ber1f", .nextHandler = "ber1fk",
     .backButton = "btn_kembali1f", .backHandler = "kembali1fk", .letter = 5, .place = "place.throat_middle", .pointX = 214, .pointY = 214},
    {.label = "g", .frame = sceneFrame("makhraj huruf", 45), .nextButton = "btn_ber1g", .nextHandler = "ber1gk",
     .backButton = "btn_kembali1g", .backHandler = "kembali1gk", .letter = 6, .place = "place.throat_top", .pointX = 208, .pointY = 166},
    {.label = "h", .frame = sceneFrame("makhraj huruf", 52), .nextButton = "btn_ber1h", .nextHandler = "ber1hk",
     .backButton = "btn_kembali1h", .backHandler = "kembali1hk", .letter = 7, .place = "place.tip_upper_teeth_root", .pointX = 67, .pointY = 127},
    {.label = "i", .frame = sceneFrame("makhraj huruf", 60), .nextButton = "btn_ber1iaa", .nextHandler = "ber1ik",
     .backButton = "btn_kembali1iaa", .backHandler = "kembali1ik", .letter = 8, .place = "place.tip_upper_teeth_edge", .pointX = 58, .pointY = 140},
    {.label = "j", .frame = sceneFrame("makhraj huruf", 67), .nextButton = "btn_ber1j", .nextHandler = "ber1jk",
     .backButton = "btn_kembali1j", .backHandler = "kembali1jk", .letter = 9, .place = "place.tip_toward_gum", .pointX = 86, .pointY = 120},
    {.label = "k", .frame = sceneFrame("makhraj huruf", 74), .nextButton = "btn_ber1k", .nextHandler = "ber1kk",
     .backButton = "btn_kembali1k", .backHandler = "kembali1kk", .letter = 10, .place = "place.tip_lower_teeth", .pointX = 62, .pointY = 151},
    {.label = "l", .frame = sceneFrame("makhraj huruf", 81), .nextButton = "btn_ber1l", .nextHandler = "ber1lk",
     .backButton = "btn_kembali1l", .backHandler = "kembali1lk", .letter = 11, .place = "place.tip_lower_teeth", .pointX = 62, .pointY = 151},
    {.label = "m", .frame = sceneFrame("makhraj huruf", 90), .nextButton = "btn_ber1m", .nextHandler = "ber1mk",
     .backButton = "btn_kembali1m", .backHandler = "kembali1mk", .letter = 12, .place = "place.middle_palate", .pointX = 128, .pointY = 108},
    {.label = "n", .frame = sceneFrame("makhraj huruf", 97), .nextButton = "btn_ber1n", .nextHandler = "ber1nk",
     .backButton = "btn_kembali1n", .backHandler = "kembali1nk", .letter = 13, .place = "place.tip_lower_teeth", .pointX = 62, .pointY = 151},
    {.label = "o", .frame = sceneFrame("makhraj huruf", 104), .nextButton = "btn_ber1o", .nextHandler = "ber1ok",
     .backButton = "btn_kembali1o", .backHandler = "kembali1ok", .letter = 14, .place = "place.side_molars", .pointX = 110, .pointY = 122},
    {.label = "p", .frame = sceneFrame("makhraj huruf", 112), .nextButton = "btn_ber1p", .nextHandler = "ber1pk",
     .backButton = "btn_kembali1p", .backHandler = "kembali1pk", .letter = 15, .place = "place.tip_upper_teeth_root", .pointX = 67, .pointY = 127},
    {.label = "q", .frame = sceneFrame("makhraj huruf", 120), .nextButton = "btn_ber1q", .nextHandler = "ber1qk",
     .backButton = "btn_kembali1q", .backHandler = "kembali1qk", .letter = 16, .place = "place.tip_upper_teeth_edge", .pointX = 58, .pointY = 140},
    {.label = "r", .frame = sceneFrame("makhraj huruf", 127), .nextButton = "btn_ber1r", .nextHandler = "ber1rk",
     .backButton = "btn_kembali1r", .backHandler = "kembali1rk", .letter = 17, .place = "place.throat_middle", .pointX = 214, .pointY = 214},
    {.label = "s", .frame = sceneFrame("makhraj huruf", 135), .nextButton = "btn_ber1s", .nextHandler = "ber1sk",
     .backButton = "btn_kembali1s", .backHandler = "kembali1sk", .letter = 18, .place = "place.throat_top", .pointX = 208, .pointY = 166},
    {.label = "t", .frame = sceneFrame("makhraj huruf", 143), .nextButton = "btn_ber1t", .nextHandler = "ber1tk",
     .backButton = "btn_kembali1t", .backHandler = "kembali1tk", .letter = 19, .place = "place.lower_lip_teeth", .pointX = 46, .pointY = 146},
    {.label = "u", .frame = sceneFrame("makhraj huruf", 151), .nextButton = "btn_ber1u", .nextHandler = "ber1uk",
     .backButton = "btn_kembali1u", .backHandler = "kembali1uk", .letter = 20, .place = "place.back_soft_palate", .pointX = 186, .pointY = 126},
    {.label = "v", .frame = sceneFrame("makhraj huruf", 158), .nextButton = "btn_ber1v", .nextHandler = "ber1vk",
     .backButton = "btn_kembali1v", .backHandler = "kembali1vk", .letter = 21, .place = "place.back_forward", .pointX = 168, .pointY = 114},
    {.label = "w", .frame = sceneFrame("makhraj huruf", 165), .nextButton = "btn_ber1w", .nextHandler = "ber1wk",
     .backButton = "btn_kembali1w", .backHandler = "kembali1wk", .letter = 22, .place = "place.side_front_gum", .pointX = 96, .pointY = 126},
    {.label = "x", .frame = sceneFrame("makhraj huruf", 172), .nextButton = "btn_ber1x", .nextHandler = "ber1xk",
     .backButton = "btn_kembali1x", .backHandler = "kembali1xk", .letter = 23, .place = "place.lips_closed", .pointX = kLipsX, .pointY = kLipsY},
    {.label = "y", .frame = sceneFrame("makhraj huruf", 179), .nextButton = "btn_ber1y", .nextHandler = "ber1yk",
     .backButton = "btn_kembali1y", .backHandler = "kembali1yk", .letter = 24, .place = "place.tip_upper_gum", .pointX = 76, .pointY = 123},
    {.label = "z", .frame = sceneFrame("makhraj huruf", 187), .nextButton = "btn_ber1z", .nextHandler = "ber1zk",
     .backButton = "btn_kembali1z", .backHandler = "kembali1zk", .letter = 25, .place = "place.lips_rounded", .pointX = kLipsX, .pointY = kLipsY},
    {.label = "z1", .frame = sceneFrame("makhraj huruf", 195), .nextButton = "btn_ber1z1", .nextHandler = "ber1z1k",
     .backButton = "btn_kembali1z1", .backHandler = "kembali1z1k", .letter = 26, .place = "place.throat_deep", .pointX = 214, .pointY = 262},
    {.label = "z2", .frame = sceneFrame("makhraj huruf", 204), .nextButton = "btn_ber1z2", .nextHandler = "ber1z2k",
     .backButton = "btn_kembali1z2", .backHandler = "kembali1z2k", .letter = 27, .place = "place.middle_palate", .pointX = 128, .pointY = 108},
};
// clang-format on

}  // namespace

const std::vector<LessonPageDef>& lessonPages() {
    // Built on the first call; C++ initialises a local static once, even when several threads
    // arrive together. The vector is const and is not rebuilt, so references and pointers to its
    // pages stay valid until static objects are destroyed at exit.
    static const std::vector<LessonPageDef> pages = buildPages();
    return pages;
}

// Compares the labels in turn; they are unique in kRows, so the first match is the only one.
// Screens without a row give null, so callers must test the result: these are the opening screens
// of stages 1 to 4, such as tahap1a and ber2a, and the end screens, such as ber1p. ber5a and ber6a
// are found, since those stages open on a lesson page.
const LessonPageDef* findLessonPage(std::string_view label) {
    for (const LessonPageDef& p : lessonPages())
        if (p.label == label) return &p;
    return nullptr;
}

// Stage n is at index n - 1. Stages 5 and 6 leave the firstNext fields at their defaults, because
// their first screen is a lesson page with its own next control; stage 6 leaves out the repeat
// fields as well.
std::span<const StageDef> stages() { return kStages; }

// A number out of range is moved to the nearest stage instead of failing: stage(0) gives stage 1
// and stage(9) gives stage 6. The last stage has continueToStage 0, so a caller has to test for 0
// before passing that field on, or it gets stage 1. The lookup needs kStages in stage order, and
// the bound 6 has to follow the table's length.
const StageDef& stage(int n) { return kStages[std::clamp(n, 1, 6) - 1]; }

std::span<const LetterDef> letters() { return kLetters; }
// The page of letter i is at index i, because the letter field equals the row's position in all 28
// rows. The span covers a static table, so it can be kept.
std::span<const MakhrajPageDef> makhrajPages() { return kMakhraj; }

}  // namespace tv
