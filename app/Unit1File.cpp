// Saving and opening a calculation: the file menu's entries, the window's caption with the file's
// name and the mark of unsaved changes, the question before changes are lost.

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStatusBar>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Colors.h"
#include "app/FileDialogs.h"
#include "app/GridMetrics.h"
#include "app/GridView.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "calc/errors.h"
#include "calc/number.h"
#include "calculation/calculation_file.h"
#include "report/report.h"

using norvan::app::Text;

namespace {

QString SaveProblem(const QSaveFile& file) {
  return QStringLiteral("Расчет не сохранен в файл «%1»: %2 (%3). Прежний файл остался как был.")
      .arg(QDir::toNativeSeparators(file.fileName()),
           norvan::report::RussianWriteReason(file.error()), file.errorString());
}

QString OpenProblem(int error) {
  switch (error) {
    case ENOENT:
      return QStringLiteral("нет такого файла");
    case EACCES:
      return QStringLiteral("нет прав на чтение");
    case EISDIR:
      return QStringLiteral("это папка");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

}  // namespace

// --- the caption and the changes ----------------------------------------------------------------

bool TForm1::Modified() const {
  return calculation_.Revision() != savedRevision_;
}

void TForm1::UpdateWindowCaption() {
  const QString caption = QStringLiteral("Гидравлический расчет");
  if (filePath_.isEmpty()) {
    if (windowTitle() != caption) setWindowTitle(caption);
    setWindowModified(false);
    return;
  }
  const QString titled =
      caption + QStringLiteral(" - ") + QFileInfo(filePath_).fileName() + QStringLiteral("[*]");
  if (windowTitle() != titled) setWindowTitle(titled);
  setWindowModified(Modified());
}

void TForm1::MarkSaved() {
  savedRevision_ = calculation_.Revision();
  UpdateWindowCaption();
}

// Before a calculation with changes is replaced: true when it may go (saved, or the user lets the
// changes go), false when the user cancelled or the save failed.
bool TForm1::MaySetCalculationAside() {
  if (calculation_.CalcName().empty() || !Modified()) return true;
  const QString question =
      QStringLiteral("Сохранить изменения в расчете «%1»?").arg(Text(calculation_.CalcName()));
  switch (norvan::app::AskSaveChanges(question, this)) {
    case norvan::app::SaveAnswer::kSave:
      return SaveCalculation(false);
    case norvan::app::SaveAnswer::kDiscard:
      return true;
    case norvan::app::SaveAnswer::kCancel:
      return false;
  }
  return false;
}

// --- saving -------------------------------------------------------------------------------------

// Where the file dialogs start: the calculation's own folder once it has a file.
QString TForm1::DialogFolder() const {
  return filePath_.isEmpty() ? QDir::homePath() : QFileInfo(filePath_).absolutePath();
}

// A file named after the calculation, in the dialogs' folder.
QString TForm1::SuggestedPath(const QString& suffix) const {
  return QDir(DialogFolder())
      .filePath(norvan::app::FileNameFor(Text(calculation_.CalcName()), suffix));
}

bool TForm1::SaveCalculation(bool askForPath) {
  QString path = filePath_;
  if (askForPath || path.isEmpty()) {
    path = norvan::app::AskSavePath(SuggestedPath(QStringLiteral("csv")), this);
    if (path.isEmpty()) return false;
  }
  if (!SaveCalculationTo(path)) return false;
  filePath_ = QFileInfo(path).absoluteFilePath();
  MarkSaved();
  return true;
}

// A new file beside the old one, flushed to the disk, then renamed over it: the old file stays
// whole whatever fails on the way.
bool TForm1::SaveCalculationTo(const QString& path) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  if (written) {
    written = norvan::WriteCalculation(calculation_, [&file](std::string_view piece) {
      return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
             static_cast<qint64>(piece.size());
    });
  }
  if (written) written = file.commit();
  if (!written) {
    const QString problem = SaveProblem(file);
    file.cancelWriting();
    norvan::app::ShowFileProblem(problem, this);
  }
  return written;
}

void TForm1::FileSaveClick() {
  SaveCalculation(false);
}

void TForm1::FileSaveAsClick() {
  SaveCalculation(true);
}

// --- the report ---------------------------------------------------------------------------------

// The report of the calculation as it stands, written as a save is: whole or not at all.
void TForm1::FileReportClick() {
  const QString path = norvan::app::AskReportPath(SuggestedPath(QStringLiteral("pdf")), this);
  if (path.isEmpty()) return;
  if (!filePath_.isEmpty() && QFileInfo(path).absoluteFilePath() == filePath_) {
    norvan::app::ShowFileProblem(
        QStringLiteral("Отчет не записан: «%1» — файл этого расчета, отчет его бы заменил.")
            .arg(QDir::toNativeSeparators(path)),
        this);
    return;
  }
  QString problem;
  if (!norvan::report::WriteReport(calculation_, path, QDate::currentDate(), &problem))
    norvan::app::ShowFileProblem(problem, this);
}

// --- opening ------------------------------------------------------------------------------------

void TForm1::FileOpenClick() {
  if (!MaySetCalculationAside()) return;
  const QString path = norvan::app::AskOpenPath(DialogFolder(), this);
  if (!path.isEmpty()) OpenCalculationFile(path);
}

bool TForm1::OpenCalculationFile(const QString& path) {
  const QString shownName = QDir::toNativeSeparators(path);
  const norvan::FileHandle file(std::fopen(QFile::encodeName(path).constData(), "rb"));
  if (!file || QFileInfo(path).isDir()) {
    const int error = file ? EISDIR : errno;
    norvan::app::ShowFileProblem(
        QStringLiteral("Файл «%1» не открыт: %2.").arg(shownName, OpenProblem(error)), this);
    return false;
  }
  // The whole file is read before anything of the open calculation changes.
  norvan::Calculation opened;
  try {
    norvan::LineReader reader(file.get());
    opened = norvan::ReadCalculation(reader);
  } catch (const norvan::FileError& error) {
    norvan::app::ShowFileProblem(
        QStringLiteral("Файл «%1» не открыт. %2.").arg(shownName, Text(error.Russian())), this);
    return false;
  }
  if (opened.Table().RowCount() < 2) opened.Table().ClearTable();

  calculation_.TakeContentOf(std::move(opened));
  filePath_ = QFileInfo(path).absoluteFilePath();
  ShowOpenedCalculation();
  // The computed cells are computed again; an error of the passes is shown like any other, the
  // calculation opened all the same.
  QString passError;
  try {
    calculation_.Recompute();
  } catch (const norvan::CalcError& error) {
    passError = Text(error.what());
  }
  RefreshGrid();
  MarkSaved();
  if (!passError.isEmpty()) norvan::app::ShowError(passError.toUtf8().constData());
  return true;
}

// The window as an open calculation shows it: as a new calculation does, and with the category
// and the tie-in pressure of the file as if chosen and typed.
void TForm1::ShowOpenedCalculation() {
  const norvan::Category* category = calculation_.ChosenCategory();
  if (category != nullptr) {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(norvan::ItemOf(*category));
    Label5->setText(Text(category->tieInLabel));
    StatusBar1Panels[0]->setText(Text(category->hint));
    SetControlColor(ComboBox1, norvan::app::kCream);
  } else {
    SetComboBox1Prompt();
    SetControlColor(ComboBox1, norvan::app::kSilver);
  }
  {
    const QSignalBlocker blocker(Edit1);
    Edit1->setText(Text(calculation_.TieInText()));
  }
  Edit1->setEnabled(category != nullptr);
  SetControlColor(Edit1, TieInAccepted() ? norvan::app::kCream : norvan::app::kSilver);

  // The grid as rows appended one by one would have left it: fitted while the window is tall
  // enough, scrolling after that.
  SetOuterHeight(initialHeight_);
  SetOuterWidth(initialWidth_);
  GridRowCountChanged();
  SetCurrentCell(norvan::kColStartNode, 1);
  StringGrid1->scrollToTop();
  const int rowCount = calculation_.Table().RowCount();
  StringGrid1->resize(StringGrid1->width(), norvan::app::GridHeight(std::min(rowCount, 2)));
  for (int rows = 3; rows <= rowCount && GridRefitDue(); ++rows)
    StringGrid1->resize(StringGrid1->width(), norvan::app::GridHeight(rows));
  UpdateClientLayout();
  SetOuterWidth(StringGrid1->width());

  OpenCalculation();
}

// Whether the tie-in pressure box holds a value its category accepts (its colour then is cream).
bool TForm1::TieInAccepted() const {
  const norvan::Category* category = calculation_.ChosenCategory();
  const std::string& text = calculation_.TieInText();
  if (category == nullptr || text.empty()) return false;
  try {
    return norvan::TieInWithinLimits(category, norvan::StrToFloat(text));
  } catch (const norvan::CalcError&) {
    return false;
  }
}

// --- closing ------------------------------------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) {
  // Only a calculation that belongs to a file asks; the exit command never asks.
  if (!exitWithoutSaving_ && !filePath_.isEmpty() && Modified()) {
    bool mayClose = false;
    RunHandler([&] { mayClose = MaySetCalculationAside(); });
    if (!mayClose) {
      event->ignore();
      return;
    }
  }
  QMainWindow::closeEvent(event);
}
