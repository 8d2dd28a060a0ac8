#include "app/ReportPrint.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "calculation/calculation.h"
#include "report/report.h"

namespace norvan::app {

void PrintReport(const Calculation& calculation, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  printer.setDocName(QStringLiteral("Гидравлический расчет газопровода"));
  const QDate date = QDate::currentDate();
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(QStringLiteral("Печать отчета"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&calculation, date](QPrinter* device) {
                     report::PaintReport(calculation, calculation.ReportFieldsOf(), *device, date);
                   });
  preview.exec();
}

}  // namespace norvan::app
