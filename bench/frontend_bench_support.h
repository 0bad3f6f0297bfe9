// What the front-end benchmarks read about a process: the CPU time of all its
// threads (/proc/PID/stat, user plus system) and its peak resident memory
// (/proc/PID/status, VmHWM).
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace tv::bench {

// Runs a program to its end and returns what it printed on standard output.
// `ok`: it exited with 0; `maxRssKb`: its peak memory.
inline std::string spawnCapture(std::vector<std::string> args, bool* ok = nullptr, long* maxRssKb = nullptr) {
    std::string out;
    if (ok) *ok = false;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    const bool started = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return out;
    }
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (maxRssKb) *maxRssKb = ru.ru_maxrss;
    return out;
}

int screenChild(const std::string& screen, double seconds);
// `before`: another build of the app, watched from outside on its main menu;
// `beforeBench`: another build's benchmark, whose own screens run interleaved with these.
int sideBySide(const std::string& self, int rounds, double seconds, const std::string& before,
               const std::string& beforeBench);

// Seconds of CPU all threads of process `pid` ("self" for this one) have used.
inline double processCpuSeconds(const std::string& pid = "self") {
    FILE* f = std::fopen(("/proc/" + pid + "/stat").c_str(), "r");
    if (!f) return 0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The command name may hold spaces; the fields after it are plain: utime is the 14th field.
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return 0;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Peak resident memory in MB.
inline double peakRssMb(const std::string& pid = "self") {
    FILE* f = std::fopen(("/proc/" + pid + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return double(kb) / 1024.0;
}

}  // namespace tv::bench
