// The document's scenes in timeline order. Frame numbers are timeline frames.
#include "shell/App.h"

namespace tv {

void buildSceneTable(Document& doc) {
    doc.fps = 25;
    doc.width = 800;
    doc.height = 480;
    doc.addScene("", 1, 133);                 // preloader, score files, opening sequence
    doc.addScene("menu awal", 134, 462);      // main menu, its transitions, exit screen
    doc.addScene("safari2", 463, 4523);       // fathah drive
    doc.addScene("menusafari", 4524, 4524);   // safari menu
    doc.addScene("safari", 4525, 6039);       // letter drive
    doc.addScene("", 6040, 6041);             // other apps, balloon-game entry
    doc.addScene("gelembung", 6042, 6046);    // balloon game
    doc.addScene("menu belajar", 6047, 6220); // lesson menu, loading1, stage select
    doc.addScene("makhraj huruf", 6221, 6433);
    doc.addScene("tentang pembuat", 6434, 6443);
    doc.addScene("menu bermain", 6444, 6564);
    doc.addScene("bermain1", 6565, 7302);
    doc.addScene("bermain2", 7303, 7633);
    doc.addScene("bermain3", 7634, 7936);
    doc.addScene("bermain4", 7937, 8178);
    doc.addScene("bermain5", 8179, 8448);
    doc.addScene("belajar1", 8449, 8667);
    doc.addScene("belajar2", 8668, 8880);
    doc.addScene("belajar3", 8881, 9086);
    doc.addScene("belajar4", 9087, 9292);
    doc.addScene("belajar5", 9293, 9521);
    doc.addScene("belajar6", 9522, 9591);
    doc.addScene("ruang orang tua", 9592, 9593);  // the grown-ups' area: overview, list of cues
}

}  // namespace tv
