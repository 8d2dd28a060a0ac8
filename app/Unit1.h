#pragma once

// The main window: its controls, handlers and the state that outlives an event.

#include <QChar>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "app/ErrorGuard.h"
#include "calculation/calculation.h"

class QAction;
class QColor;
class QComboBox;
class QEvent;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class QRect;
class QScrollArea;
class QStatusBar;
class QTableView;
class QTimer;

namespace norvan::app {
class ScrollPane;
class GridModel;
class GridView;
class LegendPanel;
}  // namespace norvan::app

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds every control of the layout; then, unless told otherwise (tests of the layout as
  // created), runs the creation handler FormCreate.
  explicit TForm1(QWidget* parent = nullptr, bool runFormCreate = true);
  ~TForm1() override;

  // --- controls, named as in the layout -------------------------------------------------------
  QMenuBar* MainMenu1 = nullptr;
  QMenu* N1 = nullptr;  // "Файл"
  QAction* N3 = nullptr;
  QAction* FileOpen = nullptr;    // "Открыть расчет..."
  QAction* FileSave = nullptr;    // "Сохранить расчет", Ctrl+S
  QAction* FileSaveAs = nullptr;  // "Сохранить расчет как..."
  QAction* N10 = nullptr;
  QAction* FileReport = nullptr;  // "Отчет в PDF..."
  QAction* N8 = nullptr;
  QMenu* N2 = nullptr;  // "Помощь"
  QAction* N6 = nullptr;
  QAction* N9 = nullptr;
  QAction* N4 = nullptr;  // the legend entry, a command on the bar itself

  QMenu* PopupMenu1 = nullptr;  // node numbers, filled at every selection
  QMenu* PopupMenu2 = nullptr;  // steel diameters
  QAction* N251 = nullptr;
  QAction* N321 = nullptr;
  QAction* N401 = nullptr;
  QMenu* PopupMenu3 = nullptr;  // polyethylene SDR
  QAction* SDR91 = nullptr;
  QAction* SDR111 = nullptr;
  QAction* SDR1761 = nullptr;
  QMenu* PopupMenu4 = nullptr;  // polyethylene outer diameters
  QAction* N502 = nullptr;
  QAction* N631 = nullptr;

  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  norvan::app::GridView* StringGrid1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QStatusBar* StatusBar2 = nullptr;
  norvan::app::LegendPanel* ControlBar1 = nullptr;
  QTimer* Timer1 = nullptr;

  // The status-bar panels: fixed-width labels, panel i of each bar.
  std::array<QLabel*, 1> StatusBar1Panels{};
  std::array<QLabel*, 4> StatusBar2Panels{};

  // The scroll area that is the window's client area above the status bars, and the pane inside
  // it on which the controls sit at their layout coordinates.
  QScrollArea* ClientScroll = nullptr;
  norvan::app::ScrollPane* ClientPane = nullptr;

  // --- state that outlives an event ------------------------------------------------------------
  // The calculation the window shows: CalcName, CategoryCode, the tie-in text, SdrRatio,
  // MaterialClicks, the table of StringGrid1 and NodeCounter.
  norvan::Calculation& Document() { return calculation_; }
  const norvan::Calculation& Document() const { return calculation_; }
  // The window's own state.
  int LegendToggle() const { return legendToggle_; }    // 0: the legend entry hides next; 1: shows
  int InitialHeight() const { return initialHeight_; }  // outer size when FormCreate ran
  int InitialWidth() const { return initialWidth_; }

  // --- handlers ---------------------------------------------------------------------------------
  void FormCreate();
  void ResetCalculation();
  void ClearTable();
  void N3Click();
  void ComboBox1Change();
  void ComboBox1KeyPress(QChar& Key);
  void Edit1Change();
  void Edit1KeyPress(QChar& Key);
  void FilterEditKey(QChar& Key, QLineEdit* Edit);

  void FitGridSize();
  void FormResize();
  void N8Click();
  void N10Click();
  void N6Click();
  void N9Click();
  void Timer1Timer();

  void StringGrid1Click();
  void StringGrid1KeyPress(QChar& Key);
  void FilterGridKey(QChar& Key, QTableView* Grid);
  void Vvod(QAction* Sender);
  void StringGrid1SetEditText(int ACol, int ARow, const QString& Value);

  // Runs for every painted cell of the grid, fixed cells included, after the default drawing;
  // Rect is the cell without its grid line.
  void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
  void ControlBar1Paint(QPainter& Canvas);
  void DrawLegend(QPainter& Canvas);
  void DrawLegendSwatch(QPainter& Canvas, int Left, int Top, int Right, int Bottom,
                        const QColor& Color);
  void N4Click();

  void N251Click();
  void N321Click();
  void N401Click();
  void SDR91Click();
  void SDR111Click();
  void SDR1761Click();
  void N502Click();
  void N631Click();

  // The two passes over the calculation's table; they also schedule the grid's repaint, so the
  // grid shows whatever a pass leaves, even when it stops with an error.
  void RecalcTable();
  void PropagatePressures();

  // --- the window's outer size (frame, title and menu bar included) ------------------------------
  // Without a window manager, or before the window is shown, the frame is zero. Every change of
  // the size runs FormResize, nested, as a size change does; an equal size changes nothing.
  int OuterWidth() const;
  int OuterHeight() const;
  void SetOuterWidth(int width);
  void SetOuterHeight(int height);
  void CentreOnScreen();

  // --- the grid ---------------------------------------------------------------------------------
  // The current cell in table coordinates (column and row of the core's table).
  int Col() const;
  int Row() const;
  void SetCurrentCell(int col, int row);
  // Tells the grid at once that the table's row count changed (clearing); the rows appended
  // while painting reach it by a queued notification instead.
  void GridRowCountChanged();
  // Schedules a repaint of every cell and header after cells were written, and shows in the
  // caption whether there are unsaved changes.
  void RefreshGrid();

  // --- printing ---------------------------------------------------------------------------------
  // The image of the client area with all controls as they are on screen.
  QImage ClientAreaImage();
  // Prints that image, scaled to the page, on the given printer. Throws PrintError with the
  // message the user sees when the job cannot be started or fails.
  void PrintClientArea(QPrinter& printer);

  // --- entering handlers from Qt's event loop ---------------------------------------------------
  // Runs a handler as an entry from the event loop: an error ends it; what the handler's passes
  // left is finished (AfterHandler) and shown before the error's message is.
  template <class Handler>
  void RunHandler(Handler&& handler) {
    const std::optional<std::string> error =
        norvan::app::CatchError(std::forward<Handler>(handler));
    AfterHandler();
    if (error) norvan::app::ShowError(error->c_str());
  }

  // What follows every handler: the append rule on the table the passes left (the grid refitted
  // to its rows while the window is tall enough), the window lengthened when the grid reaches
  // below the legend, and the grid told to repaint.
  void AfterHandler();

  // Lays out the client area for the window's current size: the scroll area and the docked
  // status bars, the scrolled pane's extent, the legend panel anchored to the bottom edge.
  void UpdateClientLayout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void CreatePopupMenus();
  void CreateStatusBars();
  void ConnectControls();
  void SetInnerSize(int width, int height);
  // Whether the window's outer height exceeds the grid's bottom edge by more than 210 pixels:
  // then the grid is refitted to its rows.
  bool GridRefitDue() const;
  QSize FrameExtents() const;
  void NoteFrameExtents();
  void FillCell(QPainter& Canvas, const QRect& Rect, const QColor& Color, int ACol, int ARow);

  // Installs the form's event filter on an object (again: to the front) and records it, so the
  // destructor can take every filter off before the controls go.
  void WatchEvents(QObject* watched);

  norvan::app::GridModel* gridModel_ = nullptr;
  std::vector<QPointer<QObject>> watched_;
  int menuBarHeight_ = 0;
  bool inProgramResize_ = false;
  norvan::Calculation calculation_;
  int legendToggle_ = 0;
  int initialHeight_ = 0;
  int initialWidth_ = 0;
  QSize knownFrame_{0, 0};  // frame extents InitialHeight and InitialWidth already include

  // --- category, tie-in pressure and reset: Unit1Category.cpp, Unit1Reset.cpp ---
 public:
  // Wires the selector and the tie-in pressure box to their handlers (called once, from the
  // constructor, before FormCreate).
  void ConnectCategoryControls();
  // Sees the events of the objects the form filters before they do; true swallows the event.
  bool FilterCategoryEvent(QObject* watched, QEvent* event);
  // Sets the box's text from code: when it differs, the change handler runs at once, nested.
  void SetEdit1Text(const QString& text);
  // Puts the prompt into the selector with no item selected, running none of its handlers.
  void SetComboBox1Prompt();
  // The colour of an input control (its field's background).
  static void SetControlColor(QWidget* control, const QColor& color);
  static QColor ControlColor(const QWidget* control);

 private:
  // Asks for the name of the new calculation and opens it under that name; without a name the
  // table and the selector stay disabled.
  void NameCalculation();
  // Shows and enables what an open calculation needs, under CalcName.
  void OpenCalculation();
  // A text typed into the selector: no item is selected any more, then ComboBox1Change runs.
  void ComboBox1TextTyped();
  // A tie-in pressure over the limit: the message, then the box emptied (nested runs give "0").
  void RejectTieIn(bool silverBox);
  // Empties the tie-in pressure box as a reset does; errors of the passes this runs are dropped.
  void EmptyEdit1ForReset();

  // --- saving and opening: Unit1File.cpp ---
 public:
  void FileOpenClick();
  void FileSaveClick();
  void FileSaveAsClick();
  void FileReportClick();
  // Opens a calculation file in place of the current calculation; a bad file changes nothing and
  // is reported. True when it was opened.
  bool OpenCalculationFile(const QString& path);
  // The file the calculation belongs to (absolute), empty before it was saved or opened.
  const QString& FilePath() const { return filePath_; }
  // Whether the calculation changed since it was last saved, opened or started.
  bool Modified() const;
  // The caption: the file's name once there is one, with the mark of unsaved changes.
  void UpdateWindowCaption();

 private:
  QString DialogFolder() const;
  QString SuggestedPath(const QString& suffix) const;
  bool SaveCalculation(bool askForPath);
  bool SaveCalculationTo(const QString& path);
  void MarkSaved();
  bool MaySetCalculationAside();
  void ShowOpenedCalculation();
  bool TieInAccepted() const;

  QString filePath_;
  std::uint64_t savedRevision_ = 0;
  bool exitWithoutSaving_ = false;

  // --- table editing and pipe sizes: Unit1Editing.cpp, Unit1PipeSizes.cpp ---
 public:
  // Wires the grid's selection, keys and the popup menus' items (called once, from the
  // constructor, before FormCreate).
  void ConnectEditingControls();
  // Sees the events of the objects the form filters before they do; true swallows the event.
  bool FilterEditingEvent(QObject* watched, QEvent* event);
  // The grid's in-place editor was just created for the cell (ACol, ARow).
  void StringGrid1EditorCreated(QLineEdit* editor, int ACol, int ARow);
  // The grid's in-place editing option: set by every selection, on in the flow and length
  // columns only.
  bool GridEditing() const { return gridEditing_; }
  // The in-place editor while it is open on the current cell, else null.
  QLineEdit* StringGrid1Editor() const;
  // Opens the in-place editor on the current cell (when editing is on there), and closes it,
  // handing its text to the cell: what Enter does.
  void ShowEditor();
  void HideEditor();
  // Screen positions of the node menu and of the diameter menus for a row: from the window's
  // outer left and top, the grid's top in the client area and its column widths, never from how
  // far the grid itself is scrolled.
  QPoint NodeMenuPos(int row) const;
  QPoint DiameterMenuPos(int row) const;

 private:
  // Key presses for the grid and for its editor (QKeyEvent underneath).
  bool FilterGridKeyEvent(QEvent* event);
  bool FilterEditorKeyEvent(QEvent* event);
  // Runs StringGrid1KeyPress as its own entry from the event loop; false when an error ended it
  // (the key is not taken then).
  bool TypeGridKey(QChar& key);
  // Delivers a key event to the grid as its own keys move the current cell; a move is a
  // selection.
  void NavigateGrid(QEvent* event);
  // Delivers an event to a widget past the form's own filter.
  void PassEvent(QWidget* target, QEvent* event);
  void TypeOneByOne(QWidget* target, const QString& text, int key, Qt::KeyboardModifiers modifiers);
  bool DragKeepingCurrentCell(QEvent* event);
  bool EditingAllowedHere() const;
  void SetCurrentCellText(const QString& text);
  void WriteSteelDiameter(const norvan::SteelDiameterItem& item);
  void ChooseSdr(const norvan::SdrItem& item);
  void WriteOuterDiameter(const norvan::OuterDiameterItem& item);

  bool gridEditing_ = false;
  QLineEdit* editor_ = nullptr;
  const QEvent* passingEvent_ = nullptr;    // the event the form's filter lets through,
  const QObject* passingTarget_ = nullptr;  // to this widget
  bool keyToEditor_ = false;                // a key is being handed to the editor
};
