// The main window as laid out: controls, menus, status bars and clock, the grid's sizing, the
// window's sizing to the grid, printing and the help texts.

#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "app/Clock.h"
#include "app/Colors.h"
#include "app/Dialogs.h"
#include "app/GridDelegate.h"
#include "app/GridMetrics.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/LegendPanel.h"
#include "app/PrintError.h"
#include "app/PrintScale.h"
#include "app/QtText.h"
#include "app/ScrollPane.h"
#include "calc/categories.h"

using norvan::app::kActiveBorder;
using norvan::app::kCream;
using norvan::app::kPaleGreen;
using norvan::app::kWindowText;

namespace {

// Client area below the menu bar, as laid out.
constexpr int kClientWidth = 706;
constexpr int kClientHeight = 350;

// Fonts of the layout, by their character height in pixels.
QFont LayoutFont(const char* family, int pixelSize) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  return font;
}

using norvan::app::Text;

// Menus and status bars keep the system's look, not the window's cream and font.
void UseSystemLook(QWidget* widget) {
  widget->setPalette(QApplication::palette());
  widget->setFont(QApplication::font());
}

// A menu item carrying its layout name.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A status-bar panel: a fixed-width label (panels never use QStatusBar's message area).
QLabel* AddPanel(QStatusBar* bar, const char* name, int width, Qt::Alignment alignment,
                 const QString& text) {
  auto* panel = new QLabel(text, bar);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setTextFormat(Qt::PlainText);
  panel->setFixedWidth(width);
  panel->setAlignment(alignment | Qt::AlignVCenter);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bar->addWidget(panel);
  return panel;
}

}  // namespace

TForm1::TForm1(QWidget* parent, bool runFormCreate) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Гидравлический расчет"));
  setFont(LayoutFont("MS Sans Serif", 11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kCream);
  palette.setColor(QPalette::WindowText, kWindowText);
  setPalette(palette);

  CreateMenus();
  CreateControls();
  CreateStatusBars();
  CreatePopupMenus();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);

  ConnectControls();
  ConnectCategoryControls();
  ConnectEditingControls();

  // Not resizable by dragging; the program sets the size itself.
  menuBarHeight_ = MainMenu1->heightForWidth(kClientWidth);
  if (menuBarHeight_ < 0) menuBarHeight_ = MainMenu1->sizeHint().height();
  setFixedSize(kClientWidth, kClientHeight + menuBarHeight_);
  UpdateClientLayout();
  Timer1->start();

  if (runFormCreate) FormCreate();
}

TForm1::~TForm1() {
  // The form filters events of its controls; while they are torn down below it must no longer
  // see them (it would ask a half-destroyed grid for its viewport).
  for (const QPointer<QObject>& watched : watched_)
    if (watched) watched->removeEventFilter(this);
  watched_.clear();
  // The controls read the table and the form's state until they are gone (a closing window still
  // lays out its grid's headers): let them go while both exist.
  Timer1->stop();
  delete centralWidget();
  delete gridModel_;
}

void TForm1::CreateMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  UseSystemLook(MainMenu1);
  setMenuBar(MainMenu1);
  // Shown with the window; explicitly, so the window's layout counts its height before then.
  MainMenu1->show();

  N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
  N1->setObjectName(QStringLiteral("N1"));
  N3 = AddMenuItem(N1, "N3", QStringLiteral("Новый расчет"));
  FileOpen = AddMenuItem(N1, "FileOpen", QStringLiteral("Открыть расчет..."));
  FileSave = AddMenuItem(N1, "FileSave", QStringLiteral("Сохранить расчет"));
  FileSave->setShortcut(QKeySequence::Save);
  FileSaveAs = AddMenuItem(N1, "FileSaveAs", QStringLiteral("Сохранить расчет как..."));
  N10 = AddMenuItem(N1, "N10", QStringLiteral("Печать расчетной таблицы"));
  FileReport = AddMenuItem(N1, "FileReport", QStringLiteral("Отчет в PDF..."));
  N8 = AddMenuItem(N1, "N8", QStringLiteral("Выйти из программы (без сохранения)"));
  N2 = MainMenu1->addMenu(QStringLiteral("Помощь"));
  N2->setObjectName(QStringLiteral("N2"));
  N6 = AddMenuItem(N2, "N6", QStringLiteral("Сведения о программе"));
  N9 = AddMenuItem(N2, "N9", QStringLiteral("Методическое пособие"));
  N4 = MainMenu1->addAction(QStringLiteral("Убрать легенду"));
  N4->setObjectName(QStringLiteral("N4"));
}

void TForm1::CreatePopupMenus() {
  auto makeMenu = [this](const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    UseSystemLook(menu);
    return menu;
  };
  PopupMenu1 = makeMenu("PopupMenu1");
  // The diameter menus take their captions from the same data the item handlers write from.
  using norvan::kOuterDiameterItems;
  using norvan::kSdrItems;
  using norvan::kSteelDiameterItems;
  PopupMenu2 = makeMenu("PopupMenu2");
  N251 = AddMenuItem(PopupMenu2, "N251", Text(kSteelDiameterItems[0].caption));
  N321 = AddMenuItem(PopupMenu2, "N321", Text(kSteelDiameterItems[1].caption));
  N401 = AddMenuItem(PopupMenu2, "N401", Text(kSteelDiameterItems[2].caption));
  PopupMenu3 = makeMenu("PopupMenu3");
  SDR91 = AddMenuItem(PopupMenu3, "SDR91", Text(kSdrItems[0].caption));
  SDR111 = AddMenuItem(PopupMenu3, "SDR111", Text(kSdrItems[1].caption));
  SDR1761 = AddMenuItem(PopupMenu3, "SDR1761", Text(kSdrItems[2].caption));
  PopupMenu4 = makeMenu("PopupMenu4");
  N502 = AddMenuItem(PopupMenu4, "N502", Text(kOuterDiameterItems[0].caption));
  N631 = AddMenuItem(PopupMenu4, "N631", Text(kOuterDiameterItems[1].caption));
}

void TForm1::CreateControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  ClientScroll = new QScrollArea(client);
  ClientScroll->setObjectName(QStringLiteral("ClientScroll"));
  ClientScroll->setFrameShape(QFrame::NoFrame);
  ClientScroll->setWidgetResizable(false);
  ClientPane = new norvan::app::ScrollPane;
  ClientPane->setObjectName(QStringLiteral("ClientPane"));
  ClientPane->setAutoFillBackground(true);
  ClientScroll->setWidget(ClientPane);

  // In the layout's order: later controls lie on top of earlier ones.
  auto makeLabel = [this](const char* name, const QString& caption, QRect place, int pixelSize) {
    auto* label = new QLabel(caption, ClientPane);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setProperty("laidOutWidth", place.width());
    label->setFont(LayoutFont("Times New Roman", pixelSize));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    return label;
  };
  Label1 = makeLabel("Label1", QStringLiteral("Гидравлический расчет"), {272, 0, 160, 19}, 16);
  Label4 = makeLabel("Label4", QStringLiteral("Система газораспределения:"), {40, 32, 159, 15}, 13);
  Label5 = makeLabel("Label5", QStringLiteral("Давление газа в точке врезки, Па"),
                     {16, 64, 182, 15}, 13);

  gridModel_ = new norvan::app::GridModel(calculation_.Table(), this);
  StringGrid1 = new norvan::app::GridView(gridModel_, ClientPane);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setFont(LayoutFont("Times New Roman", 13));
  StringGrid1->setGeometry(0, 104, 673, 65);
  StringGrid1->setEnabled(false);
  StringGrid1->setContextMenuPolicy(Qt::NoContextMenu);  // PopupMenu1 opens only from code
  SetCurrentCell(norvan::kColStartNode, 1);

  ComboBox1 = new QComboBox(ClientPane);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (const norvan::Category& category : norvan::kCategories)
    ComboBox1->addItem(Text(category.itemText));
  ComboBox1->setFont(LayoutFont("Times New Roman", 13));
  ComboBox1->setGeometry(216, 32, 265, 23);
  ComboBox1->hide();

  Edit1 = new QLineEdit(ClientPane);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFont(LayoutFont("Times New Roman", 13));
  Edit1->setGeometry(216, 64, 265, 23);
  Edit1->hide();

  ControlBar1 = new norvan::app::LegendPanel(ClientPane);
  ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
  QPalette legendPalette = ControlBar1->palette();
  legendPalette.setColor(QPalette::Window, kPaleGreen);
  ControlBar1->setPalette(legendPalette);
  ControlBar1->setGeometry(0, 245, 697, 58);
  ControlBar1->setEnabled(false);
  ControlBar1->setFocusPolicy(Qt::NoFocus);

  QWidget::setTabOrder(StringGrid1, ComboBox1);
  QWidget::setTabOrder(ComboBox1, Edit1);

  ClientPane->SetLayoutRequestHandler([this] { UpdateClientLayout(); });
}

void TForm1::CreateStatusBars() {
  auto makeBar = [this](const char* name, int height) {
    auto* bar = new QStatusBar(centralWidget());
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(height);
    UseSystemLook(bar);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, kActiveBorder);
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    return bar;
  };
  StatusBar1 = makeBar("StatusBar1", 25);
  StatusBar1Panels[0] = AddPanel(StatusBar1, "StatusBar1Panel0", 520, Qt::AlignLeft,
                                 QStringLiteral("Гидравлический расчет в.1.0"));
  StatusBar2 = makeBar("StatusBar2", 24);
  StatusBar2Panels[0] = AddPanel(StatusBar2, "StatusBar2Panel0", 200, Qt::AlignHCenter,
                                 QStringLiteral("Имя (Номер) текущего расчета"));
  StatusBar2Panels[1] = AddPanel(StatusBar2, "StatusBar2Panel1", 300, Qt::AlignHCenter, QString());
  StatusBar2Panels[2] =
      AddPanel(StatusBar2, "StatusBar2Panel2", 80, Qt::AlignHCenter, QStringLiteral("Время"));
  StatusBar2Panels[3] =
      AddPanel(StatusBar2, "StatusBar2Panel3", 80, Qt::AlignHCenter, QStringLiteral("Дата"));
}

void TForm1::ConnectControls() {
  // Every handler entered from the event loop runs guarded.
  auto bind = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
  };
  connect(N3, &QAction::triggered, this, bind(&TForm1::N3Click));
  connect(FileOpen, &QAction::triggered, this, bind(&TForm1::FileOpenClick));
  connect(FileSave, &QAction::triggered, this, bind(&TForm1::FileSaveClick));
  connect(FileSaveAs, &QAction::triggered, this, bind(&TForm1::FileSaveAsClick));
  connect(N10, &QAction::triggered, this, bind(&TForm1::N10Click));
  connect(FileReport, &QAction::triggered, this, bind(&TForm1::FileReportClick));
  connect(N8, &QAction::triggered, this, bind(&TForm1::N8Click));
  connect(N6, &QAction::triggered, this, bind(&TForm1::N6Click));
  connect(N9, &QAction::triggered, this, bind(&TForm1::N9Click));
  connect(N4, &QAction::triggered, this, bind(&TForm1::N4Click));
  connect(N251, &QAction::triggered, this, bind(&TForm1::N251Click));
  connect(N321, &QAction::triggered, this, bind(&TForm1::N321Click));
  connect(N401, &QAction::triggered, this, bind(&TForm1::N401Click));
  connect(SDR91, &QAction::triggered, this, bind(&TForm1::SDR91Click));
  connect(SDR111, &QAction::triggered, this, bind(&TForm1::SDR111Click));
  connect(SDR1761, &QAction::triggered, this, bind(&TForm1::SDR1761Click));
  connect(N502, &QAction::triggered, this, bind(&TForm1::N502Click));
  connect(N631, &QAction::triggered, this, bind(&TForm1::N631Click));
  connect(Timer1, &QTimer::timeout, this, bind(&TForm1::Timer1Timer));
  // The grid knows its model, not the form: its painting and its edits reach the handlers here.
  StringGrid1->SetCellPainter([this](QPainter& canvas, int col, int row, const QRect& rect) {
    StringGrid1DrawCell(canvas, col, row, rect);
  });
  connect(gridModel_, &norvan::app::GridModel::CellEdited, this,
          [this](int col, int row, const QString& text) {
            RunHandler([&] { StringGrid1SetEditText(col, row, text); });
          });
  ControlBar1->SetPaintHandler(
      [this](QPainter& canvas) { norvan::app::RunGuarded([&] { ControlBar1Paint(canvas); }); });
}

void TForm1::WatchEvents(QObject* watched) {
  // Installing again moves the filter to the front; it is recorded once. Every in-place edit
  // brings a new editor, so the ones already destroyed leave the list.
  watched->installEventFilter(this);
  std::erase_if(watched_, [](const QPointer<QObject>& known) { return known.isNull(); });
  for (const QPointer<QObject>& known : watched_)
    if (known == watched) return;
  watched_.emplace_back(watched);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (FilterCategoryEvent(watched, event)) return true;
  if (FilterEditingEvent(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

// --- the grid ----------------------------------------------------------------------------------

int TForm1::Col() const {
  const QModelIndex current = StringGrid1->currentIndex();
  return current.isValid() ? norvan::app::GridModel::TableCol(current) : norvan::kColStartNode;
}

int TForm1::Row() const {
  const QModelIndex current = StringGrid1->currentIndex();
  return current.isValid() ? norvan::app::GridModel::TableRow(current) : 1;
}

void TForm1::SetCurrentCell(int col, int row) {
  StringGrid1->setCurrentIndex(gridModel_->IndexOf(col, row));
}

void TForm1::GridRowCountChanged() {
  gridModel_->SyncRowCount();
  const int rowCount = calculation_.Table().RowCount();
  if (!StringGrid1->currentIndex().isValid() && rowCount > 1)
    SetCurrentCell(norvan::kColStartNode, rowCount - 1);
}

void TForm1::RefreshGrid() {
  gridModel_->SyncRowCount();
  gridModel_->CellsChanged();
  UpdateWindowCaption();  // the mark of unsaved changes follows every change of the cells
}

void TForm1::RecalcTable() {
  RefreshGrid();  // a repaint is only scheduled; it shows whatever the pass leaves
  calculation_.Recalculate();
}

void TForm1::PropagatePressures() {
  RefreshGrid();
  calculation_.CarryPressures();
}

// The grid fits its columns and rows, every row 24 high plus its grid line.
void TForm1::FitGridSize() {
  using namespace norvan::app;
  StringGrid1->resize(SumOfColumnWidths() + kGridExtraWidth,
                      GridHeight(calculation_.Table().RowCount()));
  UpdateClientLayout();
}

void TForm1::FormResize() {
  SetOuterWidth(StringGrid1->width());
  if (GridRefitDue()) FitGridSize();
}

bool TForm1::GridRefitDue() const {
  const int gridBottom = StringGrid1->y() + StringGrid1->height();
  return OuterHeight() - gridBottom > norvan::app::kRefitMargin;
}

// --- menu commands and the clock ----------------------------------------------------------------

// Exits without a question, as the entry's caption says, whatever is unsaved.
void TForm1::N8Click() {
  exitWithoutSaving_ = true;
  if (!close()) exitWithoutSaving_ = false;
}

void TForm1::N6Click() {
  norvan::app::ShowMessage(
      QStringLiteral("Norvan, версия 1.0.\n"
                     "Гидравлический расчет газопроводов высокого, среднего и низкого давления "
                     "по методике СП 42-101-2003: давление газа в конце каждого участка сети "
                     "от точки врезки до потребителей.\n"
                     "Расчет сохраняется в файл и открывается из файла (меню «Файл»)."),
      this);
}

void TForm1::N9Click() {
  norvan::app::ShowMessage(
      QStringLiteral("При разработке программы  в качестве основы была принята методика "
                     "гидравлического расчета из СП 42-101-2003."),
      this);
}

void TForm1::Timer1Timer() {
  StatusBar2Panels[2]->setText(norvan::app::ClockTimeText(QTime::currentTime()));
  StatusBar2Panels[3]->setText(norvan::app::ClockDateText(QDate::currentDate()));
}

// --- printing -----------------------------------------------------------------------------------

QImage TForm1::ClientAreaImage() {
  UpdateClientLayout();  // labels whose captions changed in this same handler fit them already
  return centralWidget()->grab().toImage();
}

void TForm1::N10Click() {
  // Print scaling fit-to-page, on the default printer, without a dialog.
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (defaultPrinter.isNull())
    throw norvan::app::PrintError("There is no default printer currently selected");
  QPrinter printer(defaultPrinter, QPrinter::HighResolution);
  PrintClientArea(printer);
}

void TForm1::PrintClientArea(QPrinter& printer) {
  const QImage image = ClientAreaImage();
  QPainter painter;
  if (!painter.begin(&printer)) throw norvan::app::PrintError("Printer selected is not valid");
  painter.drawImage(norvan::app::FitToPage(image.size(), QSize(printer.width(), printer.height())),
                    image);
  if (!painter.end()) throw norvan::app::PrintError("Printing failed");
}
