#include "content/Settings.h"

namespace tv {

Settings Settings::defaults() {
    Settings s;
    const std::string store = "https://play.google.com/store/apps/details?id=";
    s.apps0 = "https://play.google.com/store/apps/developer?id=Tolvenira+Learning";
    s.myURL = "https://www.facebook.com/tolvenira.learning";
    s.iklan10 = store + "org.tolvenira.hijaiyah";
    static const struct {
        const char* id;
        const char* name;
    } apps[16] = {
        {"org.tolvenira.app", "Tolvenira"},     {"org.tolvenira.hijaiyah", "Hijaiyah"},
        {"org.tolvenira.tajwid", "Tajwid"},     {"org.tolvenira.doaharian", "Doa Harian"},
        {"org.tolvenira.angka", "Angka"},       {"org.tolvenira.warna", "Warna"},
        {"org.tolvenira.hewan", "Hewan"},       {"org.tolvenira.buah", "Buah"},
        {"org.tolvenira.sholat", "Sholat"},     {"org.tolvenira.wudhu", "Wudhu"},
        {"org.tolvenira.asmaulhusna", "Asmaul Husna"}, {"org.tolvenira.kisahnabi", "Kisah Nabi"},
        {"org.tolvenira.mewarnai", "Mewarnai"}, {"org.tolvenira.puzzle", "Puzzle"},
        {"org.tolvenira.juzamma", "Juz Amma"},  {"org.tolvenira.iqra", "Iqra"}};
    for (size_t i = 0; i < 16; ++i) {
        s.apps[i] = store + apps[i].id;
        s.appNames[i] = apps[i].name;
    }
    // Test unit ids: they serve test ads only.
    s.bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    s.interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
    return s;
}

}  // namespace tv
