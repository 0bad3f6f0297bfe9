// The grown-ups' choice of language: a card over the overview with one big
// button per language, each in its own words. A choice takes effect at once
// on every screen and is kept for the next start.
#pragma once

#include "shell/App.h"

namespace tv {

class LanguagePanel : public ScreenSet {
public:
    // Places the card, hidden, on `frame`.
    LanguagePanel(App& app, int frame);
    void open();
    void close();

private:
    App& app_;
};

}  // namespace tv
