/*
 * Saves and loads whole packs in one directory, reporting through `where` the path used or the
 * reason for a failure. Saving goes through a temporary file and a rename, so a failed write
 * leaves an earlier pack of that name as it was. Loading checks kind and size before it reads.
 */
#include "platform/portable/DirectoryShareFolder.h"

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
    std::string tmp = where + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing writes out what is still buffered, so the test below must follow it to catch a
        // disk that fills up at the last moment.
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            where = "cannot write " + where;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), where.c_str()) != 0) {
        std::remove(tmp.c_str());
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
