#pragma once

#include <QDate>
#include <QFileDevice>
#include <QString>
#include <optional>

#include "calculation/calculation.h"

class QIODevice;

namespace norvan::report {

// The calculation report as a PDF: the title block with the summary and the bill of pipes, the
// whole table of sections, the network diagram and the pressure profile, on A4 pages numbered
// "Лист N из M". Made from the calculation as it stands: no pass is run.

// Writes the report to a PDF file atomically (a new file beside the old one, renamed over it):
// false and the reason, in Russian, when it could not be written; an old file then stays as it
// was. `date` is the date the title block shows.
bool WriteReport(const Calculation& calculation, const QString& pdfPath, const QDate& date,
                 QString* problem);

// Why a report file could not be written.
struct WriteFailure {
  QFileDevice::FileError error;
  QString systemText;  // the system's words for it (English)
};

// The same; the failure as it was, for callers that speak of it in their own words.
std::optional<WriteFailure> WriteReportFile(const Calculation& calculation, const QString& pdfPath,
                                            const QDate& date);

// Why a file could not be written, in Russian words for the user (a report or a saved
// calculation alike).
QString RussianWriteReason(QFileDevice::FileError error);

// Writes the PDF into an open device; false when painting failed.
bool WriteReport(const Calculation& calculation, QIODevice& device, const QDate& date);

}  // namespace norvan::report
