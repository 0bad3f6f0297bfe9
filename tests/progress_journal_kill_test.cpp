// Killing the app while it writes its journal: a child process appends to a
// journal in a real storage directory and is killed at a counted moment (at
// its Nth write, some microseconds in). Every time, the journal read afterwards
// is whole, holds the old or the new lines and never fewer than before, and
// the best-score file beside it is untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/portable/DirectoryStorage.h"
#include "progress/PracticeJournal.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

// The directory's storage, arming a SIGKILL `delayUs` after the start of its `killAt`th write.
struct KillingStorage : DirectoryStorage {
    KillingStorage(std::string dir, int killAt, long delayUs)
        : DirectoryStorage(std::move(dir)), killAt_(killAt), delayUs_(delayUs) {}
    bool write(const std::string& name, const std::string& content) override {
        if (++writes_ == killAt_) {
            sigevent ev{};
            ev.sigev_notify = SIGEV_SIGNAL;
            ev.sigev_signo = SIGKILL;
            timer_t t;
            if (timer_create(CLOCK_MONOTONIC, &ev, &t) == 0) {
                itimerspec when{};
                when.it_value.tv_sec = delayUs_ / 1'000'000;
                when.it_value.tv_nsec = (delayUs_ % 1'000'000) * 1000 + 1;
                timer_settime(t, 0, &when, nullptr);
            }
        }
        return DirectoryStorage::write(name, content);
    }
    int killAt_, writes_ = 0;
    long delayUs_;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(JournalKill, EveryKillDuringAppendsLeavesAWholeJournal) {
    const fs::path dir = fs::temp_directory_path() / ("tolvenira-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "levelsatu.txt") << "70";
    const int64_t minute = 29'981'280;
    size_t before = 0;
    int killed = 0;
    for (int i = 0; i < 200; ++i) {
        const int killAt = 1 + i % 4;
        const long delayUs = long((i * 37) % 900);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KillingStorage storage(dir.string(), killAt, delayUs);
            PracticeJournal j(storage, [](const std::string&) {}, [&] { return minute; });
            j.load();
            // Each line carries its place in the journal, so the order can be checked.
            for (int n = 0; n < 2000; ++n) j.played(1, int(j.entries().size()), 60);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
        DirectoryStorage storage(dir.string());
        std::vector<std::string> log;
        PracticeJournal j(storage, [&](const std::string& l) { log.push_back(l); }, [&] { return minute; });
        j.load();
        ASSERT_NE(j.found(), PracticeJournal::Found::Damaged) << "kill " << i << ": " << (log.empty() ? "" : log[0]);
        ASSERT_NE(j.found(), PracticeJournal::Found::Unreadable) << "kill " << i;
        ASSERT_GE(j.entries().size(), before) << "kill " << i << " lost lines";
        for (size_t k = 0; k < j.entries().size(); ++k) ASSERT_EQ(j.entries()[k].b, int(k)) << "kill " << i;
        before = j.entries().size();
        ASSERT_EQ(slurp(dir / "levelsatu.txt"), "70");
    }
    std::printf("%d kills during appends; the journal read whole after each, %zu lines at the end\n", killed, before);
    EXPECT_GE(killed, 200);
    fs::remove_all(dir);
}
