// The cost of one journal append in a real storage directory (the whole file
// written to a temporary, flushed and renamed), at three sizes of journal, each
// interleaved with its peer: writing one best-score file the same way. Prints
// the median and 95th percentile of both and their ratio; the largest journal
// crosses its budget during the run, so one append folds old days.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/portable/DirectoryStorage.h"
#include "progress/CivilDate.h"
#include "progress/PracticeJournal.h"

namespace {

using namespace tv;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_JournalAppend(benchmark::State& state) {
    const size_t prefill = size_t(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("tolvenira-journal-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    DirectoryStorage storage(dir.string());
    int64_t minute = civil::daysFromDate(2027, 1, 2) * civil::kMinutesPerDay + 8 * 60;
    // A journal of about `prefill` bytes: one day's lines after another.
    std::string text = std::string(PracticeJournal::kHeader) + "\n";
    for (int n = 0; text.size() < prefill; ++n)
        text += journalLine(journalEntry(minute + n / 400 * civil::kMinutesPerDay, JournalKind::Item, 1, 0, 0, "ber1b",
                                         "item" + std::to_string(n % 84))) + "\n";
    storage.write(PracticeJournal::kFile, text);
    minute += int64_t(text.size() / 40 / 400 + 1) * civil::kMinutesPerDay;
    PracticeJournal journal(storage, [](const std::string&) {}, [&] { return minute; });
    journal.load();
    std::vector<double> append, peer;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            journal.answered(1, "ب", "ت");
            auto t1 = std::chrono::steady_clock::now();
            storage.write("levelsatu.txt", std::to_string(i));
            auto t2 = std::chrono::steady_clock::now();
            append.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            peer.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
    }
    state.counters["journal_kB"] = double(journal.bytes()) / 1000;
    state.counters["append_median_us"] = percentile(append, 0.5);
    state.counters["append_p95_us"] = percentile(append, 0.95);
    state.counters["score_write_median_us"] = percentile(peer, 0.5);
    state.counters["score_write_p95_us"] = percentile(peer, 0.95);
    state.counters["append_max_us"] = percentile(append, 1.0);
    state.counters["median_ratio"] = percentile(append, 0.5) / percentile(peer, 0.5);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JournalAppend)->Arg(1000)->Arg(500'000)->Arg(999'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
