#include "platform/portable/DirectoryShareFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tv {

namespace {
// The app names its pack files itself; nothing can point outside the folder.
bool plainName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n != "." && n != "..";
}
}  // namespace

bool DirectoryShareFolder::save(const std::string& fileName, const std::string& bytes, std::string& where) {
    if (!plainName(fileName) || dir_.empty()) {
        where = "no folder to save in";
        return false;
    }
    std::filesystem::path p = std::filesystem::path(dir_) / fileName;
    where = p.string();
    // A fresh file of a name nobody chose, made by this call alone (mkstemp
    // creates it exclusively, so a link planted in the folder is never
    // followed), then renamed over the pack: a link at the pack's own name is
    // replaced, not written through.
    std::string tmp = (std::filesystem::path(dir_) / ("." + fileName + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        where = "cannot write " + where;
        return false;
    }
    // The mode an ordinary new file gets, not mkstemp's private one: the pack is for sharing.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
    for (size_t at = 0; ok && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += size_t(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), where.c_str()) != 0) {
        ::unlink(tmp.c_str());
        where = "cannot write " + where;
        return false;
    }
    return true;
}

ShareFolder::Load DirectoryShareFolder::load(const std::string& fileName, size_t maxBytes, std::string& bytes,
                                             std::string& where) {
    if (!plainName(fileName) || dir_.empty()) {
        where = "-";
        return Load::Missing;
    }
    std::filesystem::path p = std::filesystem::path(dir_) / fileName;
    where = p.string();
    std::error_code ec;
    // A directory or other special file of that name also counts as missing.
    if (!std::filesystem::is_regular_file(p, ec)) return Load::Missing;
    auto size = std::filesystem::file_size(p, ec);
    if (ec) return Load::Unreadable;
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) return Load::TooLarge;
    std::ifstream in(p, std::ios::binary);
    bytes.assign(size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(size));
    // `bytes` has been overwritten by now even if the read fell short, so its content counts only
    // with Ok.
    if (!in || size_t(in.gcount()) != size_t(size)) return Load::Unreadable;
    return Load::Ok;
}

}  // namespace tv
