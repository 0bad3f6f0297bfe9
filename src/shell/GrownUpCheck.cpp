/*
 * Holds a link back until three digits, asked for in words, are pressed in order on a keypad. The
 * constructor defines the clip and its named handlers once and hooks itself into the app's
 * `linkCheck`; `ask` then draws the digits and puts up a fresh clip. Each press is compared with
 * the next wanted digit, and both a wrong digit and a finished sequence go through `close`, which
 * resets the state.
 */
#include "shell/GrownUpCheck.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "content/Texts.h"
#include "shell/Look.h"

namespace tv {

namespace {

constexpr const char* kClipType = "shell_grownup_check";

// The keypad: three rows of three keys, each row a finger's target
// (kMinTouchSide) below the one above, so that the keys' grown hit areas meet
// and never cross.
constexpr float kKeyW = 100, kKeyH = 72, kKeyGapX = 16, kKeyGapY = kMinTouchSide - kKeyH;
// Centres the pad on the 800-wide stage: keys and gaps take 3 * 100 + 2 * 16 = 332, so the first
// column starts at 234.
constexpr float kKeysLeft = (800 - (3 * kKeyW + 2 * kKeyGapX)) / 2, kKeysTop = 148;

void defineCheckClip(Document& doc) {
    using look::colour::ink;
    TimelineDef& t = look::stageCover(doc, kClipType);
    // Nothing under the check takes a touch.
    t.place(ElementKind::Picture, "bg_cekredup", 1, 1, look::veil(look::colour::veil, 0, 0, 800, 480));
    t.place(ElementKind::Picture, "bg_cekpanel", 1, 1, look::picture("voice_panel", 100, 28, 600, 424));
    t.place(ElementKind::Button, grownup::kClose, 1, 1, look::button("shell_btn_back", 116, 40, 72, 72));
    t.place(ElementKind::Text, "txt_cekjudul", 1, 1,
            look::text(tr("check.title"), 196, 44, 408, 56, look::latin(look::type::heading, ink)));
    t.place(ElementKind::Text, grownup::kAsk, 1, 1,
            look::text("", 130, 104, 540, 40, look::latin(look::type::label, ink)));
    for (int d = 1; d <= 9; ++d) {
        // Digits start at 1, hence d - 1: 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so x is 234
        // + 116 = 350. The row division must stay in integers.
        const float x = kKeysLeft + float((d - 1) % 3) * (kKeyW + kKeyGapX);
        const float y = kKeysTop + float((d - 1) / 3) * (kKeyH + kKeyGapY);
        ElementInit key = look::captioned("shell_check_key", std::to_string(d), x, y, kKeyW, kKeyH,
                                          look::latin(look::type::choice, ink));
        // `captioned` adds the caption last, so `back()` is the digit's sprite.
        key.sprites.back().h = kKeyH - 8;  // the digit on the tile's face, above its lip
        t.place(ElementKind::Button, grownup::keyName(d), 1, 1, key);
    }
    t.place(ElementKind::Text, "txt_cekruang", 1, 1,
            look::text(tr("check.area_hint"), 130, 393, 540, 36, look::latin(look::type::caption, ink)));
}

}  // namespace

std::string grownup::keyName(int digit) { return "btn_angka" + std::to_string(digit); }

std::string grownup::numberWord(int digit) { return tr("number." + std::to_string(digit)); }

std::string grownup::digitsAskedIn(const std::string& ask) {
    // Each number word where it stands as a word of its own, in the text's order.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    std::vector<std::pair<size_t, int>> found;
    for (int d = 1; d <= 9; ++d) {
        const std::string word = numberWord(d);
        for (size_t at = ask.find(word); at != std::string::npos; at = ask.find(word, at + 1)) {
            const size_t end = at + word.size();
            // Both neighbours must be non-letters, so a number word inside a longer word does not
            // count.
            if ((at == 0 || !letter(ask[at - 1])) && (end == ask.size() || !letter(ask[end]))) found.emplace_back(at, d);
        }
    }
    // The search went digit by digit, so sorting by position restores the text's order: "tujuh,
    // dua, lima" is found as 2 at 7, 5 at 12 and 7 at 0, and comes out as "725".
    std::sort(found.begin(), found.end());
    std::string digits;
    for (auto& [at, d] : found) digits += char('0' + d);
    return digits;
}

GrownUpCheck::GrownUpCheck(App& app) : app_(app), root_(app.root()) {
    defineCheckClip(app.doc);
    for (int d = 1; d <= 9; ++d) root_.define("cekangka" + std::to_string(d), [this, d] { press(d); });
    root_.define("tutupcek", [this] { close(); });
    app.linkCheck = [this](const std::string& url) { ask(url); };
}

void GrownUpCheck::ask(const std::string& url) {
    // A request made while the check is up replaces it, instead of stacking a second clip.
    close();
    url_ = url;
    entered_ = 0;
    // Three different digits, each drawn from those left.
    std::vector<int> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<std::string, kDigits> words;
    for (int i = 0; i < kDigits; ++i) {
        auto at = pool.begin() + app_.randomChoice(int(pool.size()));
        wanted_[size_t(i)] = *at;
        words[size_t(i)] = grownup::numberWord(*at);
        pool.erase(at);
    }
    // Names three words one by one, so it has to change along with `kDigits`.
    const std::string text = trf("check.ask", {words[0], words[1], words[2]});
    clip_ = root_.addRuntime(root_.createClip(kClipType, grownup::kClip));
    clip_->setSize(800, 480);
    if (Element* e = clip_->findDeep(grownup::kAsk)) e->setText(text);
    // Every showing creates a new clip, so its buttons are wired again to the handlers named in
    // the constructor.
    for (int d = 1; d <= 9; ++d) root_.wire(clip_->findDeep(grownup::keyName(d)), EventKind::Press, "cekangka" + std::to_string(d));
    root_.wire(clip_->findDeep(grownup::kClose), EventKind::Press, "tutupcek");
}

void GrownUpCheck::press(int digit) {
    if (!shown()) return;
    // `entered_` counts the correct presses so far and so indexes the next wanted digit; it stays
    // below `kDigits` because the last correct press closes the check.
    if (digit != wanted_[size_t(entered_)]) {
        close();  // a wrong number: back in the app, nothing opened
        return;
    }
    if (++entered_ < kDigits) return;
    // Copied first, since `close` clears `url_`. The address then goes straight to the platform:
    // `openUrl` would call `linkCheck` and show the check again.
    std::string url = url_;
    close();
    app_.platform.links->open(url);
}

void GrownUpCheck::close() {
    if (clip_) root_.removeRuntime(clip_);
    clip_ = nullptr;
    url_.clear();
    entered_ = 0;
}

}  // namespace tv
