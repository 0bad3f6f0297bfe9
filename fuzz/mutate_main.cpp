// Where clang's libFuzzer is not installed: the same fuzz target driven by a
// mutational loop of its own, from the seed scripts, with a fixed seed.
// `script_parser_fuzz CORPUS_DIR ITERATIONS`
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR ITERATIONS\n", argv[0]);
        return 2;
    }
    std::vector<std::string> pool;
    for (auto& e : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(e.path(), std::ios::binary);
        pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // pick() below indexes into the pool, so an empty directory falls back to a single dump
    // command.
    if (pool.empty()) pool.emplace_back("dump\n");
    // The last token is built with an explicit length because a plain "\0" literal would convert
    // to an empty string.
    const std::string tokens[] = {"frames ", "wait ", "press ", "drag ", "move ", "random ", "ads ", "key back", "dump",
                            "shot ",   "#",      "\n",     "nan",   "-nan",  "inf",     "1e308", "9223372036854775808",
                            "2160000", "86400000", "0.", "\x1b[", "\xff",   "\xc2\x9b", "\xe2\x82", std::string(1, '\0')};
    std::mt19937_64 gen(1);
    // Gives an index from 0 to n - 1, and 0 when n is 0, since a modulo by zero is undefined.
    auto pick = [&](size_t n) { return size_t(gen() % (n ? n : 1)); };
    long iterations = std::atol(argv[2]);
    for (long i = 0; i < iterations; ++i) {
        std::string s = pool[pick(pool.size())];
        for (int m = 0, edits = 1 + int(pick(4)); m < edits; ++m) {
            switch (pick(5)) {
                case 0: if (!s.empty()) s[pick(s.size())] = char(gen()); break;
                case 1: s.insert(pick(s.size() + 1), 1, char(gen())); break;
                // The count runs from 1 to 4 and may exceed what is left: erase stops at the end
                // of the string.
                case 2: if (!s.empty()) s.erase(pick(s.size()), 1 + pick(4)); break;
                case 3: s.insert(pick(s.size() + 1), tokens[pick(std::size(tokens))]); break;
                default: {
                    const std::string& other = pool[pick(pool.size())];
                    // from may equal the size, and substr then yields an empty piece; a larger
                    // value would throw.
                    size_t from = pick(other.size() + 1);
                    s.insert(pick(s.size() + 1), other.substr(from, pick(40)));
                }
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        // About one mutant in 16 joins the pool, so edits pile up over the rounds until the pool
        // holds 4096 scripts.
        if (pool.size() < 4096 && pick(16) == 0) pool.push_back(s);
    }
    // Reached only when every call returned: the target aborts the process on a failed check.
    std::printf("%ld fuzzed scripts, no fault\n", iterations);
    return 0;
}
