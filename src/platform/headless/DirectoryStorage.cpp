/*
 * Keeps each named entry as one file in a single directory, turning a name into a path first and
 * giving up when that path comes back empty. Reading collects a regular file in memory up to a
 * size limit. Writing fills a hidden temporary file beside the target, flushes it and renames it
 * over the target, so a reader opening the name finds the old content or the new. The constructor
 * clears temporaries that an interrupted write left behind.
 */
#include "platform/headless/DirectoryStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace tv {

DirectoryStorage::DirectoryStorage(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // A write cut short by the app being killed leaves its temporary file; the
    // real file still holds its old content, so the leftover can go.
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // This pattern has to keep matching the names write() builds, such as ".save.tmp1234";
        // otherwise leftovers would pile up.
        if (name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos && it->is_regular_file(ec))
            std::filesystem::remove(it->path(), ec);
    }
}

// An empty result means the name was refused, so callers test for it before any system call.
std::string DirectoryStorage::path(const std::string& name) const {
    // Names are the app's own fixed file names; refuse anything that could leave the directory.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    return dir_ + "/" + name;
}

bool DirectoryStorage::exists(const std::string& name) const {
    std::string p = path(name);
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

std::optional<std::string> DirectoryStorage::read(const std::string& name) const {
    std::string p = path(name);
    if (p.empty()) return std::nullopt;
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe; the check below
    // then turns the pipe away.
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        // Tested after each piece, so at most one buffer beyond the limit is held before the read
        // is given up.
        if (out.size() > kMaxRead) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

bool DirectoryStorage::write(const std::string& name, const std::string& content) {
    std::string p = path(name);
    if (p.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // The temporary sits in the same directory because rename() cannot cross file systems, and the
    // process id keeps two processes from sharing one.
    std::string tmp = dir_ + "/." + name + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* data = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        // A call may take only part of the data: if 4096 of 10000 bytes go out, the loop continues
        // with the remaining 5904.
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a power cut could leave the real name
    // on incomplete data.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), p.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace tv
