/*
 * Supplies a table of named screens, each with a driver script that leads there from launch. Short
 * scripts stand in the table as literals; the long ones are put together beforehand as static
 * strings, with the pen movements for tracing generated from the letters' stroke data. Everything
 * is built once, on the first call, and later calls return the same table. A script depends on the
 * button names, the waits and the order of its lines, so a change to a screen along the way can
 * affect every stop that passes through it.
 */
#include "driver/TourStops.h"

#include <cstdio>

#include "content/LetterStrokes.h"

namespace tv {

namespace {

// Driver lines that write a letter on the tracing screen: each stroke
// followed from its start to its end, a dot tapped.
std::string writeLetter(std::string_view key) {
    std::string out;
    const LetterTrace* t = findLetterTrace(key);
    // An unknown key gives an empty string, not an error: the script around it stays well formed
    // but writes nothing on the tracing screen.
    if (!t) return out;
    auto line = [&](const char* op, TracePoint p) {
        char buf[64];
        // One line of script with one decimal, such as "down 12.5 40.0". The newline belongs to
        // the line, so callers can append the next command directly.
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f\n", op, double(p.x), double(p.y));
        out += buf;
    };
    // Each stroke must have at least one point, since front and back are read without a check.
    for (const TraceStroke& s : t->strokes) {
        line("down", s.points.front());
        // The first move repeats the point of the down. A stroke of a single point thus becomes
        // down, move and up in one place, which is how a dot gets its tap.
        for (const TracePoint& p : s.points) line("move", p);
        line("up", s.points.back());
    }
    return out;
}

}  // namespace

// From launch the preloader finishes on the first frame (headless content is
// loaded at once), the opening plays and the main menu stops at "awal": the
// stops wait for that (`until`), however long the opening lasts. Screens of
// later subsystems add their stops here.
const std::vector<TourStop>& tourStops() {
    // A letter just written (whole, in colour, its star shining), and the picker after it.
    static const std::string tracingWritten =
        "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\npress btn_tulishuruf\nwait 200\n"
        "press btn_tulisjim\nwait 200\n" + writeLetter("jim") + "wait 800";
    // Goes on from the end of tracingWritten, which has no final newline, so the added text has to
    // begin with one. The back button is pressed after each of the first three letters, because
    // the next letter is chosen from the picker. After the last one there is no press, only waits
    // of 3400 ms in all.
    static const std::string tracingPickerWritten = tracingWritten + "\npress btn_kembalipilih\nwait 200\n"
        "press btn_tulisdhad\nwait 200\n" + writeLetter("dhad") + "wait 800\npress btn_kembalipilih\nwait 200\n"
        "press btn_tulisghain\nwait 200\n" + writeLetter("ghain") + "wait 800\npress btn_kembalipilih\nwait 200\n"
        "press btn_tulisya\nwait 200\n" + writeLetter("ya") + "wait 3200\nwait 200";
    // The progress page after lessons, two quiz plays and a word game.
    static const std::string progressPage =
        "ads ready no\nuntil \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000\n"
        "press btn_ber1a\npress btn_ber1b\nrelease mc_berbaba1b\nwait 300\nrelease mc_berta1b\nwait 300\npress btn_ber1c\n"
        "press btn_kember1b\npress btn_kember1a\npress btn_kemtahap1\npress btn_kembali1\nwait 3000\npress btn_kembalimenu\n"
        "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain1\nwait 2000\nclick btn_salah1\nwait 1500\n"
        "random 0.1\nclick btn_benar\nwait 2000\nclick btn_salah1\nwait 65000\nrelease btn_kembalilatihanhasil1\nwait 3000\n"
        "press btn_latihankembalimenu\nuntil \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_papantentang\n"
        "wait 3100\npress btn_kemajuan\nwait 100";
    // Level 1 played eleven times, a day apart, with 0 to 3 letters right each
    // time; then its row opened on the progress page (the last ten, with their dates).
    static const std::string progressLevel = [] {
        // This part runs once and ends at the game menu, where the loop finds btn_bermain1. Its
        // final newline matters, as the loop appends whole lines.
        std::string out = "ads ready no\nuntil \"menu awal\" awal\npress btn_bermain\nwait 5000\n";
        // The counts of right answers run 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2. One play more than the
        // page lists means that the first, with none right, drops off and the list starts at the
        // play with one.
        for (int play = 0; play < 11; ++play) {
            out += "press btn_bermain1\nwait 2000\n";
            // The draw is queued ahead of its click, one for each right answer, so that it is
            // waiting when the click is handled.
            for (int right = 0; right < play % 4; ++right) out += "random 0.1\nclick btn_benar\nwait 2000\n";
            // The long wait comes before the button of the result screen is released, and that
            // release leads back to where the next play starts. The calendar moves on after every
            // play, the last included, so the page is opened on the day after the eleventh play.
            out += "wait 65000\nrelease btn_kembalilatihanhasil1\nwait 3000\ndays 1\n";
        }
        // The game menu is left only here, after all the plays, and the way to the progress page
        // then starts from the main menu.
        return out + "press btn_latihankembalimenu\nuntil \"menu awal\" awal\npress btn_tentang\nwait 1000\n"
                     "press btn_papantentang\nwait 3100\npress btn_kemajuan\nwait 100\npress btn_rinciankemajuan1\nwait 100";
    }();
    // A TourStop keeps bare pointers, so the strings behind the c_str() entries must be static,
    // and must be declared above this table to be ready when it is filled. Each script has to
    // start from launch, as no stop continues another. The stops quiz1-result and
    // quiz1-interstitial differ only in their first line, the ads setting, which has to be in
    // force before the quiz ends.
    static const std::vector<TourStop> stops = {
        {"preloader", ""},
        {"opening-start", "wait 400"},
        {"opening-title", "wait 2600"},
        {"main-menu", "until \"menu awal\" awal"},
        {"to-lessons", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 1500"},
        {"to-games", "until \"menu awal\" awal\npress btn_bermain\nwait 1500"},
        {"to-safari", "until \"menu awal\" awal\npress btn_safari\nwait 1500"},
        {"lesson-menu", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000"},
        {"game-menu", "until \"menu awal\" awal\npress btn_bermain\nwait 5000"},
        {"safari-menu", "until \"menu awal\" awal\npress btn_safari\nwait 5000"},
        {"about", "until \"menu awal\" awal\npress btn_tentang\nwait 1000"},
        {"other-apps", "until \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_aplikasi\nwait 200"},
        {"balloon-entry", "until \"menu awal\" awal\npress btn_balon\nwait 500"},
        {"exit", "until \"menu awal\" awal\npress btn_keluar\nwait 200"},
        // The grown-ups' check in front of a link out.
        {"grown-up-check", "until \"menu awal\" awal\npress btn_facebook\nwait 200"},
        // The grown-ups' area, behind the about screen's plaque.
        {"voice-overview", "until \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100"},
        {"voice-list", "until \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100\n"
                       "press btn_grup3\nwait 100"},
        {"voice-progress", progressPage.c_str()},
        {"voice-progress-level", progressLevel.c_str()},
        {"voice-recorder", "until \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100\n"
                           "press btn_grup6\npress btn_rekam2\nwait 1200"},
        // Learning.
        {"stage1-letters", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000"},
        {"stage1-syllables", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000\n"
                             "press btn_ber1a\npress btn_ber1b\nrelease mc_berbaba1b\nwait 300"},
        {"lesson-menu-marks", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000\n"
                              "press btn_ber1a\npress btn_ber1b\nrelease mc_berbaba1b\nwait 300\nrelease mc_berta1b\nwait 300\n"
                              "press btn_kember1a\npress btn_kemtahap1\npress btn_kembali1\nwait 3000"},
        {"stage1-popup", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar1\nwait 3000\n"
                         "press home1\nwait 1000"},
        {"stage6-verses", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\ntouch btn_belajar6\nwait 3000\n"
                          "release mc_bbbbb6a\nwait 300"},
        {"articulation", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\npress btn_makhraj\nwait 500"},
        {"tracing-picker", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\npress btn_tulishuruf\nwait 200"},
        {"tracing-letter", "until \"menu awal\" awal\npress btn_mulaibelajar\nwait 5000\npress btn_tulishuruf\nwait 200\n"
                           "press btn_tulisjim\nwait 200"},
        {"tracing-written", tracingWritten.c_str()},
        {"tracing-picker-written", tracingPickerWritten.c_str()},
        // Games.
        {"quiz1-question", "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain1\nwait 3000"},
        {"quiz2-question", "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain2\nwait 3000"},
        {"quiz3-question", "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain3\nwait 4000\n"
                           "press btn_faalaa\nwait 400"},
        {"quiz4-question", "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain4\nwait 4000"},
        {"quiz1-result", "ads ready no\nuntil \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain1\nwait 70000"},
        {"quiz1-interstitial", "ads supported yes\nuntil \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain1\nwait 70000"},
        {"word-game", "until \"menu awal\" awal\npress btn_bermain\nwait 5000\npress btn_bermain5\nwait 500\n"
                      "press btn_lat6mulai\nwait 200"},
        // Safari and balloons.
        {"letter-drive", "until \"menu awal\" awal\npress btn_safari\nwait 5000\npress btn_safarihijaiyah\nwait 4000"},
        {"fathah-drive", "until \"menu awal\" awal\npress btn_safari\nwait 5000\npress btn_safarifathah\nwait 20000"},
        {"balloons", "until \"menu awal\" awal\npress btn_balon\nwait 500\npress btn_gelembung\nwait 2500"},
    };
    // The table is static, so the reference and the script pointers in it stay valid after the
    // call.
    return stops;
}

}  // namespace tv
