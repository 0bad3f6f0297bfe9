#include "platform/portable/DirectoryStorage.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tv {

namespace fs = std::filesystem;

namespace {

// Pushes what was written to `f` through to the disk, where the platform can.
bool flushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return ::_commit(::_fileno(f)) == 0;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

// Makes a rename in `dir` itself durable. Windows has no handle for this; its
// rename is committed with the file system's journal.
void flushDirectory(const std::string& dir) {
#ifndef _WIN32
    int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

// A temporary name no other write of this or another process uses.
std::string temporaryName(const std::string& name) {
    static std::atomic<uint64_t> counter{0};
    uint64_t stamp = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t mixed = stamp ^ (uint64_t(reinterpret_cast<uintptr_t>(&counter)) << 16) ^ (counter.fetch_add(1) << 40);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(mixed));
    return "." + name + ".tmp" + hex;
}

}  // namespace

DirectoryStorage::DirectoryStorage(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // A write cut short by the app being killed leaves its temporary file; the
    // real file still holds its old content, so the leftover can go.
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos && it->is_regular_file(ec))
            fs::remove(it->path(), ec);
    }
}

fs::path DirectoryStorage::path(const std::string& name) const {
    // Names are the app's own fixed file names; refuse anything that could leave the directory.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") return {};
    return fs::path(dir_) / name;
}

bool DirectoryStorage::exists(const std::string& name) const {
    fs::path p = path(name);
    if (p.empty()) return false;
    // Only a file known to be absent counts as missing; one that cannot even be
    // looked at is there for all the app knows.
    std::error_code ec;
    return fs::status(p, ec).type() != fs::file_type::not_found;
}

FileState DirectoryStorage::readPieces(const std::string& name,
                                       const std::function<bool(std::string_view)>& piece) const {
    fs::path p = path(name);
    if (p.empty()) return FileState::Missing;
    std::error_code ec;
    fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found) return FileState::Missing;
    // Not a regular file (a folder, a device, a pipe that would block): there but not readable.
    if (ec || st.type() != fs::file_type::regular) return FileState::Unreadable;
    std::ifstream in(p, std::ios::binary);
    if (!in) return FileState::Unreadable;
    char buf[4096];
    while (in) {
        in.read(buf, sizeof buf);
        std::streamsize n = in.gcount();
        if (n > 0 && !piece(std::string_view(buf, size_t(n)))) return FileState::Read;
    }
    return in.bad() ? FileState::Unreadable : FileState::Read;
}

std::optional<std::string> DirectoryStorage::read(const std::string& name) const { return readWhole(name); }

bool DirectoryStorage::write(const std::string& name, const std::string& content) {
    fs::path p = path(name);
    if (p.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    fs::path tmp = fs::path(dir_) / temporaryName(name);
    std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = flushToDisk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    // std::filesystem::rename replaces an existing file on every platform.
    if (ok) fs::rename(tmp, p, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    flushDirectory(dir_);
    return true;
}

bool DirectoryStorage::remove(const std::string& name) {
    std::string p = path(name);
    if (p.empty()) return false;
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) return false;
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace tv
