#pragma once

#include <QFont>
#include <QString>

namespace norvan::app {

// The application title: the caption of every message box the program shows.
inline constexpr const char* kApplicationTitle = "Norvan";

// Sets the application title, the font substitutions and the widget style. Call once, after the
// QApplication exists and before any window is created.
void SetUpApplication();

// The application title as set by SetUpApplication.
QString ApplicationTitle();

// The program's version, from the project's ("1.0"), and the status-bar line that names it.
QString ProgramVersion();
QString VersionLine();

// A font of the layout, by its character height in pixels.
QFont LayoutFont(const char* family, int pixelSize);

// Whether Qt can open a window: a display is named, or a platform plugin is chosen.
bool HasDisplay();

}  // namespace norvan::app
