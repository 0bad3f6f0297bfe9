// The app's private storage directory.
#pragma once

#include <optional>
#include <string>

namespace tv {

class Storage {
public:
    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole content of a regular file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the file's content as one step: readers see the old or the new text.
    virtual bool write(const std::string& name, const std::string& content) = 0;
    virtual std::string describe() const = 0;
};

}  // namespace tv
