// "Tulis Huruf": the child writes the letters with a finger. Two screens in
// the scene "tulis huruf": the picker of the 28 letters in the letter page's
// order (a star on each letter written), and the letter itself, large, with
// its strokes over it in a teacher's order. Only the current stroke is
// active: its dotted guide, its numbered start and its direction; the guide
// fills as the finger follows it (StrokeTracer). A written letter: the bee
// says its name, a star shines, and the next letter comes.
#pragma once

#include <string>
#include <vector>

#include "content/LetterStrokes.h"
#include "content/SceneTable.h"
#include "learning/LettersWritten.h"
#include "learning/StrokeTracer.h"
#include "shell/App.h"

namespace tv {

namespace frames {
inline constexpr int tracingPicker = sceneFrame("tulis huruf", 1);  // "pilihhuruf"
inline constexpr int tracingLetter = sceneFrame("tulis huruf", 2);  // "tulis"
}  // namespace frames

// What the tracing screen shows now, for the driver's dump.
struct TraceState {
    const LetterTrace* letter = nullptr;  // none on the picker
    size_t current = 0;                   // the stroke being traced; the stroke count once done
    float filled = 0;                     // how much of the current stroke is followed, 0..1
    bool done = false;
    size_t lettersDone = 0;
};

class TracingScreen : public ScreenSet {
public:
    explicit TracingScreen(App& app);

    // The corridor: how far from a guide the finger may go, as a share of
    // the height the letters are drawn to (about 29 design units).
    static constexpr float kCorridorShare = 0.08f;
    static constexpr float kCorridor = kCorridorShare * kTraceLetterHeight;
    static constexpr int kNextLetterMs = 2600;  // from the letter's name to the next letter
    static constexpr size_t kInkDots = 900;     // the ink trail's length, in dots
    static constexpr float kInkFadeStep = 0.25f;  // an undone stroke's ink fades over four frames

    TraceState state() const;
    const LettersWritten& written() const { return written_; }

private:
    void placePicker();
    void placeLetter();
    void defineHandlers();
    void pickerEntry();
    void letterEntry();
    void open(size_t index);
    void startStroke();
    void drawGuides();
    void drawInk();
    void fingerDown(TracePoint p);
    void fingerMove(TracePoint p);
    void fingerUp(TracePoint p);
    void strokeDone();
    void undo();
    void inkTick();
    void stopFading();
    void letterDone();

    App& app_;
    RootTimeline& root_;
    LettersWritten written_;
    size_t letter_ = 0;       // index into letterTraces()
    size_t stroke_ = 0;
    StrokeTracer tracer_;
    bool done_ = false;
    bool fingerDown_ = false;
    bool fadingInk_ = false;  // a stroke undone: its ink fades out
    std::vector<TracePoint> ink_;  // the finger's trail on the current stroke
    Scheduler::Id next_ = 0;
};

}  // namespace tv
