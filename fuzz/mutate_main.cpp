// Where clang's libFuzzer is not installed: the same fuzz target driven by a
// mutational loop of its own, from the seed inputs, with a fixed seed. A
// target with a mutator of its own (LLVMFuzzerCustomMutator) has it used for
// half the inputs; LLVMFuzzerMutate is this loop's byte-level mutation.
// `FUZZER CORPUS_DIR ITERATIONS|SECONDSs [DICT]`
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Drives a fuzz target without coverage feedback: each round copies a random input from a pool,
// changes it and hands it to the target. The pool starts as the corpus files and grows with some
// of the changed inputs, so edits pile up over a long run. The byte-level edits serve both the
// loop itself and, through LLVMFuzzerMutate, a target's own mutator, and every random choice made
// here draws from one shared generator. The pool must be filled before the first edit, since
// splicing reads from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                                                 unsigned seed);

namespace {

// The constant seed makes a run counted in iterations repeatable, provided the corpus files are
// listed in the same order, which directory_iterator does not promise.
std::mt19937_64 gen(1);
std::vector<std::string> pool;
// The driver's script words, unless a dictionary names others.
std::vector<std::string> tokens = {"frames ", "wait ", "press ", "drag ", "move ", "random ", "ads ", "key back", "dump",
                                   "shot ",   "#",      "\n",     "nan",   "-nan",  "inf",     "1e308", "9223372036854775808",
                                   "2160000", "86400000", "0.", "\x1b[", "\xff",   "\xc2\x9b", "\xe2\x82", std::string(1, '\0')};
// Below n; a zero n gives 0 instead of dividing by zero.
size_t pick(size_t n) { return size_t(gen() % (n ? n : 1)); }

// A libFuzzer dictionary: one "token" a line, with \xNN and \\ escapes.
std::vector<std::string> readDictionary(const char* path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('"'), b = line.rfind('"');
        // Skips lines with no quote or just one, where both searches find the same place.
        if (a == std::string::npos || b <= a) continue;
        std::string t;
        for (size_t i = a + 1; i < b; ++i) {
            // Both hex digits must lie before the closing quote: in "\x1b" they are at i + 2 and i
            // + 3.
            if (line[i] == '\\' && i + 3 < b && line[i + 1] == 'x') {
                t += char(std::strtoul(line.substr(i + 2, 2).c_str(), nullptr, 16));
                i += 3;
            } else if (line[i] == '\\' && i + 1 < b) {
                t += line[++i];
            } else {
                t += line[i];
            }
        }
        out.push_back(t);
    }
    return out;
}

void mutate(std::string& s) {
    for (int m = 0, edits = 1 + int(pick(4)); m < edits; ++m) {
        switch (pick(5)) {
            case 0: if (!s.empty()) s[pick(s.size())] = char(gen()); break;
            case 1: s.insert(pick(s.size() + 1), 1, char(gen())); break;
            // erase stops at the end of the string, so a count reaching past it is harmless.
            case 2: if (!s.empty()) s.erase(pick(s.size()), 1 + pick(4)); break;
            case 3: if (!tokens.empty()) s.insert(pick(s.size() + 1), tokens[pick(tokens.size())]); break;
            default: {
                const std::string& other = pool[pick(pool.size())];
                size_t from = pick(other.size() + 1);
                s.insert(pick(s.size() + 1), other.substr(from, pick(40)));
            }
        }
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) {
    std::string s(reinterpret_cast<const char*>(data), size);
    mutate(s);
    // Edits may grow the copy, so it is cut to what the caller's buffer holds before going back.
    if (s.size() > maxSize) s.resize(maxSize);
    std::memcpy(data, s.data(), s.size());
    return s.size();
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR ITERATIONS|SECONDSs [DICT]\n", argv[0]);
        return 2;
    }
    for (auto& e : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(e.path(), std::ios::binary);
        pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (pool.empty()) pool.emplace_back("\n");
    // Replaces the built-in words; if no token is read, mutate's token case does nothing.
    if (argc == 4) tokens = readDictionary(argv[3]);
    const std::string budget = argv[2];
    const bool timed = !budget.empty() && budget.back() == 's';
    // atol stops at the suffix, so "60s" gives 60 seconds and "60" gives 60 inputs.
    const long limit = std::atol(budget.c_str());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timed ? limit : 0);
    long i = 0;
    for (; timed ? std::chrono::steady_clock::now() < end : i < limit; ++i) {
        std::string s = pool[pick(pool.size())];
        // The weak symbol is null when the target defines no mutator.
        if (LLVMFuzzerCustomMutator && pick(2) == 0) {
            // Room to grow: 10 bytes get 65536, 40000 get 80000.
            const size_t n = s.size(), room = std::max<size_t>(n * 2, 1 << 16);
            s.resize(room);
            s.resize(LLVMFuzzerCustomMutator(reinterpret_cast<uint8_t*>(s.data()), n, room, unsigned(gen())));
        } else {
            mutate(s);
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        // One input in 16 is kept, until the pool holds 4096.
        if (pool.size() < 4096 && pick(16) == 0) pool.push_back(s);
    }
    std::printf("%ld fuzzed inputs, no fault\n", i);
    return 0;
}
