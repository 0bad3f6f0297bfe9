/*
 * Turns the program's arguments into one record of settings and writes the texts about them: help,
 * manual page, version line and usage error. A single static table drives the work; each row holds
 * an option's name, the modes it fits, its section and the function that applies it. The parser
 * goes through the arguments from left to right, lets the matching row change the record, and
 * checks the modes after the last argument. The first problem ends the parse with a reason in the
 * error field, which a caller must test before using the rest.
 */
#include "frontend/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>

#include "content/Texts.h"

#ifndef TOLVENIRA_VERSION
// Used only when the build defines no version. A definition from outside must be a string too,
// since the version line and the manual page treat it as text.
#define TOLVENIRA_VERSION "0"
#endif

namespace tv {

namespace {

// The modes an option belongs to.
enum ModeBits : unsigned { kWindow = 1, kHeadless = 2, kTour = 4, kEvery = kWindow | kHeadless | kTour };

// Places an option under a heading in the help and the manual page. It has no say in where the
// option is allowed: --storage sits under Every yet is refused with --tour, because the modes
// field alone decides that.
enum class Section { Window, Checking, Every, Benchmarks };

// One row of the table. The name carries its leading dashes, since the parser compares it with the
// argument's own text. An empty string from apply means the option was taken; other text becomes
// the error.
struct OptionDef {
    const char* name;
    const char* value;  // the value's name in the help; null for a switch
    unsigned modes;
    Section section;
    const char* help;
    // Applies the option; returns the reason when its value is unusable.
    std::function<std::string(CommandLine&, const std::string&)> apply;
};

// Reads the whole string as a decimal number that fits T. from_chars skips no spaces and takes no
// plus sign, and the test on end refuses leftovers, so "7" passes while "", " 7" and "7a" fail. An
// unsigned T refuses a minus sign as well. After "7a" the output already holds 7, so a caller must
// not use it on failure.
template <class T>
bool wholeNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Window is the default and so also stands for "no mode chosen yet"; once another mode is set, a
// further mode option is refused.
std::string setMode(CommandLine& cl, RunMode mode, const char* name) {
    if (cl.mode != RunMode::Window) return std::string("use one of --headless and --tour, not both (") + name + ")";
    cl.mode = mode;
    return {};
}

// "id|en": the tags the app has a table for.
std::string languageCodes() {
    std::string out;
    for (const LanguageDef& l : languages()) out += (out.empty() ? "" : "|") + std::string(l.code);
    return out;
}

// Bounds for --size, both ends allowed. The option's help and its error text repeat the two
// minimums in words and must change with them.
constexpr int kMinWidth = 320, kMinHeight = 192, kMaxSide = 16384;

// Builds the table on the first call and returns the same one afterwards, so the pointers the
// parser keeps into it stay valid. Within a section, rows print in this order. A new row is
// parsed, checked against the mode and listed in both texts with no other change.
const std::vector<OptionDef>& options() {
    static const std::vector<OptionDef> table = {
        {"--fullscreen", nullptr, kWindow, Section::Window, "start in full screen (F11 toggles it)",
         [](CommandLine& c, const std::string&) { c.fullscreen = true; return std::string(); }},
        {"--size", "WxH", kWindow, Section::Window, "the window's size in points, at least 320x192 (default 1000x600)",
         [](CommandLine& c, const std::string& v) {
             // Splits at the first x, so 1280x768 gives 1280 and 768. The numbers go into locals
             // first, so a refused value leaves the record's size untouched.
             size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) ||
                 w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
                 return std::string("--size needs WIDTHxHEIGHT, at least 320x192, e.g. 1280x768");
             c.width = w;
             c.height = h;
             return std::string();
         }},
        {"--vsync", nullptr, kWindow, Section::Window, "pace frames by the display instead of a timer",
         [](CommandLine& c, const std::string&) { c.vsync = true; return std::string(); }},
        {"--headless", nullptr, kHeadless, Section::Checking,
         "run the app without a window on driver commands, one a line (wait MS, press NAME, dump, shot FILE, ...); "
         "dump prints its state as JSON",
         [](CommandLine& c, const std::string&) { return setMode(c, RunMode::Headless, "--headless"); }},
        {"--script", "FILE", kHeadless, Section::Checking, "read the driver commands from FILE (default: standard input)",
         [](CommandLine& c, const std::string& v) { c.scriptPath = v; return std::string(); }},
        {"--seed", "N", kHeadless, Section::Checking, "seed of the headless random numbers (default 1)",
         [](CommandLine& c, const std::string& v) {
             if (!wholeNumber(v, c.seed)) return std::string("--seed needs a whole number, e.g. --seed 7");
             return std::string();
         }},
        {"--language", "id|en", kHeadless | kTour, Section::Checking,
         "the language of the device the app starts on (default id); a language chosen in the grown-ups' area and "
         "kept in the storage wins",
         [](CommandLine& c, const std::string& v) {
             // What the lookup finds counts only when its code equals the value exactly; a near
             // match is refused like an unknown tag.
             const LanguageDef* l = languageByCode(v);
             if (!l || l->code != v) return "--language needs one of " + languageCodes() + ", e.g. --language en";
             c.language = v;
             return std::string();
         }},
        {"--tour", "DIR", kTour, Section::Checking, "save a picture of every screen into DIR, without a display",
         [](CommandLine& c, const std::string& v) {
             c.tourDir = v;
             return setMode(c, RunMode::Tour, "--tour");
         }},
        {"--assets", "DIR", kEvery, Section::Every,
         "the folder of pictures and sounds (default: found beside the program)",
         [](CommandLine& c, const std::string& v) { c.assetDir = v; return std::string(); }},
        {"--storage", "DIR", kWindow | kHeadless, Section::Every,
         "the folder of the best scores, for the window (default: ~/.local/share/Tolvenira/Tolvenira) "
         "and --headless (default: a fresh temporary folder)",
         [](CommandLine& c, const std::string& v) { c.storageDir = v; return std::string(); }},
        {"--test-ads", nullptr, kEvery, Section::Every,
         "show the stand-in advertising SDK's test banner and interstitials where the app places them "
         "(without it the app shows no advertisement)",
         [](CommandLine& c, const std::string&) { c.testAds = true; return std::string(); }},
        {"--help", nullptr, kEvery, Section::Every, "print this help and exit",
         [](CommandLine& c, const std::string&) { c.mode = RunMode::Help; return std::string(); }},
        {"--version", nullptr, kEvery, Section::Every, "print the version and exit",
         [](CommandLine& c, const std::string&) { c.mode = RunMode::Version; return std::string(); }},
        {"--hidden", nullptr, kWindow, Section::Benchmarks, "open no visible window",
         [](CommandLine& c, const std::string&) { c.hidden = true; return std::string(); }},
        {"--startup-marks", nullptr, kWindow, Section::Benchmarks, "print \"mark NAME NS\" lines at start-up",
         [](CommandLine& c, const std::string&) { c.startupMarks = true; return std::string(); }},
        {"--quit-at-menu", nullptr, kWindow, Section::Benchmarks, "end once the main menu takes input",
         [](CommandLine& c, const std::string&) { c.quitAtMenu = true; return std::string(); }},
    };
    return table;
}

const char* modeName(RunMode m) { return m == RunMode::Headless ? "--headless" : m == RunMode::Tour ? "--tour" : "the window"; }

// Help and Version would get the window's bit here, but the parser returns before it asks about
// either.
unsigned modeBit(RunMode m) { return m == RunMode::Headless ? kHeadless : m == RunMode::Tour ? kTour : kWindow; }

// Names the modes in a fixed order: kHeadless | kTour is 6 and gives "--headless and --tour".
std::string belongsTo(unsigned modes) {
    std::string out;
    auto add = [&](const char* s) { out += out.empty() ? s : std::string(" and ") + s; };
    if (modes & kWindow) add("the window");
    if (modes & kHeadless) add("--headless");
    if (modes & kTour) add("--tour");
    return out;
}

// The texts the help and the manual page share.
constexpr std::string_view kSummary = "a talking bee helps young children begin to read the Quran";
constexpr std::string_view kDescription = "With no option the app opens in a window.";
constexpr std::string_view kUsages[] = {
    "[OPTION]...",
    "--headless [--script FILE] [--seed N] [OPTION]...",
    "--tour DIR [OPTION]...",
};
struct SectionTitle {
    Section section;
    std::string_view title;
};
// The order here is the order of the headings in both texts. An option whose section has no entry
// would still parse but be listed in neither.
constexpr SectionTitle kSections[] = {
    {.section = Section::Window, .title = "The window"},
    {.section = Section::Checking, .title = "Checking the app without a display"},
    {.section = Section::Every, .title = "Every mode"},
    {.section = Section::Benchmarks, .title = "For the benchmarks"},
};
struct EnvironmentVariable {
    std::string_view name, text;
};
constexpr EnvironmentVariable kEnvironment[] = {
    {.name = "TOLVENIRA_ASSETS", .text = "the folder of pictures and sounds when --assets is not given"},
};
constexpr std::string_view kNoDisplay =
    "Without a display, use --headless or --tour, or run the window on a virtual display";
constexpr std::string_view kNoDisplayCommand = "xvfb-run -a tolvenira";
// Both texts print entries 0 and 1 by index, so a third line would need code of its own in each.
constexpr std::string_view kExitStatus[] = {
    "0 when all went well, 1 when the app cannot start (no display, no or an",
    "incomplete bundle), 2 for a bad option or a bad driver command.",
};

// One option of the help: its name in a column of its own, the text wrapped beside it.
std::string wrapped(std::string left, const std::string& text) {
    // An entry of up to 18 characters shares its line with the text and leaves at least two spaces
    // before it: "  --language id|en" is exactly 18 long. From 19 on the entry gets a line to
    // itself and the text starts below, in the same column.
    constexpr size_t kColumn = 20, kWidth = 79;
    std::string out;
    if (left.size() >= kColumn - 1) {
        out = left + "\n";
        left.clear();
    }
    left.resize(kColumn, ' ');
    std::string line = left;
    std::istringstream words(text);
    bool first = true;
    for (std::string w; words >> w; first = false) {
        // The 1 counts the space before the word, so a line may reach 79 characters exactly. A
        // word at the start of a line is never moved, so one too long for the width runs over
        // instead of leaving an empty line.
        if (!first && line.size() + 1 + w.size() > kWidth) {
            out += line + "\n";
            line = std::string(kColumn, ' ');
            first = true;
        }
        line += (first ? "" : " ") + w;
    }
    return out + line + "\n";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<const OptionDef*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool inlineValue = false;
        // Only an argument that starts with two dashes is split, at its first equals sign:
        // --script=a=b gives --script and a=b. The flag is kept apart from the value, so --seed=
        // counts as given with an empty value and does not take the next argument.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionDef* def = nullptr;
        for (const OptionDef& o : options())
            if (name == o.name) def = &o;
        if (!def) {
            cl.error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument " + arg;
            return cl;
        }
        // The next argument becomes the value whatever it looks like, even with leading dashes,
        // and moving i past it keeps the loop from reading it as an option.
        if (def->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                cl.error = name + " needs a value: " + name + " " + def->value;
                return cl;
            }
            value = args[++i];
        } else if (!def->value && inlineValue) {
            cl.error = name + " takes no value";
            return cl;
        }
        if (std::string why = def->apply(cl, value); !why.empty()) {
            cl.error = why;
            return cl;
        }
        // Help and the version answer at once, whatever else the line holds.
        if (cl.mode == RunMode::Help || cl.mode == RunMode::Version) return cl;
        given.push_back(def);
    }
    // The mode is final only now: in "--seed 7 --headless" it is still Window when --seed is read.
    // The first option that does not fit is reported, so --seed 7 alone ends with "--seed is for
    // --headless, not for the window".
    for (const OptionDef* def : given) {
        if (def->modes & modeBit(cl.mode)) continue;
        cl.error = std::string(def->name) + " is for " + belongsTo(def->modes) + ", not for " + modeName(cl.mode);
        return cl;
    }
    return cl;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name. With no further arguments the list is empty,
    // which means the window with its defaults.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string helpText() {
    std::ostringstream h;
    for (size_t i = 0; i < std::size(kUsages); ++i) h << (i == 0 ? "Usage: " : "       ") << "tolvenira " << kUsages[i] << "\n";
    h << "Tolvenira: " << kSummary << ".\n" << kDescription << "\n";
    for (auto [section, title] : kSections) {
        h << "\n" << title << ":\n";
        // The whole table is read again for each section, so rows of one section need not stand
        // together.
        for (const OptionDef& o : options()) {
            if (o.section != section) continue;
            std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
            h << wrapped(left, o.help);
        }
    }
    h << "\nEnvironment:\n";
    for (auto [name, text] : kEnvironment) {
        std::string left = "  " + std::string(name);
        // Pads to 22 columns, or to one space past a longer name: "  TOLVENIRA_ASSETS" is 18 long
        // and gains four.
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        h << left << text << "\n";
    }
    h << "\n" << kNoDisplay << ":\n  " << kNoDisplayCommand << "\n";
    h << "\nExit status: " << kExitStatus[0] << "\n" << kExitStatus[1] << "\n";
    return h.str();
}

namespace {

// Text for the manual page: backslashes and hyphens escaped, and a line that
// would begin with a control character guarded.
std::string roff(std::string_view text) {
    std::string out;
    // One pass over the input, so the backslashes added here are not escaped again: --tour becomes
    // \-\-tour.
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // Only the first character is tested, so a caller must pass one output line at a time.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string manPage() {
    std::ostringstream m;
    m << ".TH TOLVENIRA 1 \"\" \"tolvenira " << roff(TOLVENIRA_VERSION) << "\" \"User Commands\"\n.nh\n"
      << ".SH NAME\ntolvenira \\- " << roff(kSummary) << "\n"
      << ".SH SYNOPSIS\n";
    // Without .br between them, roff would fill the usages into one running paragraph.
    for (size_t i = 0; i < std::size(kUsages); ++i) m << (i ? ".br\n" : "") << ".B tolvenira\n" << roff(kUsages[i]) << "\n";
    m << ".SH DESCRIPTION\n" << roff(kDescription) << "\n"
      << ".SH OPTIONS\n";
    for (auto [section, title] : kSections) {
        m << ".SS \"" << roff(title) << "\"\n";
        for (const OptionDef& o : options()) {
            if (o.section != section) continue;
            // .TP takes the line after it as the entry's tag, so the name and its value must stay
            // on one line, with the help text on the next. \fB and \fI switch to bold and italic,
            // \fR back to roman.
            m << ".TP\n\\fB" << roff(o.name) << "\\fR";
            if (o.value) m << " \\fI" << roff(o.value) << "\\fR";
            m << "\n" << roff(o.help) << "\n";
        }
    }
    m << ".SH ENVIRONMENT\n";
    for (auto [name, text] : kEnvironment) m << ".TP\n.B " << roff(name) << "\n" << roff(text) << "\n";
    m << ".SH NOTES\n" << roff(kNoDisplay) << ":\n.PP\n.RS\n.B " << roff(kNoDisplayCommand) << "\n.RE\n"
      << ".SH \"EXIT STATUS\"\n" << roff(kExitStatus[0]) << "\n" << roff(kExitStatus[1]) << "\n";
    return m.str();
}

std::string versionText() { return std::string("tolvenira ") + TOLVENIRA_VERSION + "\n"; }

// Expects a record whose error is not empty; the reason goes in unchanged behind the program's
// name.
std::string usageErrorText(const CommandLine& cl) {
    return "tolvenira: " + cl.error + "\nTry 'tolvenira --help' for the list of options.\n";
}

}  // namespace tv
