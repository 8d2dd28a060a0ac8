// The diameter menus: steel diameters, polyethylene SDR and outer diameters.

#include <QMenu>

#include "app/Unit1.h"
#include "calc/pipe_sizes.h"

using norvan::kPolyethyleneOuterDiameters;
using norvan::kSteelDiameters;

// Every diameter is written into the row that is current when the item is picked.
void TForm1::WriteDiameter(const std::string& text) {
  Table.SetCell(norvan::kColDiameter, Row(), text);
  RecalcTable();
}

void TForm1::N251Click() {
  WriteDiameter(std::string(kSteelDiameters[0]));
}

void TForm1::N321Click() {
  WriteDiameter(std::string(kSteelDiameters[1]));
}

void TForm1::N401Click() {
  WriteDiameter(std::string(kSteelDiameters[2]));
}

// The outer-diameter menu opens where the SDR menu was.
void TForm1::ChooseOuterDiameter(long double sdrRatio) {
  SdrRatio = sdrRatio;
  PopupMenu4->exec(DiameterMenuPos(Row()));
}

void TForm1::SDR91Click() {
  ChooseOuterDiameter(norvan::kSdr9);
}

void TForm1::SDR111Click() {
  ChooseOuterDiameter(norvan::kSdr11);
}

void TForm1::SDR1761Click() {
  ChooseOuterDiameter(norvan::kSdr17_6);
}

void TForm1::N502Click() {
  WriteDiameter(norvan::PolyethyleneInnerDiameter(kPolyethyleneOuterDiameters[0], SdrRatio));
}

void TForm1::N631Click() {
  WriteDiameter(norvan::PolyethyleneInnerDiameter(kPolyethyleneOuterDiameters[1], SdrRatio));
}
