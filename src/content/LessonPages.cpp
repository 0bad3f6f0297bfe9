#include "content/LessonPages.h"

#include <algorithm>

namespace tv {

namespace {

constexpr unsigned H = kHideBubble, A = kStopAllSounds, V = kStopVerses;
constexpr unsigned N = kLeaveNothing;

// One row per lesson page: label, next target, back target ("" = the lesson
// menu), leave actions of next and back, and the page's entry flags.
struct Row {
    const char* label;
    const char* next;
    const char* back;
    unsigned nextLeave, backLeave;
    bool hideOnEntry = false, refill = false;
};

// clang-format off
constexpr Row kRows[] = {
    // Stage 1: syllables with fathah, two new letters a page.
    {"ber1b", "ber1c", "ber1a", H, N, true},
    {"ber1c", "ber1d", "ber1b", H, H}, {"ber1d", "ber1e", "ber1c", H, H},
    {"ber1e", "ber1f", "ber1d", H, H}, {"ber1f", "ber1g", "ber1e", H, H},
    {"ber1g", "ber1h", "ber1f", H, H}, {"ber1h", "ber1i", "ber1g", H, H},
    {"ber1i", "ber1j", "ber1h", H, H}, {"ber1j", "ber1k", "ber1i", H, H},
    {"ber1k", "ber1l", "ber1j", H, H}, {"ber1l", "ber1m", "ber1k", H, H},
    {"ber1m", "ber1n", "ber1l", H, H}, {"ber1n", "ber1o", "ber1m", H, H},
    {"ber1o", "ber1p", "ber1n", N, H},
    // Stage 2: words with fathah and long vowels.
    {"ber2b", "ber2c", "ber2a", H, N, true},
    {"ber2c", "ber2d", "ber2b", H, H}, {"ber2d", "ber2e", "ber2c", H, H},
    {"ber2e", "ber2f", "ber2d", H, H}, {"ber2f", "ber2g", "ber2e", H, H},
    {"ber2g", "ber2h", "ber2f", H, H}, {"ber2h", "ber2i", "ber2g", H, H},
    {"ber2i", "ber2j", "ber2h", H, H}, {"ber2j", "ber2k", "ber2i", H, H},
    {"ber2k", "ber2l", "ber2j", H, H},
    {"ber2l", "ber2m", "ber2k", N, H},
    // Stage 3: kasrah and dammah, ending with two verse fragments.
    {"ber3b", "ber3c", "ber3a", H, N, true},
    {"ber3c", "ber3d", "ber3b", H, H}, {"ber3d", "ber3e", "ber3c", H, H},
    {"ber3e", "ber3f", "ber3d", H, H}, {"ber3f", "ber3g", "ber3e", H, H},
    {"ber3g", "ber3h", "ber3f", H, H}, {"ber3h", "ber3i", "ber3g", H, H},
    {"ber3i", "ber3j", "ber3h", H, H}, {"ber3j", "ber3k", "ber3i", H, H},
    {"ber3k", "ber3l", "ber3j", H | V, H | V, false, true},
    // Stage 4: tanwin and sukun.
    {"ber4b", "ber4c", "ber4a", H, N, true},
    {"ber4c", "ber4d", "ber4b", H, H}, {"ber4d", "ber4e", "ber4c", H, H},
    {"ber4e", "ber4f", "ber4d", H, H}, {"ber4f", "ber4g", "ber4e", H, H},
    {"ber4g", "ber4h", "ber4f", H, H}, {"ber4h", "ber4i", "ber4g", H, H},
    {"ber4i", "ber4j", "ber4h", H, H}, {"ber4j", "ber4k", "ber4i", H, H},
    {"ber4k", "ber4l", "ber4j", H, H}, {"ber4l", "ber4m", "ber4k", H, H},
    {"ber4m", "ber4n", "ber4l", H, H},
    // Stage 5: joined words; the letter e is skipped.
    {"ber5a", "ber5b", "", H, N, true},
    {"ber5b", "ber5c", "ber5a", H, H}, {"ber5c", "ber5d", "ber5b", H, H},
    {"ber5d", "ber5f", "ber5c", H, H}, {"ber5f", "ber5g", "ber5d", H, H},
    {"ber5g", "ber5h", "ber5f", H | A, H | A},
    {"ber5h", "ber5i", "ber5g", H, H}, {"ber5i", "ber5j", "ber5h", H, H},
    {"ber5j", "ber5k", "ber5i", H, H}, {"ber5k", "ber5l", "ber5j", H, H},
    {"ber5l", "ber5m", "ber5k", H, H}, {"ber5m", "ber5n", "ber5l", H, H},
    {"ber5n", "ber5o", "ber5m", H, H},
    // Stage 6: short verse fragments; the letter e is skipped.
    {"ber6a", "ber6b", "", H | A, A},
    {"ber6b", "ber6c", "ber6a", H | A, H | A}, {"ber6c", "ber6d", "ber6b", H | A, H | A},
    {"ber6d", "ber6f", "ber6c", H | A, H | A}, {"ber6f", "ber6g", "ber6d", H | A, H | A},
    {"ber6g", "ber6h", "ber6f", H, H},
    {"ber6h", "ber6i", "ber6g", H | V, V, false, true},
};
// clang-format on

std::vector<LessonPageDef> buildPages() {
    std::vector<LessonPageDef> out;
    for (const Row& r : kRows) {
        LessonPageDef p;
        p.label = r.label;
        p.stage = r.label[3] - '0';
        p.hidesBubbleOnEntry = r.hideOnEntry;
        p.refillsVerses = r.refill;
        // A target "ber" + digit + letter is reached by the control named after it.
        auto control = [&](const char* verb, const std::string& target, unsigned leave) {
            PageControlDef c;
            c.handler = verb + target.substr(3);
            c.button = "btn_" + c.handler;
            c.target = target;
            c.leave = leave;
            return c;
        };
        p.next = control("ber", r.next, r.nextLeave);
        const StageDef& s = stage(p.stage);
        if (*r.back == '\0') {
            // The stage's first screen is this page: back leads to the lesson menu.
            p.firstScreen = true;
            p.back.button = std::string(s.menuButton);
            p.back.handler = std::string(s.menuHandler);
            p.back.go = Go::LessonMenu;
            p.back.leave = r.backLeave;
        } else {
            p.back = control("kember", r.back, r.backLeave);
        }
        out.push_back(std::move(p));
    }
    return out;
}

// clang-format off
constexpr StageDef kStages[] = {
    {.stage = 1, .scene = "belajar1", .firstScreen = "tahap1a", .endScreen = "ber1p",
     .title = "Tahap 1", .subtitle = "Huruf hijaiyah berharakat fathah",
     .speakingClip = "mc_lebahbicara", .bubble = "mc_tempatbicara", .caption = "txt_tulisanlebah", .captionSize = 44,
     .homeButton = "home1", .homeHandler = "home1a", .popup = "mc_menu1",
     .menuButton = "btn_kembali1", .menuHandler = "btnkembali1", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber1a", .firstNextHandler = "ber1a", .firstNextTarget = "ber1a",
     .repeatButton = "btn_ulang1", .repeatHandler = "ulang1", .repeatTarget = "tahap1a",
     .continueButton = "btn_lanjuttahap2", .continueHandler = "lanjuttahap2", .continueToStage = 2, .continueOnPanel = true},
    {.stage = 2, .scene = "belajar2", .firstScreen = "ber2a", .endScreen = "ber2m",
     .title = "Tahap 2", .subtitle = "Kata berharakat fathah dan mad",
     .speakingClip = "mc_lebahbicara2", .bubble = "mc_tempatbicara2", .caption = "txt_tulisanlebah2", .captionSize = 44,
     .homeButton = "home2", .homeHandler = "home2a", .popup = "mc_menu2",
     .menuButton = "btn_kembalibelajar2", .menuHandler = "kembalibelajar2", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber2b", .firstNextHandler = "ber2b", .firstNextTarget = "ber2b",
     .repeatButton = "btn_ulang2", .repeatHandler = "ulang2", .repeatTarget = "ber2a",
     .continueButton = "btn_lanjuttahap3", .continueHandler = "lanjuttahap3", .continueToStage = 3, .continueOnPanel = true},
    {.stage = 3, .scene = "belajar3", .firstScreen = "ber3a", .endScreen = "ber3l",
     .title = "Tahap 3", .subtitle = "Kasrah dan dammah",
     .speakingClip = "mc_lebahbicara3", .bubble = "mc_tempatbicara3", .caption = "txt_tulisanlebah3", .captionSize = 28,
     .homeButton = "home3", .homeHandler = "home3a", .popup = "mc_menu3",
     .menuButton = "btn_kember3", .menuHandler = "kember3", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber3b", .firstNextHandler = "ber3b", .firstNextTarget = "ber3b",
     .repeatButton = "btn_ulang3", .repeatHandler = "ulang3", .repeatTarget = "ber3a",
     .continueButton = "btn_lanjuttahap4", .continueHandler = "lanjuttahap4", .continueToStage = 4, .continueOnPanel = true},
    {.stage = 4, .scene = "belajar4", .firstScreen = "ber4a", .endScreen = "ber4n",
     .title = "Tahap 4", .subtitle = "Tanwin dan sukun",
     .speakingClip = "mc_lebahbicara4", .bubble = "mc_tempatbicara4", .caption = "txt_tulisanlebah4", .captionSize = 34,
     .homeButton = "home4", .homeHandler = "home4a", .popup = "mc_menu4",
     .menuButton = "btn_kember4", .menuHandler = "kember4", .menuStopsAllSounds = false,
     .firstNextButton = "btn_ber4b", .firstNextHandler = "ber4b", .firstNextTarget = "ber4b",
     .repeatButton = "btn_ulang4", .repeatHandler = "ulang4", .repeatTarget = "ber4a",
     .continueButton = "btn_lanjuttahap5", .continueHandler = "lanjuttahap5", .continueToStage = 5, .continueOnPanel = true},
    {.stage = 5, .scene = "belajar5", .firstScreen = "ber5a", .endScreen = "ber5o",
     .title = "Tahap 5", .subtitle = "Kata bersambung",
     .speakingClip = "mc_lebahbicara5", .bubble = "mc_tempatbicara5", .caption = "txt_tulisanlebah5", .captionSize = 30,
     .homeButton = "home5", .homeHandler = "home5a", .popup = "mc_menu5",
     .menuButton = "btn_kember5", .menuHandler = "kember5", .menuStopsAllSounds = false,
     .repeatButton = "btn_ulang5", .repeatHandler = "ulang5", .repeatTarget = "ber5a",
     .continueButton = "btn_lanjuttahap6", .continueHandler = "lanjuttahap6", .continueToStage = 6, .continueOnPanel = false},
    {.stage = 6, .scene = "belajar6", .firstScreen = "ber6a", .endScreen = "ber6i",
     .title = "Tahap 6", .subtitle = "Potongan ayat Al-Qur'an",
     .speakingClip = "mc_lebahbicara6", .bubble = "mc_tempatbicara6", .caption = "txt_tulisanlebah6", .captionSize = 22,
     .homeButton = "home6", .homeHandler = "home6a", .popup = "mc_menu6",
     .menuButton = "btn_kember6", .menuHandler = "kember6", .menuStopsAllSounds = true,
     .continueButton = "btn_lanjuttahap7", .continueHandler = "lanjuttahap7", .continueToStage = 0, .continueOnPanel = false},
};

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
constexpr MakhrajPageDef kMakhraj[] = {
    {"a", 6221, "btn_ber1a", "ber1ak", "btn_kembali1", "kembali1k", 0, "Pangkal tenggorokan", 214, 262},
    {"b", 6228, "btn_ber1b", "ber1bk", "btn_kembali1b", "kembali1bk", 1, "Kedua bibir dirapatkan", kLipsX, kLipsY},
    {"c", 6236, "btn_ber1c", "ber1ck", "btn_kembali1c", "kembali1ck", 2, "Ujung lidah dan pangkal gigi seri atas", 67, 127},
    {"d", 6243, "btn_ber1d", "ber1dk", "btn_kembali1d", "kembali1dk", 3, "Ujung lidah dan ujung gigi seri atas", 58, 140},
    {"e", 6250, "btn_ber1e", "ber1ek", "btn_kembali1e", "kembali1ek", 4, "Tengah lidah dan langit-langit", 128, 108},
    {"f", 6257, "btn_ber1f", "ber1fk", "btn_kembali1f", "kembali1fk", 5, "Tengah tenggorokan", 214, 214},
    {"g", 6265, "btn_ber1g", "ber1gk", "btn_kembali1g", "kembali1gk", 6, "Ujung tenggorokan, dekat mulut", 208, 166},
    {"h", 6272, "btn_ber1h", "ber1hk", "btn_kembali1h", "kembali1hk", 7, "Ujung lidah dan pangkal gigi seri atas", 67, 127},
    {"i", 6280, "btn_ber1iaa", "ber1ik", "btn_kembali1iaa", "kembali1ik", 8, "Ujung lidah dan ujung gigi seri atas", 58, 140},
    {"j", 6287, "btn_ber1j", "ber1jk", "btn_kembali1j", "kembali1jk", 9, "Ujung lidah, sedikit ke gusi atas", 86, 120},
    {"k", 6294, "btn_ber1k", "ber1kk", "btn_kembali1k", "kembali1kk", 10, "Ujung lidah dan gigi seri bawah", 62, 151},
    {"l", 6301, "btn_ber1l", "ber1lk", "btn_kembali1l", "kembali1lk", 11, "Ujung lidah dan gigi seri bawah", 62, 151},
    {"m", 6310, "btn_ber1m", "ber1mk", "btn_kembali1m", "kembali1mk", 12, "Tengah lidah dan langit-langit", 128, 108},
    {"n", 6317, "btn_ber1n", "ber1nk", "btn_kembali1n", "kembali1nk", 13, "Ujung lidah dan gigi seri bawah", 62, 151},
    {"o", 6324, "btn_ber1o", "ber1ok", "btn_kembali1o", "kembali1ok", 14, "Tepi lidah dan gigi geraham atas", 110, 122},
    {"p", 6332, "btn_ber1p", "ber1pk", "btn_kembali1p", "kembali1pk", 15, "Ujung lidah dan pangkal gigi seri atas", 67, 127},
    {"q", 6340, "btn_ber1q", "ber1qk", "btn_kembali1q", "kembali1qk", 16, "Ujung lidah dan ujung gigi seri atas", 58, 140},
    {"r", 6347, "btn_ber1r", "ber1rk", "btn_kembali1r", "kembali1rk", 17, "Tengah tenggorokan", 214, 214},
    {"s", 6355, "btn_ber1s", "ber1sk", "btn_kembali1s", "kembali1sk", 18, "Ujung tenggorokan, dekat mulut", 208, 166},
    {"t", 6363, "btn_ber1t", "ber1tk", "btn_kembali1t", "kembali1tk", 19, "Bibir bawah dan ujung gigi seri atas", 46, 146},
    {"u", 6371, "btn_ber1u", "ber1uk", "btn_kembali1u", "kembali1uk", 20, "Pangkal lidah dan langit-langit lunak", 186, 126},
    {"v", 6378, "btn_ber1v", "ber1vk", "btn_kembali1v", "kembali1vk", 21, "Pangkal lidah, sedikit ke depan", 168, 114},
    {"w", 6385, "btn_ber1w", "ber1wk", "btn_kembali1w", "kembali1wk", 22, "Tepi lidah bagian depan dan gusi atas", 96, 126},
    {"x", 6392, "btn_ber1x", "ber1xk", "btn_kembali1x", "kembali1xk", 23, "Kedua bibir dirapatkan", kLipsX, kLipsY},
    {"y", 6399, "btn_ber1y", "ber1yk", "btn_kembali1y", "kembali1yk", 24, "Ujung lidah dan gusi atas", 76, 123},
    {"z", 6407, "btn_ber1z", "ber1zk", "btn_kembali1z", "kembali1zk", 25, "Kedua bibir dibulatkan", kLipsX, kLipsY},
    {"z1", 6415, "btn_ber1z1", "ber1z1k", "btn_kembali1z1", "kembali1z1k", 26, "Pangkal tenggorokan", 214, 262},
    {"z2", 6424, "btn_ber1z2", "ber1z2k", "btn_kembali1z2", "kembali1z2k", 27, "Tengah lidah dan langit-langit", 128, 108},
};
// clang-format on

}  // namespace

const std::vector<LessonPageDef>& lessonPages() {
    static const std::vector<LessonPageDef> pages = buildPages();
    return pages;
}

const LessonPageDef* findLessonPage(std::string_view label) {
    for (const LessonPageDef& p : lessonPages())
        if (p.label == label) return &p;
    return nullptr;
}

std::span<const StageDef> stages() { return kStages; }

const StageDef& stage(int n) { return kStages[std::clamp(n, 1, 6) - 1]; }

std::span<const LetterDef> letters() { return kLetters; }
std::span<const MakhrajPageDef> makhrajPages() { return kMakhraj; }

}  // namespace tv
