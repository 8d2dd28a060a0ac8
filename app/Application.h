#pragma once

#include <QString>

namespace norvan::app {

// The application title: the caption of every message box the program shows.
inline constexpr const char* kApplicationTitle = "Norvan";

// Sets the application title, the font substitutions and the widget style. Call once, after the
// QApplication exists and before any window is created.
void SetUpApplication();

// The application title as set by SetUpApplication.
QString ApplicationTitle();

// Whether Qt can open a window: a display is named, or a platform plugin is chosen.
bool HasDisplay();

}  // namespace norvan::app
