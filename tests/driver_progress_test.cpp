// The journal through the driver: the scripted session gives exactly its
// summary in the dump, the summary survives a restart, and `days N` moves the
// calendar on so the same journal is seen from later days.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "progress/PracticeJournal.h"
#include "progress_session.h"

using namespace tv;

namespace {

std::string progressOf(const std::string& dump) {
    size_t from = dump.find("\"progress\":");
    size_t to = dump.find(",\"draw\":", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : dump.substr(from, to - from);
}

std::string runLines(HeadlessApp& h, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(h, in, out, err), 0) << err.str();
    return out.str();
}

}  // namespace

TEST(DriverProgress, TheScriptedSessionGivesItsSummary) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvenira-progress-session";
    std::filesystem::remove_all(dir);
    HeadlessOptions o;
    o.storageDir = dir.string();
    {
        HeadlessApp h(o);
        h.app().start();
        std::string dump = runLines(h, std::string(tv::testing::kProgressSession) + "dump\n");
        EXPECT_EQ(progressOf(dump), tv::testing::kProgressSessionSummary);
        EXPECT_EQ(h.app().journal().found(), PracticeJournal::Found::Missing);
        EXPECT_EQ(h.root().scene().name, "safari2") << "the drive reached its end screen";
    }
    HeadlessApp again(o);
    again.app().start();
    EXPECT_EQ(again.app().journal().found(), PracticeJournal::Found::Whole);
    EXPECT_EQ(progressOf(runLines(again, "dump\n")), tv::testing::kProgressSessionSummary) << "read back after a restart";

    // Fifteen days on, the day has left the 14-day chart; the confusions stay
    // until the thirtieth day and are gone on the thirty-first.
    std::string later = progressOf(runLines(again, "days 15\ndump\n"));
    EXPECT_NE(later.find("\"today\":\"2027-01-17\""), std::string::npos) << later;
    EXPECT_NE(later.find("\"days\":[]"), std::string::npos) << later;
    EXPECT_NE(later.find("\"count\":2"), std::string::npos) << later;
    later = progressOf(runLines(again, "days 14\ndump\n"));
    EXPECT_NE(later.find("\"today\":\"2027-01-31\""), std::string::npos) << later;
    EXPECT_NE(later.find("\"confusions\":[{"), std::string::npos) << "the thirtieth day still counts: " << later;
    later = progressOf(runLines(again, "days 1\ndump\n"));
    EXPECT_NE(later.find("\"confusions\":[]"), std::string::npos) << later;
    EXPECT_NE(later.find("\"plays\":2,\"best\":15"), std::string::npos) << "plays stay: " << later;
    std::filesystem::remove_all(dir);
}
