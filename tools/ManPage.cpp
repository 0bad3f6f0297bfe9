// Writes the program's manual page, made from its option table, to the file
// named on the command line; the build installs it as man1/tolvenira.1.gz.
#include <cstdio>
#include <fstream>

#include "frontend/CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvenira_manpage FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << tv::manPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "tolvenira_manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
