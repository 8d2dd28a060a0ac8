#pragma once

#include <QDate>
#include <QFileDevice>
#include <QString>
#include <optional>

#include "calculation/calculation.h"
#include "report/write_reason.h"

class QIODevice;
class QPagedPaintDevice;

namespace norvan::report {

// The calculation report: the title sheets with the summary and the bill of pipes, the whole
// table of sections, the network diagram and the pressure profile, on A4 sheets numbered
// "Лист N из M". Made from the calculation as it stands: no pass is run.

// Writes the report to a PDF file atomically (a new file beside the old one, renamed over it):
// false and the reason, in Russian, when it could not be written; an old file then stays as it
// was. `date` is the date the title sheet shows.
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

// Writes the PDF into an open device; false when painting failed.
bool WriteReport(const Calculation& calculation, QIODevice& device, const QDate& date);

// Paints the same sheets on any paged device, a printer (in full-page mode) as well as a PDF
// writer: sets its page layout sheet by sheet (A4, portrait or landscape, no margins: the report
// keeps its own) and begins and ends a painter on it. False when painting failed.
bool PaintReport(const Calculation& calculation, QPagedPaintDevice& device, const QDate& date);

}  // namespace norvan::report
