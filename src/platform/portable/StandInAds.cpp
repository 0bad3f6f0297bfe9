/*
 * Answers the app's advertising calls from two switches, supported and ready, and a little state,
 * and appends an entry to calls_ for each interface call. A request's two flags decide whether a
 * banner is shown or an interstitial counts as cached. Banner notices don't go straight to the
 * listeners: notify puts them in pending_, and deliverNotices hands them on when the event loop
 * asks.
 */
#include "platform/portable/StandInAds.h"

#include <climits>

namespace tv {

// Escapes only the quote and the backslash, so a"b is recorded as "a\"b".
std::string StandInAds::quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

AdsSdk* StandInAds::instance() {
    calls_.push_back({"get_instance", {}});
    return this;
}

void StandInAds::initialise(const AdRequestParams& p) {
    calls_.push_back({"initialise", {flag("child_directed", p.childDirected), flag("non_personalised", p.nonPersonalised)}});
}

bool StandInAds::isSupported() {
    calls_.push_back({"is_supported", {{"answer", supported ? "true" : "false"}}});
    return supported;
}

void StandInAds::showBanner(const std::string& unitId, int width, int height, const std::string& position,
                            const AdRequestParams& p) {
    calls_.push_back({"show_banner",
                      {{"unit_id", quoted(unitId)},
                       {"width", std::to_string(width)},
                       {"height", std::to_string(height)},
                       {"position", quoted(position)},
                       flag("child_directed", p.childDirected),
                       flag("non_personalised", p.nonPersonalised)}});
    // Only a request that marks the app child-directed and asks for
    // non-personalised ads is served.
    if (p.childDirected && p.nonPersonalised) {
        bannerShown = true;
        notify("banner_received", unitId);
    }
}

void StandInAds::hideBanner() {
    calls_.push_back({"hide_banner", {}});
    bannerShown = false;
}

void StandInAds::cacheInterstitial(const std::string& unitId, const AdRequestParams& p) {
    calls_.push_back({"cache_interstitial",
                      {{"unit_id", quoted(unitId)}, flag("child_directed", p.childDirected),
                       flag("non_personalised", p.nonPersonalised)}});
    // A request with either flag off also clears an interstitial cached earlier.
    cached_ = p.childDirected && p.nonPersonalised;
}

bool StandInAds::isInterstitialReady() {
    bool answer = ready && cached_;
    calls_.push_back({"is_interstitial_ready", {{"answer", answer ? "true" : "false"}}});
    return answer;
}

void StandInAds::showInterstitial() {
    calls_.push_back({"show_interstitial", {}});
    // Tests the two flags directly, since isInterstitialReady would add a call to the record that
    // the app did not make.
    if (ready && cached_) {
        interstitialShown = true;
        cached_ = false;  // one cached interstitial is shown once
    }
}

void StandInAds::addListener(const std::string& name, Listener fn) {
    calls_.push_back({"add_listener", {{"name", quoted(name)}}});
    // The first function registered under a name stays; a repeat is recorded and then dropped, so
    // no notice reaches it twice.
    for (auto& [n, f] : listeners_)
        if (n == name) return;
    listeners_.emplace_back(name, std::move(fn));
}

void StandInAds::notify(const std::string& type, const std::string& data) { pending_.emplace_back(type, data); }

void StandInAds::deliverNotices(int64_t) {
    // Taking the queue out first lets a listener call notify while it runs: the new notice waits
    // for the next delivery.
    auto notices = std::move(pending_);
    pending_.clear();
    // The loop runs over a copy, so a listener that adds another does not upset it.
    auto list = listeners_;
    for (auto& [type, data] : notices)
        for (auto& [n, f] : list) f(type, data);
}

}  // namespace tv
