// The application object: screen, quitting, loading progress, the debug log.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace tv {

class AppHost {
public:
    virtual ~AppHost() = default;
    virtual void keepAwake(bool on) = 0;
    virtual void quit() = 0;
    // The size of the app's whole content and the bytes of it loaded so far.
    virtual uint64_t contentTotalBytes() const = 0;
    virtual uint64_t contentLoadedBytes() const = 0;
    // A plain debug line.
    virtual void log(const std::string& line) = 0;
    virtual void setTouchPointMode(bool on) { (void)on; }
    // Whether the app can be installed to the device from here: the browser
    // offers its own prompt, the app runs installed already, or a person has to
    // do it through the browser's menu. None: a front end that is installed as
    // a program (the desktop's package).
    enum class InstallOffer { None, Prompt, Manual, Installed };
    virtual InstallOffer installOffer() const { return InstallOffer::None; }
    // Shows the browser's own prompt (when the offer is Prompt).
    virtual void install() {}
    // Whether sound can start now. A browser starts sound only after the
    // child's first touch, and the preloader waits for it once content is in.
    virtual bool soundReady() const { return true; }
    // The device's local time in whole minutes from 1970-01-01 00:00 of its
    // own calendar (the practice journal's dates).
    virtual int64_t localMinute() const {
        std::time_t t = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &t);
#else
        localtime_r(&t, &local);
#endif
        // Days from the civil date, so the local offset and summer time are in.
        int64_t y = local.tm_year + 1900;
        const unsigned m = unsigned(local.tm_mon + 1), d = unsigned(local.tm_mday);
        y -= m <= 2;
        const int64_t era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = unsigned(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        const int64_t days = era * 146097 + int64_t(doe) - 719468;
        return days * 1440 + local.tm_hour * 60 + local.tm_min;
    }
    // The device's preferred language as a tag ("id", "en-GB"); empty when it
    // does not say.
    virtual std::string deviceLanguage() const { return {}; }
};

// Opening a URL outside the app, in a new browser window.
class Links {
public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;
};

// A uniform random real in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

}  // namespace tv
