/*
 * Builds the default settings from constants. The app table holds bare store ids, and defaults()
 * puts the common store prefix before each to form the full link.
 */
#include "content/Settings.h"

#include <iterator>
#include <string_view>

namespace tv {

namespace {

// The publisher's apps in the "other apps" screen, apps1 .. apps16: the store
// id and the name under the icon.
struct AppRow {
    // Views of string literals, so the table needs no allocation; defaults() copies them into
    // owned strings.
    std::string_view id, name;
};

// clang-format off
constexpr AppRow kApps[16] = {
    {.id = "org.tolvenira.app", .name = "Tolvenira"},
    {.id = "org.tolvenira.hijaiyah", .name = "Hijaiyah"},
    {.id = "org.tolvenira.tajwid", .name = "Tajwid"},
    {.id = "org.tolvenira.doaharian", .name = "Doa Harian"},
    {.id = "org.tolvenira.angka", .name = "Angka"},
    {.id = "org.tolvenira.warna", .name = "Warna"},
    {.id = "org.tolvenira.hewan", .name = "Hewan"},
    {.id = "org.tolvenira.buah", .name = "Buah"},
    {.id = "org.tolvenira.sholat", .name = "Sholat"},
    {.id = "org.tolvenira.wudhu", .name = "Wudhu"},
    {.id = "org.tolvenira.asmaulhusna", .name = "Asmaul Husna"},
    {.id = "org.tolvenira.kisahnabi", .name = "Kisah Nabi"},
    {.id = "org.tolvenira.mewarnai", .name = "Mewarnai"},
    {.id = "org.tolvenira.puzzle", .name = "Puzzle"},
    {.id = "org.tolvenira.juzamma", .name = "Juz Amma"},
    {.id = "org.tolvenira.iqra", .name = "Iqra"},
};
// clang-format on

constexpr std::string_view kStore = "https://play.google.com/store/apps/details?id=";

}  // namespace

// Returns a fresh object by value. The two advertising flags are not touched here and keep the
// initial values from the struct.
Settings Settings::defaults() {
    Settings s;
    // An owned copy, because the + below needs a std::string on its left side.
    const std::string store(kStore);
    s.apps0 = "https://play.google.com/store/apps/developer?id=Tolvenira+Learning";
    s.myURL = "https://www.facebook.com/tolvenira.learning";
    // The same id as the second row of kApps, written out separately: changing one does not change
    // the other.
    s.iklan10 = store + "org.tolvenira.hijaiyah";
    // Row i fills apps(i + 1), so row 0 is apps1. The table and both arrays hold 16 entries and
    // must grow together.
    for (size_t i = 0; i < std::size(kApps); ++i) {
        s.apps[i] = store + std::string(kApps[i].id);
        s.appNames[i] = kApps[i].name;
    }
    // Test unit ids: they serve test ads only.
    s.bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    s.interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
    return s;
}

}  // namespace tv
