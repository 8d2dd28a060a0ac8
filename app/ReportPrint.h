#pragma once

class QWidget;

namespace norvan {
class Calculation;
}

namespace norvan::app {

// «Печать отчета»: the report's sheets, the same as the PDF's, through the print dialog with its
// preview. The printer is set to A4 in full-page mode: the sheets keep their own frame.
void PrintReport(const Calculation& calculation, QWidget* parent);

}  // namespace norvan::app
