#pragma once

#include <QFileDevice>
#include <QString>

namespace norvan::report {

// Why a file could not be written, in Russian words for the user: the report's PDF and a saved
// calculation alike. The system's own words (QFileDevice::errorString) are English; the window
// shows them after these.
QString RussianWriteReason(QFileDevice::FileError error);

}  // namespace norvan::report
