/*
 * Passes the whole command line to driverMain, whose result becomes the exit status.
 */
#include <cstring>

#include "driver/Driver.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) return tv::driverMain(argc, argv);
    return tv::driverMain(argc, argv);
}
