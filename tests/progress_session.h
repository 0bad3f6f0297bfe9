// The scripted session the progress tests share: three lesson items heard (one
// of them twice) and a page finished, two plays of quiz level 1 with wrong
// letters chosen, the word game played out, and the fathah drive to its end;
// with the summary it must give.
#pragma once

namespace tv::testing {

inline constexpr const char* kProgressSession = R"(wait 6000
press btn_mulaibelajar
wait 6000
touch btn_belajar1
wait 3000
press btn_ber1a
wait 500
press btn_ber1b
wait 500
release mc_berbaba1b
wait 2000
release mc_berba1b
wait 2000
release mc_berbata1b
wait 2000
release mc_berbaba1b
wait 2000
press btn_ber1c
wait 500
press btn_kember1b
wait 200
press btn_kember1a
wait 200
press btn_kemtahap1
wait 200
press btn_kembali1
wait 3000
press btn_kembalimenu
wait 6000
press btn_bermain
wait 4000
press btn_bermain1
wait 2000
click btn_salah1
wait 1500
random 0.1
click btn_benar
wait 2000
click btn_salah1
wait 60000
release btn_kembalilatihanhasil1
wait 3000
press btn_bermain1
wait 2000
click btn_salah2
wait 1500
random 0.1
click btn_benar
wait 2000
click btn_salah1
wait 1500
random 0.1
click btn_benar
wait 62000
release btn_kembalilatihanhasil1
wait 3000
press btn_bermain5
wait 3000
press btn_lat6mulai
wait 125000
release btn_kembalimenuhasil6a
wait 3000
press btn_latihankembalimenu
wait 6000
press btn_safari
wait 5000
press btn_safarifathah
wait 160000
)";

// Level 1: 0 -> 10 -> 5, then 0 -> 10 -> 5 -> 15; the word game left to run
// out; seven minutes from 08:00 (the plays, the word game and the drive count
// for their lengths).
inline constexpr const char* kProgressSessionSummary =
    R"("progress":{"today":"2027-01-02","stages":[{"stage":1,"heard":3,"items":84,"pagesDone":1,"pages":14},)"
    R"({"stage":2,"heard":0,"items":48,"pagesDone":0,"pages":11},{"stage":3,"heard":0,"items":44,"pagesDone":0,"pages":10},)"
    R"({"stage":4,"heard":0,"items":65,"pagesDone":0,"pages":12},{"stage":5,"heard":0,"items":36,"pagesDone":0,"pages":13},)"
    R"({"stage":6,"heard":0,"items":19,"pagesDone":0,"pages":7}],)"
    R"("levels":[{"level":1,"plays":2,"best":15,"last":[{"date":"2027-01-02","score":5},{"date":"2027-01-02","score":15}]},)"
    R"({"level":2,"plays":0,"best":0,"last":[]},{"level":3,"plays":0,"best":0,"last":[]},{"level":4,"plays":0,"best":0,"last":[]},)"
    R"({"level":5,"plays":1,"best":0,"last":[{"date":"2027-01-02","score":0}]}],)"
    R"("confusions":[{"asked":"ب","chosen":"ت","count":2,"level":1},{"asked":"ا","chosen":"د","count":1,"level":1},)"
    R"({"asked":"ا","chosen":"ل","count":1,"level":1}],)"
    R"("days":[{"date":"2027-01-02","minutes":7}]})";

}  // namespace tv::testing
