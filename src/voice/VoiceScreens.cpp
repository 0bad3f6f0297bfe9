/*
 * Runs the grown-ups' area in two frames: an overview of the cue groups with the pack buttons, and
 * a list of one section's rows with the recorder laid over it. Elements are placed once, at
 * construction; a press goes by name from an element, wired when its frame is entered, to a
 * handler defined once. The recorder goes from Closed to Recording, then to Review or Refused, and
 * closeRecorder brings it back. Counts and row states are read from VoiceLibrary again after a
 * change, not kept here. `message_` carries a message into the next overviewEntry, which shows it
 * once.
 */
#include "voice/VoiceScreens.h"

#include <cmath>
#include <cstdio>

#include "content/Texts.h"
#include "shell/Look.h"
#include "voice/InstallOffer.h"
#include "voice/LanguagePanel.h"

namespace tv {

using look::colour::ink;
using look::colour::white;
using namespace voice;

namespace {
constexpr const char* kScene = "ruang orang tua";
constexpr const char* kPlaque = "btn_papantentang";
constexpr const char* kPreview = "pratinjau";  // the take being reviewed, as the audio out knows it
constexpr int kConfirmMs = 5000;               // how long "all back to the built-in voice" waits for its second press

// Names count from 1 while rows count from 0: row 0 with "btn_putar" is "btn_putar1". Placing,
// wiring and defining all build their names here, so a prefix changed in one of them must change
// in the others.
std::string rowName(const char* prefix, size_t row) { return prefix + std::to_string(row + 1); }

std::string seconds(double s) { return trf("voice.seconds", {decimal(s, 1)}); }

std::string groupCaption(const CueGroup& g, int recorded) {
    return g.title + " · " + std::to_string(recorded) + "/" + std::to_string(g.cues.size());
}
}  // namespace

// The handlers, frame entries and library callbacks set up here all capture `this`, so the object
// must stay at its address for as long as they can be called; installVoice hands it to the app for
// that.
VoiceScreens::VoiceScreens(App& app)
    : app_(app),
      root_(app.root()),
      library_(*app.platform.storage, app.audio),
      mic_(app.platform.microphone),
      share_(app.platform.share) {
    defineHandlers();
    placeOverview();
    placeList();
    placeRecorder();
    Document& d = app_.doc;
    d.label("ringkasan", frames::voiceOverview);
    d.label("daftar", frames::voiceList);
    d.entry(frames::voiceOverview, [this] { overviewEntry(); });
    d.entry(frames::voiceList, [this] { listEntry(); });
    // Both callbacks are set before loadAll, which already logs the files it cannot read; set
    // after it, those lines would have nowhere to go.
    library_.refused = [this](const std::string& cue, const LateRefusal& r) { refusedLater(cue, r); };
    library_.log = [this](const std::string& line) { app_.log(line); };
    library_.loadAll();
}

// ------------------------------------------------------------------ overview

// Both screens: the calm sky and the back button at the top left, high
// enough that a row a finger's target under it still leaves the foot a
// message line of two.
void VoiceScreens::placeBackdrop(int frame, const char* backButton) {
    app_.doc.place(ElementKind::Picture, "", frame, frame, look::picture("voice_bg", 0, 0, 800, 480));
    app_.doc.place(ElementKind::Button, backButton, frame, frame,
                   look::button("shell_btn_back", 16, look::grownUpHeaderY, 64, 64));
}

namespace {

// A pill button with its caption on the pill's face, between its shine and its
// lip. A box lower than the pill's own 64 draws it smaller, whole, at the
// middle of the box; the caption keeps to its face.
ElementInit pillButton(const char* art, const std::string& caption, float x, float y, float w, float size,
                       uint32_t face, float h = 64) {
    // `k` is the scale of the drawn pill. With h = 56 and w = 204 it is 0.875 and the pill is
    // drawn 203 wide, so the caption starts at x = 0.5 + 10.5 = 11 and is 203 - 21 = 182 wide. At
    // the full 64 the pill is as wide as the box, up to 232.
    ElementInit b = look::button(art, x, y, w, h);
    const float k = std::min(1.f, h / 64), drawn = std::min(w, 232 * k);
    // The caption has to stay the last sprite: setCaption rewrites sprites.back() without looking
    // at what it is.
    b.sprites.push_back(look::label(caption, (w - drawn) / 2 + 12 * k, 12 * k + 10 * (1 - k), drawn - 24 * k, 35 * k,
                                    look::latin(size, look::textOn(face))));
    return b;
}

}  // namespace

void VoiceScreens::placeOverview() {
    Document& d = app_.doc;
    const int f = frames::voiceOverview;
    placeBackdrop(f, "btn_kembaliortu");
    d.place(ElementKind::Button, "btn_bahasa", f, f, look::button("voice_btn_language", 720, look::grownUpHeaderY, 64, 64));
    d.place(ElementKind::Text, "txt_judulortu", f, f,
            look::text(tr("voice.title"), 96, 12, 608, 44, look::latin(34, ink)));
    d.place(ElementKind::Text, "txt_jumlahortu", f, f, look::text("", 100, 51, 600, 26, look::latin(look::type::note, ink)));
    // A grid of three columns, a finger's target (kMinTouchSide) row to row
    // and from the buttons over it.
    constexpr float top = look::grownUpHeaderY + 32 + kMinTouchSide - 32, pitch = kMinTouchSide;
    // Cells fill row by row: index 4 is the second column of the second row, at x = 36 + 248 =
    // 284. Pills 232 wide leave 16 between columns.
    auto cell = [&](size_t i) { return Point{36 + float(i % 3) * 248, top + float(i / 3) * pitch}; };
    const auto& groups = cueGroups();
    for (size_t i = 0; i < groups.size(); ++i)
        d.place(ElementKind::Button, rowName("btn_grup", i), f, f,
                pillButton("voice_pill_ocean", groups[i].title, cell(i).x, cell(i).y, 232, 24, look::colour::ocean));
    // The progress page's button takes the grid's place after the groups.
    const size_t next = groups.size();
    d.place(ElementKind::Button, "btn_kemajuan", f, f,
            pillButton("voice_pill_grass", tr("progress.title"), cell(next).x, cell(next).y, 232, 24, look::colour::grass));
    // The packs' row under the grid, its pills a little lower so the message
    // under them has two lines, and the button that installs the app to the
    // device's home screen (where a browser allows it) at its end, its target
    // clear of the pills beside it.
    const float centre = cell((next + 3) / 3 * 3).y + 32, ph = 56, py = centre - ph / 2;
    // `centre` is the middle of the first row under the grid, the progress button counted in.
    // (next + 3) / 3 rounds next + 1 cells up to whole rows: 7 or 8 groups give 3 rows, 9 groups
    // give 4.
    d.place(ElementKind::Button, "btn_eksporsuara", f, f,
            pillButton("voice_pill_berry", tr("voice.export"), 32, py, 204, 20, look::colour::berry, ph));
    d.place(ElementKind::Button, "btn_imporsuara", f, f,
            pillButton("voice_pill_berry", tr("voice.import"), 248, py, 204, 20, look::colour::berry, ph));
    d.place(ElementKind::Button, "btn_semuabawaan", f, f,
            pillButton("voice_pill_orange", tr("voice.all_built_in"), 464, py, 204, look::type::leastNote, look::colour::orange, ph));
    d.place(ElementKind::Button, "btn_pasang", f, f, look::button("voice_btn_install", 712, centre - 32, 64, 64));
    // The message box ends at the screen's foot whatever the number of rows: centre + 24 plus 456
    // - centre is 480.
    d.place(ElementKind::Text, "txt_pesanortu", f, f,
            look::text("", 24, centre + 24, 676, 456 - centre, look::latin(look::type::note, ink)));
}

// Besides being the frame's entry, this is called directly after a pack was used, after all
// recordings were removed and after a late refusal, to read the counts again.
void VoiceScreens::overviewEntry() {
    root_.halt();
    root_.wire("btn_kembaliortu", EventKind::Press, "kembaliortu");
    root_.wire("btn_bahasa", EventKind::Press, "bukabahasa");
    const auto& groups = cueGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        root_.wire(rowName("btn_grup", i), EventKind::Press, rowName("kegrup", i));
        setCaption(rowName("btn_grup", i), groupCaption(groups[i], library_.recordedCount(groups[i])));
    }
    root_.wire("btn_kemajuan", EventKind::Press, "kemajuan");
    root_.wire("btn_pasang", EventKind::Press, "pasangaplikasi");
    root_.wire("btn_eksporsuara", EventKind::Press, "eksporsuara");
    root_.wire("btn_imporsuara", EventKind::Press, "imporsuara");
    root_.wire("btn_semuabawaan", EventKind::Press, "semuabawaan");
    root_.setText("txt_jumlahortu", trf("voice.recorded_of", {std::to_string(library_.recordedCount()),
                                                                  std::to_string(VoiceLibrary::allCues().size())}));
    // A first press on "all back to the built-in voice" does not outlast the visit; the next press
    // has to ask again.
    confirmAll_ = false;
    // A waiting message takes the place of the standing note, and is cleared afterwards so that
    // the next entry shows the note again.
    say(message_.empty() ? trf("voice.overview_note",
                               {kPackFileName, share_ && !share_->place().empty() ? share_->place() : tr("voice.home_folder")})
                         : message_);
    message_.clear();
}

// ---------------------------------------------------------------------- list

void VoiceScreens::placeList() {
    Document& d = app_.doc;
    const int f = frames::voiceList;
    placeBackdrop(f, "btn_kembalidaftar");
    d.place(ElementKind::Button, "btn_sebelumdaftar", f, f, look::button("voice_btn_prev", 16 + kMinTouchSide, look::grownUpHeaderY, 64, 64));
    d.place(ElementKind::Button, "btn_berikutdaftar", f, f, look::button("voice_btn_next", 720, look::grownUpHeaderY, 64, 64));
    d.place(ElementKind::Text, "txt_judulbagian", f, f, look::text("", 176, 12, 528, 40, look::latin(28, ink)));
    d.place(ElementKind::Text, "txt_kemajuan", f, f, look::text("", 176, 52, 528, 28, look::latin(18, ink)));
    // These are kRows fixed slots, used for whichever section is open; showSection fills them and
    // hides the ones a shorter section does not need.
    for (size_t i = 0; i < kRows; ++i) {
        // Rows a finger's target apart, their buttons as far from the header's.
        const float y = look::grownUpHeaderY + kMinTouchSide - 4 + float(i) * kMinTouchSide;
        d.place(ElementKind::Picture, rowName("bg_baris", i), f, f, look::picture("voice_row", 16, y, 768, 72));
        d.place(ElementKind::Text, rowName("txt_arab", i), f, f, look::text("", 28, y + 10, 200, 48, look::arabic(30)));
        d.place(ElementKind::Text, rowName("txt_bacaan", i), f, f,
                look::text("", 236, y + 6, 188, 60, look::latin(20, ink, Align::Left)));
        // The two icons share one spot. showSection shows the first for a recording, the second
        // for the built-in voice, and neither for a file that cannot be read.
        d.place(ElementKind::Picture, rowName("bg_rekaman", i), f, f, look::picture("voice_icon_recorded", 458, y + 4, 36, 36));
        d.place(ElementKind::Picture, rowName("bg_bawaan", i), f, f, look::picture("voice_icon_builtin", 458, y + 4, 36, 36));
        d.place(ElementKind::Text, rowName("txt_status", i), f, f, look::text("", 420, y + 40, 112, 24, look::latin(look::type::leastNote, ink)));
        d.place(ElementKind::Button, rowName("btn_putar", i), f, f, look::button("voice_btn_play", 536, y + 4, 64, 64));
        d.place(ElementKind::Button, rowName("btn_rekam", i), f, f, look::button("voice_btn_record", 536 + kMinTouchSide, y + 4, 64, 64));
        d.place(ElementKind::Button, rowName("btn_bawaan", i), f, f, look::button("voice_btn_reset", 536 + 2 * kMinTouchSide, y + 4, 64, 64));
    }
    d.place(ElementKind::Text, "txt_pesandaftar", f, f, look::text("", 24, 434, 752, 40, look::latin(look::type::note, ink)));
}

void VoiceScreens::listEntry() {
    root_.halt();
    root_.wire("btn_kembalidaftar", EventKind::Press, "kembalidaftar");
    root_.wire("btn_sebelumdaftar", EventKind::Press, "sebelumdaftar");
    root_.wire("btn_berikutdaftar", EventKind::Press, "berikutdaftar");
    // The slots and the recorder's buttons are wired here even while hidden, so showSection and
    // the recorder only change what is visible. The handlers check the row or the recorder's state
    // where it matters.
    for (size_t i = 0; i < kRows; ++i) {
        root_.wire(rowName("btn_putar", i), EventKind::Press, rowName("putar", i));
        root_.wire(rowName("btn_rekam", i), EventKind::Press, rowName("rekam", i));
        root_.wire(rowName("btn_bawaan", i), EventKind::Press, rowName("bawaan", i));
    }
    root_.wire("btn_berhenti", EventKind::Press, "berhentirekam");
    root_.wire("btn_dengar", EventKind::Press, "dengarrekam");
    root_.wire("btn_simpan", EventKind::Press, "simpanrekam");
    root_.wire("btn_buang", EventKind::Press, "buangrekam");
    root_.wire("btn_ulangi", EventKind::Press, "ulangirekam");
    root_.wire("btn_batal", EventKind::Press, "buangrekam");
    // The recorder's elements live in this same frame, so each entry has to hide them before the
    // list can be used.
    closeRecorder();
    say(tr("voice.list_note"));
    showSection();
}

// Fills the slots from `section_` and the library's present state, without touching the recorder.
// Whatever changes a recording calls it afterwards to bring icons, status and counts up to date.
void VoiceScreens::showSection() {
    const auto& sections = cueSections();
    if (sections.empty()) return;
    section_ = std::min(section_, sections.size() - 1);
    const CueSection& s = sections[section_];
    const CueGroup& g = cueGroups()[s.group];
    std::string title = g.title + " · " + s.title;
    if (s.parts > 1) title += " (" + std::to_string(s.part) + "/" + std::to_string(s.parts) + ")";
    root_.setText("txt_judulbagian", title);
    root_.setText("txt_kemajuan", trf("voice.group_progress", {g.title, std::to_string(library_.recordedCount(g)),
                                                                std::to_string(g.cues.size())}));
    // Each slot is set fully, visible or not, because it may still show a row of the section
    // before.
    for (size_t i = 0; i < kRows; ++i) {
        const bool used = i < s.rows.size();
        for (const char* p : {"bg_baris", "txt_arab", "txt_bacaan", "txt_status", "btn_putar", "btn_rekam"})
            if (Element* e = root_.el(rowName(p, i))) e->setVisible(used);
        // A used row is in one of three states: `mine` (a recording in use), `unknown` (a file
        // that cannot be read) or the built-in voice. The reset button is offered in the first
        // two, since both have a file to take away.
        const bool mine = used && library_.recorded(s.rows[i].cue);
        // A file there that cannot be read is neither voice: "?", and it can be taken away.
        const bool unknown = used && !mine && library_.unreadable(s.rows[i].cue);
        if (Element* e = root_.el(rowName("bg_rekaman", i))) e->setVisible(mine);
        if (Element* e = root_.el(rowName("btn_bawaan", i))) e->setVisible(mine || unknown);
        if (Element* e = root_.el(rowName("bg_bawaan", i))) e->setVisible(used && !mine && !unknown);
        if (!used) continue;
        const CueRow& r = s.rows[i];
        if (Element* e = root_.el(rowName("txt_arab", i))) {
            // The font is set every time, as the slot may have held the other kind of text;
            // Quranic text also goes through forQuranFace to suit its font.
            e->style.font = r.quranic ? Font::Quran : Font::Arabic;
            e->setText(r.quranic ? look::forQuranFace(r.arabic) : std::string(r.arabic));
        }
        root_.setText(rowName("txt_bacaan", i), std::string(r.caption));
        root_.setText(rowName("txt_status", i), mine ? tr("voice.yours") : unknown ? std::string("?") : tr("voice.built_in"));
    }
}

// `section_` indexes one flat list running through all the groups, so a group opens at its first
// section and stepping on can lead into the next group.
void VoiceScreens::openGroup(size_t group) {
    section_ = cueGroups()[group].firstSection;
    root_.stopAt(ScreenRef::label(kScene, "daftar"));
}

void VoiceScreens::step(int delta) {
    // Wraps at both ends. With 5 sections, going back from 0 gives (-1 % 5 + 5) % 5 = 4; the added
    // n is needed because % keeps the sign of a negative number. The casts to long keep the
    // subtraction from wrapping as unsigned.
    const long n = long(cueSections().size());
    section_ = size_t(((long(section_) + delta) % n + n) % n);
    showSection();
}

// Picks the message line by the frame shown at the moment of the call. A message that must survive
// a new overviewEntry goes into `message_` instead, or the standing note would overwrite it.
void VoiceScreens::say(const std::string& message) {
    root_.setText(root_.frame() == frames::voiceOverview ? "txt_pesanortu" : "txt_pesandaftar", message);
}

// Changes the text of the last sprite only, which pillButton makes the caption. A missing element
// or one without sprites is passed over.
void VoiceScreens::setCaption(const std::string& button, const std::string& caption) {
    if (Element* e = root_.el(button))
        if (!e->sprites.empty()) e->sprites.back().text = caption;
}

void VoiceScreens::play(size_t row) {
    const CueSection& s = cueSections()[section_];
    // Handlers exist for all kRows slots, but a section may have fewer rows, hence the check
    // before the row is used.
    if (row >= s.rows.size()) return;
    app_.audio.stopAllSounds();
    app_.audio.playOnce(std::string(s.rows[row].cue));
}

void VoiceScreens::backToBuiltIn(size_t row) {
    const CueSection& s = cueSections()[section_];
    if (row >= s.rows.size()) return;
    std::string cue(s.rows[row].cue);
    app_.audio.stopAllSounds();
    // When the removal is refused the message says so, and showSection still runs, so the row
    // shows what the library holds and not what was asked for.
    say(library_.forget(cue) ? trf("voice.back_to_built_in", {s.rows[row].caption})
                             : tr("voice.not_removed"));
    showSection();
}

// The storage took a recording (or its removal) and refused it later: the
// library already plays what the storage holds; the screen says so too, with
// the same words as a refusal at once, and the next overview when the area is
// not shown.
void VoiceScreens::refusedLater(const std::string& cue, const LateRefusal& r) {
    // By now the library has gone back to what the storage holds, so recorded(cue) tells which
    // voice plays after the refusal, not which one was asked for.
    app_.log((r.removal ? "cannot remove " + r.name + " from " : "cannot keep " + r.name + " in ") +
             app_.platform.storage->describe() + " (" + r.reason + "); " + cue + " now plays " +
             (library_.recorded(cue) ? "the recording kept before" : "the built-in voice"));
    const std::string message(tr(r.removal ? "voice.not_removed" : "voice.not_kept"));
    // On the list only the rows and the message change; running listEntry here would close a
    // recorder in use. On the overview the message passes through `message_`, and in any other
    // frame it waits there.
    if (root_.frame() == frames::voiceList) {
        showSection();
        say(message);
    } else {
        message_ = message;
        if (root_.frame() == frames::voiceOverview) overviewEntry();  // the counts, and the message
    }
}

// ------------------------------------------------------------------ recorder

void VoiceScreens::placeRecorder() {
    Document& d = app_.doc;
    const int f = frames::voiceList;
    // The list under the recorder takes no touch.
    d.place(ElementKind::Picture, "bg_redup", f, f, look::veil(look::colour::veil, 0, 0, 800, 480), 1);
    d.place(ElementKind::Picture, "bg_panelrekam", f, f, look::picture("voice_panel", 100, 28, 600, 424), 1);
    d.place(ElementKind::Text, "txt_rekamarab", f, f, look::text("", 130, 44, 540, 76, look::arabic(46)), 1);
    d.place(ElementKind::Text, "txt_rekambacaan", f, f, look::text("", 130, 130, 540, 34, look::latin(24, ink)), 1);
    // Each segment is a pair: an unlit picture that stays while recording, and a lit one at the
    // same place that recordingTick shows or hides. Names count from 1, so the first warm one,
    // index 11, is "bg_meter12".
    for (int i = 0; i < kMeterSegments; ++i) {
        const float x = 164 + float(i) * 30;
        d.place(ElementKind::Picture, "bg_meterlatar" + std::to_string(i + 1), f, f,
                look::picture("voice_meter_off", x, 174, 24, 44), 1);
        d.place(ElementKind::Picture, "bg_meter" + std::to_string(i + 1), f, f,
                look::picture(i < 11 ? "voice_meter_on" : i < 14 ? "voice_meter_warm" : "voice_meter_hot", x, 174, 24, 44), 1);
    }
    d.place(ElementKind::Text, "txt_rekamwaktu", f, f, look::text("", 130, 224, 540, 30, look::latin(20, ink)), 1);
    d.place(ElementKind::Text, "txt_rekampesan", f, f, look::text("", 130, 258, 540, 80, look::latin(20, ink)), 1);
    auto pill = [&](const char* name, const char* art, std::string_view key, float x, float w, uint32_t face) {
        d.place(ElementKind::Button, name, f, f, pillButton(art, tr(key), x, 352, w, 24, face), 1);
    };
    // Three sets of buttons share one row, each centred on x = 400: stop alone while recording,
    // then listen, keep and discard (124 to 676) for a good take, or again and cancel (196 to 604)
    // for a refused one.
    pill("btn_berhenti", "voice_pill_coral", "voice.stop", 290, 220, look::colour::coral);
    pill("btn_dengar", "voice_pill_ocean", "voice.listen", 124, 170, look::colour::ocean);
    pill("btn_simpan", "voice_pill_grass", "voice.keep", 315, 170, look::colour::grass);
    pill("btn_buang", "voice_pill_coral", "voice.discard", 506, 170, look::colour::coral);
    pill("btn_ulangi", "voice_pill_ocean", "voice.again", 196, 196, look::colour::ocean);
    pill("btn_batal", "voice_pill_coral", "voice.cancel", 408, 196, look::colour::coral);
}

// Brings the recorder back to Closed from whatever state it is in, and is also run when nothing
// was open. `cue_` and `take_` are left as they are; keepTake still reads `cue_` after this call.
void VoiceScreens::closeRecorder() {
    // Leaving in the middle of a recording must not keep the microphone running; after
    // finishRecording it is normally stopped already.
    if (mic_ && mic_->capturing()) mic_->stop();
    root_.unwireTick("rekamdetak");
    recorder_ = Recorder::Closed;
    for (const char* n : {"bg_redup", "bg_panelrekam", "txt_rekamarab", "txt_rekambacaan", "txt_rekamwaktu",
                          "txt_rekampesan", "btn_berhenti", "btn_dengar", "btn_simpan", "btn_buang", "btn_ulangi",
                          "btn_batal"})
        root_.hide(n);
    for (int i = 1; i <= kMeterSegments; ++i) {
        root_.hide("bg_meter" + std::to_string(i));
        root_.hide("bg_meterlatar" + std::to_string(i));
    }
    // The preview clip belongs to one take, so it is taken out of the audio together with the
    // panel.
    app_.audio.out().removeClip(kPreview);
}

void VoiceScreens::startRecording(size_t row) {
    const CueSection& s = cueSections()[section_];
    if (row >= s.rows.size()) return;
    app_.audio.stopAllSounds();  // nothing from the speaker in the recording
    std::string why = "no microphone";
    // `why` keeps its first text when there is no microphone at all, because start is then not
    // called. A failure returns before the panel is shown or the recorder's state is changed,
    // leaving the list usable with the reason under it.
    if (!mic_ || !mic_->start(why)) {
        say(trf("voice.no_microphone", {why}));
        return;
    }
    const CueRow& r = s.rows[row];
    cue_ = std::string(r.cue);
    // The samples, rate and verdict of the last take are reset before the tick is wired, or a
    // second recording would begin with the first one's sound.
    captured_.clear();
    captureRate_ = mic_->rate();
    take_ = {};
    recorder_ = Recorder::Recording;
    // Only the stop button is shown; closeRecorder hid the others, and they come back when
    // finishRecording knows the verdict.
    for (const char* n : {"bg_redup", "bg_panelrekam", "txt_rekamarab", "txt_rekambacaan", "txt_rekamwaktu",
                          "txt_rekampesan", "btn_berhenti"})
        root_.show(n);
    for (int i = 1; i <= kMeterSegments; ++i) root_.show("bg_meterlatar" + std::to_string(i));
    if (Element* e = root_.el("txt_rekamarab")) {
        e->style.font = r.quranic ? Font::Quran : Font::Arabic;
        e->setText(r.quranic ? look::forQuranFace(r.arabic) : std::string(r.arabic));
    }
    root_.setText("txt_rekambacaan", std::string(r.caption));
    root_.setText("txt_rekamwaktu", seconds(0));
    root_.setText("txt_rekampesan", tr("voice.speak_now"));
    root_.wireTick("rekamdetak");
}

void VoiceScreens::recordingTick() {
    if (recorder_ != Recorder::Recording || !mic_) return;
    // The new samples are added to the whole take. The meter is read from this chunk alone and so
    // follows the voice now, while the clock counts everything captured.
    std::vector<float> chunk = mic_->take();
    captured_.insert(captured_.end(), chunk.begin(), chunk.end());
    const int lit = int(std::lround(meterReading(chunk) * kMeterSegments));
    for (int i = 1; i <= kMeterSegments; ++i)
        if (Element* e = root_.el("bg_meter" + std::to_string(i))) e->setVisible(i <= lit);
    // 24000 samples at a rate of 48000 show as 0.5 s. A rate of 0 counts as no time instead of
    // dividing by it.
    const double secs = captureRate_ > 0 ? double(captured_.size()) / captureRate_ : 0;
    root_.setText("txt_rekamwaktu", trf("voice.time_of", {seconds(secs), seconds(kMaxCaptureSeconds)}));
    // The limit is looked at once a tick, so a take can run over it by what one tick brings.
    if (secs >= kMaxCaptureSeconds) finishRecording();
}

void VoiceScreens::finishRecording() {
    // Both the stop button and the time limit end here; the state check makes a second call do
    // nothing, so a finished take is not processed again from an empty buffer.
    if (recorder_ != Recorder::Recording) return;
    // What came in since the last tick is fetched before the microphone stops, so the end of the
    // last word is not lost.
    std::vector<float> rest = mic_ ? mic_->take() : std::vector<float>{};
    captured_.insert(captured_.end(), rest.begin(), rest.end());
    if (mic_) mic_->stop();
    root_.unwireTick("rekamdetak");
    for (int i = 1; i <= kMeterSegments; ++i) root_.hide("bg_meter" + std::to_string(i));
    // From here on only the processed take matters; the raw samples are dropped at once.
    take_ = processRecording(captured_, captureRate_);
    captured_.clear();
    root_.hide("btn_berhenti");
    root_.setText("txt_rekampesan", verdictMessage(take_.verdict));
    // Only a take judged Ok gets a preview clip and the keep button. Any other verdict leaves its
    // reason on the panel with the choice to record again or cancel.
    if (take_.verdict == Verdict::Ok) {
        recorder_ = Recorder::Review;
        root_.setText("txt_rekamwaktu", seconds(take_.seconds));
        app_.audio.out().addClip(kPreview, take_.clip);
        for (const char* n : {"btn_dengar", "btn_simpan", "btn_buang"}) root_.show(n);
    } else {
        recorder_ = Recorder::Refused;
        for (const char* n : {"btn_ulangi", "btn_batal"}) root_.show(n);
    }
}

void VoiceScreens::keepTake() {
    // Only a take under review may be stored; a press in any other state is ignored.
    if (recorder_ != Recorder::Review) return;
    app_.audio.stopAllSounds();
    const bool kept = library_.keep(cue_, take_.clip);
    closeRecorder();
    // The message names the cue by its caption, or by the cue name itself if no row has it.
    const CueRow* r = findRow(cue_);
    say(kept ? trf("voice.kept", {r ? std::string(r->caption) : cue_}) : tr("voice.not_kept"));
    showSection();
}

// ---------------------------------------------------------- share and reset

void VoiceScreens::exportPack() {
    // An empty voice is turned away before the share folder is asked for, so no pack without
    // recordings is ever written from here.
    if (library_.recordedCount() == 0) {
        say(tr("voice.nothing_to_export"));
        return;
    }
    std::string where;
    if (!share_) {
        say(tr("voice.no_packs_here"));
        return;
    }
    if (!share_->save(std::string(kPackFileName), library_.exportPack(), where)) {
        // `where` is filled by save and may be empty on failure, so the place is named only if it
        // is known.
        say(where.empty() ? tr("voice.pack_not_saved") : trf("voice.pack_not_saved_in", {where}));
        return;
    }
    say(trf("voice.pack_saved", {std::to_string(library_.recordedCount()), where}));
}

void VoiceScreens::importPack() {
    if (!share_) {
        say(tr("voice.no_packs_here"));
        return;
    }
    std::string bytes, where;
    // The size limit passed on is the one readPack applies, so a file over it can be turned away
    // before it is read as a pack.
    ShareFolder::Load got = share_->load(std::string(kPackFileName), kMaxPackBytes, bytes, where);
    // Asked is not a failure: the grown-up still has to pick the file, so this call ends with a
    // prompt and imports nothing.
    if (got == ShareFolder::Load::Asked) {
        say(trf("voice.pick_pack", {kPackFileName}));
        return;
    }
    if (got == ShareFolder::Load::Missing) {
        say(trf("voice.no_pack_in", {where, kPackFileName}));
        return;
    }
    if (got != ShareFolder::Load::Ok) {
        say(tr(got == ShareFolder::Load::TooLarge ? "voice.pack_too_large" : "voice.pack_unreadable"));
        return;
    }
    app_.audio.stopAllSounds();
    PackReading r = library_.importPack(bytes);
    // The clips a sound check refused, by name and reason: the first few, and how many more.
    std::string refused;
    // With 6 refused clips the first 4 are named with their reasons and the other 2 only counted,
    // which keeps the message short enough for its box.
    for (size_t i = 0; i < r.refused.size() && i < 4; ++i)
        refused += (i ? ", " : "") + r.refused[i].first + " (" + r.refused[i].second + ")";
    if (r.refused.size() > 4) refused += trf("voice.and_more", {std::to_string(r.refused.size() - 4)});
    // A refused pack changed nothing, so the counts stand and the message is said directly.
    if (!r.ok) {
        say(trf("voice.pack_refused", {refused.empty() ? r.problem : r.problem + ": " + refused}));
        return;
    }
    // A pack can be used and still have clips refused; both parts go into one message. It goes
    // through `message_` because overviewEntry writes the message line anew.
    message_ = trf("voice.pack_used", {std::to_string(r.entries.size()), where}) +
               (refused.empty() ? "" : trf("voice.pack_some_refused", {refused}));
    overviewEntry();  // the counts
}

void VoiceScreens::allBackToBuiltIn() {
    // The first press only asks; nothing is removed until a second press finds `confirmAll_` still
    // set.
    if (!confirmAll_) {
        confirmAll_ = true;
        setCaption("btn_semuabawaan", tr("voice.sure"));
        say(tr("voice.sure_note"));
        // A timer left from an earlier first press would end this confirmation early: pressed at 0
        // s, left, and pressed again at 4 s, it would be over at 5 s instead of 9 s.
        app_.rt.scheduler().cancel(confirmTimer_);
        confirmTimer_ = app_.rt.scheduler().after(kConfirmMs, [this] {
            // Nothing is left to undo if the second press came or the overview was entered again,
            // and in another frame say would write to the list's line.
            if (!confirmAll_ || root_.frame() != frames::voiceOverview) return;
            confirmAll_ = false;
            setCaption("btn_semuabawaan", tr("voice.all_built_in"));
            say("");
        });
        return;
    }
    app_.audio.stopAllSounds();
    // The number reported is what forgetAll says went, files that could not be read included, so
    // it can be higher than the count of recordings shown before.
    const int n = library_.forgetAll();
    message_ = trf("voice.all_removed", {std::to_string(n)});
    overviewEntry();
}

// ------------------------------------------------------------------ handlers

void VoiceScreens::defineHandlers() {
    RootTimeline& r = root_;
    // The about screen's title plaque: held for three seconds it opens the area;
    // let go sooner, nothing happens.
    r.define("tahanpapan", [this] {
        Scheduler& s = app_.rt.scheduler();
        // A new hold starts its own count; the timer of an earlier one must not open the area in
        // the middle of it.
        s.cancel(holdTimer_);
        holdTimer_ = s.after(kHoldMs, [this] {
            Element* held = app_.rt.pressedElement();
            // The plaque must still be the pressed element when the time is up, which also covers
            // a hold that ended without "lepaspapan" cancelling the timer.
            if (!held || held->name() != kPlaque) return;
            app_.audio.stopAllSounds();
            root_.stopAt(ScreenRef::label(kScene, "ringkasan"));
        });
    });
    r.define("lepaspapan", [this] { app_.rt.scheduler().cancel(holdTimer_); });

    r.define("kembaliortu", [this] {
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("menu awal", "awal"));
    });
    // Each group's handler keeps its index by value; capturing `i` by reference would leave it
    // dangling once the loop ends.
    for (size_t i = 0; i < cueGroups().size(); ++i) r.define(rowName("kegrup", i), [this, i] { openGroup(i); });
    r.define("kemajuan", [this] {
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label("kemajuan", "kemajuan"));
    });
    r.define("eksporsuara", [this] { exportPack(); });
    r.define("pasangaplikasi", [this] { say(offerInstall(app_)); });
    r.define("imporsuara", [this] { importPack(); });
    r.define("semuabawaan", [this] { allBackToBuiltIn(); });

    r.define("kembalidaftar", [this] {
        closeRecorder();  // leaving while recording stops the microphone and drops the take
        app_.audio.stopAllSounds();
        root_.stopAt(ScreenRef::label(kScene, "ringkasan"));
    });
    r.define("sebelumdaftar", [this] { step(-1); });
    r.define("berikutdaftar", [this] { step(1); });
    for (size_t i = 0; i < kRows; ++i) {
        r.define(rowName("putar", i), [this, i] { play(i); });
        r.define(rowName("rekam", i), [this, i] { startRecording(i); });
        r.define(rowName("bawaan", i), [this, i] { backToBuiltIn(i); });
    }
    r.define("rekamdetak", [this] { recordingTick(); });
    r.define("berhentirekam", [this] { finishRecording(); });
    // Plays the processed clip that finishRecording added under kPreview, so what is heard is what
    // would be kept. The cue itself goes on playing its old voice until then.
    r.define("dengarrekam", [this] {
        app_.audio.stopAllSounds();
        app_.audio.out().play(kPreview);
    });
    r.define("simpanrekam", [this] { keepTake(); });
    // The discard button under a good take and the cancel button under a refused one both lead
    // here; neither has stored anything yet.
    r.define("buangrekam", [this] {
        app_.audio.stopAllSounds();
        closeRecorder();
        say(tr("voice.discarded"));
    });
    // startRecording takes a row number, but only the cue is remembered, so its row is looked up
    // in the open section first.
    r.define("ulangirekam", [this] {
        const CueSection& s = cueSections()[section_];
        for (size_t i = 0; i < s.rows.size(); ++i)
            if (s.rows[i].cue == cue_) {
                // The panel is closed first, which hides the again and cancel buttons and clears
                // the state. If the microphone then will not start, the list is left showing the
                // reason.
                closeRecorder();
                startRecording(i);
                return;
            }
    });
}

// The app owns both objects, which keeps `this` and the reference to the panel valid inside the
// handlers. "bukabahasa" is defined here and not in defineHandlers because the language panel is a
// separate object; overviewEntry wires its button by that name.
void installVoice(App& app) {
    app.own(std::make_unique<VoiceScreens>(app));
    LanguagePanel& languages = app.own(std::make_unique<LanguagePanel>(app, frames::voiceOverview));
    app.root().define("bukabahasa", [&languages] { languages.open(); });
}

}  // namespace tv
