// What the app asks of the machine it runs on: one part per interface.
#pragma once

#include <vector>

#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Host.h"
#include "platform/Microphone.h"
#include "platform/Parts.h"
#include "platform/ShareFolder.h"
#include "platform/Storage.h"

namespace tv {

class NoticeSource;

struct Platform {
    AudioOut* audio = nullptr;
    Storage* storage = nullptr;
    AppHost* host = nullptr;
    Links* links = nullptr;
    RandomSource* random = nullptr;
    AdsSdk* ads = nullptr;
    Microphone* microphone = nullptr;  // none: the grown-ups' area cannot record
    ShareFolder* share = nullptr;      // none: voice packs cannot be exported or imported
    BundleArrival* parts = nullptr;    // none: the whole bundle is there from the start
    // Platform parts that deliver notices on the event loop (the advertising SDK's).
    std::vector<NoticeSource*> noticeSources;
};

}  // namespace tv
