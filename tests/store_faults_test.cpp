// Storage faults: whatever state the score files and their folder are in, the
// app stays usable, and no best already stored ever goes down. Each case runs
// the app in a child process, so a case can drop root's rights (a file that
// cannot be read must be unreadable to the app, and root reads everything),
// mount a tiny file system of its own or limit the size of files it writes.
#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "driver/HeadlessApp.h"
#include "games/QuizEngine.h"
#include "platform/portable/DirectoryStorage.h"
#include "progress/GameMenu.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"
#include "support/StoredScoreCases.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void put(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

int starsShown(HeadlessApp& h, int level) {
    int n = 0;
    for (char s : {'a', 'b', 'c', 'd'})
        if (Element* e = h.root().el("hbintang" + std::to_string(level) + s); e && e->visible) ++n;
    return n;
}

// What one run of the app saw, from the child that ran it.
struct Seen {
    std::string menuText;       // level 1's best on the game menu before playing
    int menuStars = -1;
    std::string resultBest;     // the stored best on level 1's result screen
    bool backAtMenu = false;    // the result's back button led to the game menu
    bool mainMenu = false;      // and from there to the main menu
    std::string log;
};

// Boots, shows the game menu, plays quiz level 1 to a score of `answers` x 10,
// leaves the result (which saves a better score), and goes back to the main menu.
Seen playLevel1(const std::string& dir, int answers, const std::function<void()>& duringRun) {
    Seen s;
    HeadlessOptions o;
    o.storageDir = dir;
    HeadlessApp h(o);
    Runtime& rt = h.rt();
    RootTimeline& root = h.root();
    h.app().start();
    rt.waitMs(6000);
    root.stopAt(ScreenRef::frame("menu bermain", 1));
    s.menuText = root.text("txt_load1a");
    s.menuStars = starsShown(h, 1);
    if (duringRun) duringRun();
    const QuizLevel& lv = quizLevel(1);
    if (Element* b = root.el("btn_bermain1")) rt.pressOn(b);
    for (int i = 0; i < 400 && root.frame() != lv.frames.firstQuestion; ++i) rt.runFrames(1);
    for (int a = 0; a < answers; ++a) {
        if (Element* b = root.el("btn_benar")) rt.clickOn(b);
        for (int i = 0; i < 100 && (root.playing() || i == 0); ++i) rt.runFrames(1);
    }
    for (int i = 0; i < 400 && root.frame() != lv.frames.result; ++i) rt.waitMs(500);
    s.resultBest = root.text(lv.resultBest);
    if (Element* b = root.el(lv.resultBack)) rt.releaseOn(b);
    for (int i = 0; i < 100 && root.frame() != gamemenu::kMenuFrame; ++i) rt.runFrames(1);
    s.backAtMenu = root.frame() == gamemenu::kMenuFrame;
    if (Element* b = root.el("btn_latihankembalimenu")) rt.pressOn(b);
    s.mainMenu = root.label() == "awal";
    for (auto& l : h.host.lines) s.log += l + "\n";
    return s;
}

std::string encode(const Seen& s) {
    std::ostringstream o;
    o << s.menuText.size() << ' ' << s.menuText << s.menuStars << ' ' << s.resultBest.size() << ' ' << s.resultBest
      << s.backAtMenu << s.mainMenu << s.log;
    return o.str();
}
Seen decode(const std::string& t) {
    Seen s;
    std::istringstream in(t);
    size_t n = 0;
    auto field = [&](std::string& out) {
        in >> n;
        in.get();
        out.resize(n);
        in.read(out.data(), std::streamsize(n));
    };
    field(s.menuText);
    in >> s.menuStars;
    field(s.resultBest);
    char a = 0, b = 0;
    in >> a >> b;
    s.backAtMenu = a == '1';
    s.mainMenu = b == '1';
    s.log = std::string(std::istreambuf_iterator<char>(in), {});
    return s;
}

// Runs `fn` in a child process and returns what it printed. As root the child
// can first take a mount namespace of its own and then give up root.
struct Child {
    bool ownMounts = false;
    bool unprivileged = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};
std::string inChild(const Child& c, const std::function<std::string()>& fn) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return "pipe failed";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        std::string out;
        bool ok = true;
        if (c.ownMounts) {
            ok = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
            if (!ok) out = "no-mount";
        }
        if (ok && c.unprivileged && ::geteuid() == 0)
            ok = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        if (ok && c.fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
            rlimit lim{c.fileSizeLimit, c.fileSizeLimit};
            ok = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
        }
        if (ok) out = fn();
        (void)!::write(pipeFd[1], out.data(), out.size());
        ::close(pipeFd[1]);
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return out;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "tolvenira-faults-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        for (auto& e : fs::recursive_directory_iterator(path, ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// Gives the tree to the unprivileged user the child becomes, as the app's own folder would be.
void giveAway(const fs::path& root) {
    if (::geteuid() != 0) return;
    (void)!::lchown(root.c_str(), kNobody, kNobody);
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root, ec)) (void)!::lchown(e.path().c_str(), kNobody, kNobody);
}

// A regular file's content even where its mode forbids reading (for a test
// that does not run as root), its mode left as it was.
std::string readAsOwner(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return "";
    fs::perms was = fs::status(p, ec).permissions();
    fs::permissions(p, fs::perms::owner_read, fs::perm_options::add, ec);
    std::string content = slurp(p);
    fs::permissions(p, was, ec);
    return content;
}

// Fills the file system holding `dir` to the last byte.
void fill(const fs::path& dir) {
    std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    if (!f) return;
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    for (int i = 0; i < 4096 && std::fputc('x', f) != EOF && std::fflush(f) == 0; ++i) {
    }
    std::fclose(f);
}

struct FaultCase {
    const char* name;
    // Prepares the storage folder (it exists and is empty; `store` is where the app keeps its files).
    std::function<void(const fs::path& store)> setup;
    Child child;
    int answers;                      // level 1 score = answers x 10
    const char* expectedMenuText;     // nullptr: not checked
    int expectedStars;                // -1: not checked
    const char* expectedFileAfter;    // nullptr: the file is left as it was; "<dir>": still a folder
    bool logsWriteFailure = false;
    std::function<void(const fs::path& store)> duringRun = nullptr;
};

const std::string kLevel1 = "levelsatu.txt";

TEST(StorageFaults, EveryCaseLeavesTheAppUsableAndNoBestLower) {
    std::vector<FaultCase> cases = {
        {"directory in its place", [](const fs::path& d) { fs::create_directory(d / kLevel1); }, {}, 10, "?", 0,
         "<dir>"},
        {"symlink to a best", [](const fs::path& d) {
             put(d / "elsewhere", "120");
             fs::create_symlink(d / "elsewhere", d / kLevel1);
         }, {}, 10, "120", 4, nullptr},
        {"dangling symlink", [](const fs::path& d) { fs::create_symlink(d / "gone", d / kLevel1); }, {}, 10, "0", 0,
         "100"},
        {"unreadable", [](const fs::path& d) {
             put(d / kLevel1, "120");
             giveAway(d);
             fs::permissions(d / kLevel1, fs::perms::none);
         }, {.unprivileged = true}, 10, "?", 0, nullptr},
        {"read-only folder", [](const fs::path& d) {
             put(d / kLevel1, "80");
             giveAway(d);
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         }, {.unprivileged = true}, 10, "80", 3, nullptr, true},
        {"folder missing", [](const fs::path& d) { fs::remove(d); }, {}, 10, nullptr, 0, "100"},
        {"folder deleted while running", [](const fs::path& d) { put(d / kLevel1, "120"); }, {}, 10, "120", 4, "100",
         false, [](const fs::path& d) { fs::remove_all(d); }},
        {"file size limit", [](const fs::path& d) { put(d / kLevel1, "80"); }, {.fileSizeLimit = 2}, 10, "80", 3,
         nullptr, true},
        {"full disk", [](const fs::path& d) {
             fs::create_directories(d);
             if (::mount("tolvenira", d.c_str(), "tmpfs", 0, "size=16k") != 0) return;
             put(d / kLevel1, "80");
             fill(d);
         }, {.ownMounts = true}, 10, "80", 3, nullptr, true},
    };
    // What the file holds, from the table every front end's storage runs.
    for (const tv::testing::StoredScoreCase& c : tv::testing::storedScoreCases()) {
        FaultCase f{c.name, [&c](const fs::path& d) { if (c.stored) put(d / kLevel1, *c.stored); }, {}, 10,
                    c.menuText ? c.menuText->c_str() : nullptr, c.stars, c.after ? c.after->c_str() : nullptr};
        if (c.removedWhileRunning) f.duringRun = [](const fs::path& d) { fs::remove(d / kLevel1); };
        cases.push_back(std::move(f));
    }
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path store = tmp.path / "store";
        fs::create_directory(store);
        giveAway(tmp.path);
        // Runs the set-up inside the child when it mounts (the mount is the child's alone),
        // otherwise here; reads the file back where the child can see it.
        auto runApp = [&]() -> std::string {
            if (c.child.ownMounts) {
                c.setup(store);
                if (!fs::exists(store / kLevel1)) return "no-mount";
            }
            std::error_code ec;
            std::string seenBefore = fs::is_regular_file(store / kLevel1, ec) ? slurp(store / kLevel1) : "";
            Seen s = playLevel1(store.string(), c.answers, [&] {
                if (c.duringRun) c.duringRun(store);
            });
            std::string after = fs::is_directory(store / kLevel1, ec) ? "<dir>"
                                : fs::exists(store / kLevel1, ec)      ? slurp(store / kLevel1)
                                                                       : "<missing>";
            return std::to_string(seenBefore.size()) + " " + seenBefore + std::to_string(after.size()) + " " + after +
                   encode(s);
        };
        std::string setupContent;
        if (!c.child.ownMounts) {
            c.setup(store);
            setupContent = readAsOwner(store / kLevel1);
        }
        std::string out = inChild(c.child, runApp);
        if (out == "no-mount") {
            std::printf("[ note ] %s: this machine does not let the test mount a tiny file system; case skipped\n",
                        c.name);
            continue;
        }
        std::istringstream in(out);
        size_t n = 0;
        std::string seenBefore, after;
        in >> n;
        in.get();
        seenBefore.resize(n);
        in.read(seenBefore.data(), std::streamsize(n));
        in >> n;
        in.get();
        after.resize(n);
        in.read(after.data(), std::streamsize(n));
        Seen s = decode(std::string(std::istreambuf_iterator<char>(in), {}));
        // A file the child could not read is read back here, as root, against its set-up content.
        if (c.child.unprivileged && fs::is_regular_file(store / kLevel1)) {
            seenBefore = setupContent;
            after = readAsOwner(store / kLevel1);
        }
        ASSERT_TRUE(s.backAtMenu) << out;
        EXPECT_TRUE(s.mainMenu);
        if (c.expectedMenuText) {
            EXPECT_EQ(s.menuText, c.expectedMenuText);
        }
        if (c.expectedStars >= 0) {
            EXPECT_EQ(s.menuStars, c.expectedStars) << s.menuText.substr(0, 40);
        }
        if (c.expectedFileAfter) {
            EXPECT_EQ(after, c.expectedFileAfter);
        } else if (!c.duringRun) {
            EXPECT_EQ(after.size(), seenBefore.size());
            EXPECT_TRUE(after == seenBefore) << "the stored best was rewritten: " << after.substr(0, 40);
        }
        if (!c.duringRun) {
            double was = scoreNumber(seenBefore), now = scoreNumber(after);
            if (!std::isnan(was) && !std::isnan(now)) {
                EXPECT_GE(now, was) << "a best went down";
            }
        }
        if (c.logsWriteFailure) {
            EXPECT_NE(s.log.find("cannot write "), std::string::npos) << s.log;
        } else {
            EXPECT_EQ(s.log.find("cannot write"), std::string::npos) << s.log;
        }
    }
}

}  // namespace
