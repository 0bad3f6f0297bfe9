#include "content/Settings.h"

namespace tv {

Settings Settings::defaults() {
    Settings s;
    const std::string store = "https://play.google.com/store/apps/details?id=";
    s.apps0 = "https://play.google.com/store/apps/developer?id=Tolvenira+Learning";
    s.myURL = "https://www.facebook.com/tolvenira.learning";
    s.iklan10 = store + "org.tolvenira.hijaiyah";
    static const char* ids[16] = {
        "org.tolvenira.app",       "org.tolvenira.hijaiyah",  "org.tolvenira.tajwid",
        "org.tolvenira.doaharian", "org.tolvenira.angka",     "org.tolvenira.warna",
        "org.tolvenira.hewan",     "org.tolvenira.buah",      "org.tolvenira.sholat",
        "org.tolvenira.wudhu",     "org.tolvenira.asmaulhusna", "org.tolvenira.kisahnabi",
        "org.tolvenira.mewarnai",  "org.tolvenira.puzzle",    "org.tolvenira.juzamma",
        "org.tolvenira.iqra"};
    for (size_t i = 0; i < 16; ++i) s.apps[i] = store + ids[i];
    // Test unit ids: they serve test ads only.
    s.bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    s.interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
    return s;
}

}  // namespace tv
