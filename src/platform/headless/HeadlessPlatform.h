// The small headless implementations: host, links and random numbers.
#pragma once

#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/Parts.h"

namespace tv {

class HeadlessHost : public AppHost {
public:
    void keepAwake(bool on) override { awake = on; }
    void quit() override { quitRequested = true; }
    uint64_t contentTotalBytes() const override { return total; }
    uint64_t contentLoadedBytes() const override { return loaded; }
    void log(const std::string& line) override { lines.push_back(line); }
    void setTouchPointMode(bool on) override { touchPoints = on; }
    InstallOffer installOffer() const override { return offer; }
    void install() override { ++installsAsked; }
    // The driver's calendar: a fixed start, the app's own time, and whole days
    // moved on by the script.
    int64_t localMinute() const override {
        return startMinute + days * 1440 + (appTimeUs ? appTimeUs() / 60'000'000 : 0);
    }
    std::string deviceLanguage() const override { return language; }

    std::string language = "id";  // the device's language tag
    bool awake = false;
    bool quitRequested = false;
    bool touchPoints = false;
    InstallOffer offer = InstallOffer::None;  // what the tests' browser would offer
    int installsAsked = 0;
    uint64_t total = 1, loaded = 1;
    std::vector<std::string> lines;
    static constexpr int64_t kStartMinute = 29'981'280;  // 2027-01-02 08:00
    int64_t startMinute = kStartMinute;
    int64_t days = 0;
    std::function<int64_t()> appTimeUs;
};

// Opens nothing; the URLs stay in the order they were asked for.
class RecordingLinks : public Links {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Every part there unless the script holds it back (`part hold NAME`, then
// `part arrive NAME`); a held part reports `progress` as the script sets it.
class HeldParts : public BundleArrival {
public:
    bool arrived(std::string_view part) const override { return !held.contains(std::string(part)); }
    double progress(std::string_view part) const override { return arrived(part) ? 1.0 : heldProgress; }
    void want(std::string_view part) override { wanted.emplace_back(part); }

    std::set<std::string> held;
    double heldProgress = 0;
    std::vector<std::string> wanted;  // in the order screens asked
};

// Seeded draws, with queued values that the next draws return first.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 1) : gen_(seed) {}
    double next() override {
        // A queued value leaves the generator untouched, so the seeded sequence later resumes
        // exactly where it stopped.
        if (!queued_.empty()) {
            double v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
    }
    // Values come back unchanged and first in, first out, so the caller must keep them within [0,
    // 1).
    void queue(double v) { queued_.push_back(v); }

private:
    std::mt19937_64 gen_;
    std::deque<double> queued_;
};

}  // namespace tv
