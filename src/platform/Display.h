// Showing frames and reading input is the front end's job: it draws the
// runtime's element tree and feeds pointer and key events into the runtime.
#pragma once

#include <string>

namespace tv {

class Runtime;

class Display {
public:
    virtual ~Display() = default;
    virtual void present(const Runtime& rt) = 0;
    // Renders the current screen at the design size into a PNG file.
    virtual bool screenshot(const Runtime& rt, const std::string& path) = 0;
    virtual void setHandCursor(bool on) = 0;
};

}  // namespace tv
