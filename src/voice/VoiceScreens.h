// The grown-ups' area: a parent or a teacher records the bee's voice cue by
// cue. Reached only by holding the about screen's title plaque for three
// seconds; its back button leads to the main menu. Two screens in the scene
// "ruang orang tua": the overview (the groups with their progress, export,
// import, all back to the built-in voice) and the list of one page's cues
// with the recorder over it.
#pragma once

#include <string>
#include <vector>

#include "platform/Microphone.h"
#include "platform/ShareFolder.h"
#include "shell/App.h"
#include "content/SceneTable.h"
#include "voice/RecordingPipeline.h"
#include "voice/VoiceLibrary.h"

namespace tv {

namespace frames {
inline constexpr int voiceOverview = sceneFrame("ruang orang tua", 1);  // "ringkasan"
inline constexpr int voiceList = sceneFrame("ruang orang tua", 2);      // "daftar"
}  // namespace frames

class VoiceScreens : public ScreenSet {
public:
    explicit VoiceScreens(App& app);

    static constexpr int kHoldMs = 3000;  // the plaque opens the area after this long a press
    static constexpr size_t kRows = voice::kRowsPerSection;
    static constexpr int kMeterSegments = 16;

    enum class Recorder { Closed, Recording, Review, Refused };
    Recorder recorder() const { return recorder_; }
    size_t section() const { return section_; }
    voice::VoiceLibrary& library() { return library_; }
    const voice::Recording& lastRecording() const { return take_; }

private:
    void placeBackdrop(int frame, const char* backButton);
    void placeOverview();
    void placeList();
    void placeRecorder();
    void defineHandlers();

    void overviewEntry();
    void listEntry();
    void showSection();
    void openGroup(size_t group);
    void step(int delta);
    void say(const std::string& message);  // the message line of the screen shown

    void play(size_t row);
    void startRecording(size_t row);
    void recordingTick();
    void finishRecording();
    void keepTake();
    void closeRecorder();
    void backToBuiltIn(size_t row);
    void refusedLater(const std::string& cue, const LateRefusal& r);
    void allBackToBuiltIn();
    void exportPack();
    void importPack();
    void setCaption(const std::string& button, const std::string& caption);

    App& app_;
    RootTimeline& root_;
    voice::VoiceLibrary library_;
    Microphone* mic_;
    ShareFolder* share_;

    Scheduler::Id holdTimer_ = 0;
    size_t section_ = 0;
    std::string message_;  // carried to the overview after an action on it
    bool confirmAll_ = false;
    Scheduler::Id confirmTimer_ = 0;

    Recorder recorder_ = Recorder::Closed;
    std::string cue_;              // the cue being recorded
    std::vector<float> captured_;  // at the microphone's rate
    int captureRate_ = 0;
    voice::Recording take_;
};

}  // namespace tv
