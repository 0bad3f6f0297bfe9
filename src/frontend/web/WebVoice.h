// The grown-ups' recordings in a browser: the microphone through the page's
// getUserMedia, voice packs as a download and the page's file picker. The
// samples and the bytes cross to the page's script (web/voice.js); the
// trimming, the checks and the packs are the core's own.
#pragma once

#include <string>
#include <vector>

#include "platform/Microphone.h"
#include "platform/ShareFolder.h"

namespace tv::web {

// The page asks for the microphone when a recording starts; the samples come
// in from its audio graph at the context's rate. Until the grown-up allows
// it, nothing arrives; refused, the microphone stops and the page logs why.
class WebMicrophone : public Microphone {
public:
    bool start(std::string& why) override;
    void stop() override;
    bool capturing() const override;
    int rate() const override;
    std::vector<float> take() override;
};

// Export is a download of the pack; import reads the file the grown-up picked.
// The picker can only open inside a touch, and answers later, so a press of
// "Impor paket" opens it and the page imports the pack once it is chosen
// (WebApp::packChosen).
class WebShareFolder : public ShareFolder {
public:
    bool save(const std::string& fileName, const std::string& bytes, std::string& where) override;
    Load load(const std::string& fileName, size_t maxBytes, std::string& bytes, std::string& where) override;
    std::string place() const override;
};

}  // namespace tv::web
