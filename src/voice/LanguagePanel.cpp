#include "voice/LanguagePanel.h"

#include <string>

#include "content/Texts.h"
#include "shell/Look.h"

namespace tv {

namespace {

constexpr float kPillW = 232, kPillH = 64, kPillX = 284, kFirstY = 140, kStep = 80;

std::string pillName(const LanguageDef& l) { return "btn_bahasa_" + std::string(l.code); }

// The card's parts, in the order they are shown.
std::vector<std::string> partNames() {
    std::vector<std::string> names = {"bg_redupbahasa", "bg_panelbahasa", "txt_judulbahasa", "btn_tutupbahasa"};
    for (const LanguageDef& l : languages()) names.push_back(pillName(l));
    return names;
}

ElementInit hidden(ElementInit e) {
    e.visible = false;
    return e;
}

}  // namespace

LanguagePanel::LanguagePanel(App& app, int frame) : app_(app) {
    Document& d = app.doc;
    const int f = frame;
    // Takes the touches meant for the overview; no hand over it and no pressed
    // look, which would uncover the stage's edges while a finger rests on it.
    ElementInit veil = look::veil(look::colour::veil, 0, 0, 800, 480);
    d.place(ElementKind::Button, "bg_redupbahasa", f, f, hidden(veil), 2);
    d.place(ElementKind::Picture, "bg_panelbahasa", f, f, hidden(look::picture("voice_panel", 140, 56, 520, 367)), 2);
    d.place(ElementKind::Text, "txt_judulbahasa", f, f,
            hidden(look::text(tr("voice.language"), 200, 74, 400, 52, look::latin(look::type::heading, look::colour::ink))), 2);
    const auto& list = languages();
    for (size_t i = 0; i < list.size(); ++i) {
        // Each language's button speaks its own language: a grown-up who reads
        // only one of them still finds it.
        ElementInit b = look::button("voice_pill_ocean", kPillX, kFirstY + float(i) * kStep, kPillW, kPillH);
        b.sprites.push_back(look::label(std::string(list[i].name), 12, 12, kPillW - 24, 35,
                                        look::latin(look::type::label, look::textOn(look::colour::ocean))));
        d.place(ElementKind::Button, pillName(list[i]), f, f, hidden(b), 2);
        const LanguageDef* l = &list[i];
        app.root().define("pilih" + pillName(*l).substr(4), [this, l] {
            app_.setLanguage(*l);
            app_.root().reshow();  // the screen's own texts afresh, the card closed
        });
    }
    ElementInit shut = look::button("voice_pill_coral", kPillX, 320, kPillW, kPillH);
    shut.sprites.push_back(look::label(tr("voice.close"), 12, 12, kPillW - 24, 35,
                                       look::latin(look::type::label, look::textOn(look::colour::coral))));
    d.place(ElementKind::Button, "btn_tutupbahasa", f, f, hidden(shut), 2);
    app.root().define("tutupbahasa", [this] { close(); });
}

void LanguagePanel::open() {
    RootTimeline& r = app_.root();
    for (const std::string& n : partNames()) r.show(n);
    for (const LanguageDef& l : languages()) {
        const bool chosen = &l == &texts::language();
        if (Element* e = r.el(pillName(l))) {
            const uint32_t face = chosen ? look::colour::grass : look::colour::ocean;
            e->art = chosen ? "voice_pill_grass" : "voice_pill_ocean";
            if (!e->sprites.empty()) e->sprites.front().style.color = look::textOn(face);
        }
        r.wire(pillName(l), EventKind::Press, "pilih" + pillName(l).substr(4));
    }
    r.wire("btn_tutupbahasa", EventKind::Press, "tutupbahasa");
}

void LanguagePanel::close() {
    for (const std::string& n : partNames()) app_.root().hide(n);
}

}  // namespace tv
