#pragma once

// The window's controls as tests and benchmarks reach them: the form keeps them private, so they
// are found by the names the layout gives them, once per window.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <array>

#include "app/GridView.h"
#include "app/LegendPanel.h"
#include "app/ScrollPane.h"
#include "app/Unit1.h"

namespace norvan::testing {

struct FormControls {
  QMenuBar* MainMenu1;
  QMenu* N1;
  QAction *N3, *FileOpen, *FileSave, *FileSaveAs, *N10, *FileReport, *N8;
  QAction *FilePrintReport, *FileReportFields;
  QMenu *RecentMenu, *EditMenu;
  QAction *EditUndo, *EditRedo, *EditCopy, *EditPaste;
  QMenu* N2;
  QAction *N6, *N9, *N4;
  QMenu *PopupMenu1, *PopupMenu2, *PopupMenu3, *PopupMenu4;
  QAction *N251, *N321, *N401, *SDR91, *SDR111, *SDR1761, *N502, *N631;
  QLabel *Label1, *Label4, *Label5;
  norvan::app::GridView* StringGrid1;
  QStatusBar* StatusBar1;
  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QStatusBar* StatusBar2;
  norvan::app::LegendPanel* ControlBar1;
  QTimer* Timer1;
  std::array<QLabel*, 1> StatusBar1Panels;
  std::array<QLabel*, 4> StatusBar2Panels;
  QScrollArea* ClientScroll;
  norvan::app::ScrollPane* ClientPane;
};

namespace detail {

template <class T>
T* Named(const QObject& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  Q_ASSERT_X(found != nullptr, "FormControls", name);
  return found;
}

// Kept as a child of the window, so it goes with it; found by its name (it has no meta-object of
// its own to be told apart by).
inline constexpr char kCacheName[] = "norvanTestControls";
class ControlsCache : public QObject {
 public:
  ControlsCache(QObject* parent, const FormControls& controls)
      : QObject(parent), controls(controls) {
    setObjectName(QString::fromLatin1(kCacheName));
  }
  FormControls controls;
};

inline FormControls FindControls(const TForm1& form) {
  const auto action = [&](const char* name) { return Named<QAction>(form, name); };
  const auto menu = [&](const char* name) { return Named<QMenu>(form, name); };
  const auto label = [&](const char* name) { return Named<QLabel>(form, name); };
  FormControls c{};
  c.MainMenu1 = Named<QMenuBar>(form, "MainMenu1");
  c.N1 = menu("N1");
  c.N3 = action("N3");
  c.FileOpen = action("FileOpen");
  c.FileSave = action("FileSave");
  c.FileSaveAs = action("FileSaveAs");
  c.N10 = action("N10");
  c.FileReport = action("FileReport");
  c.FilePrintReport = action("FilePrintReport");
  c.FileReportFields = action("FileReportFields");
  c.N8 = action("N8");
  c.RecentMenu = menu("RecentMenu");
  c.EditMenu = menu("EditMenu");
  c.EditUndo = action("EditUndo");
  c.EditRedo = action("EditRedo");
  c.EditCopy = action("EditCopy");
  c.EditPaste = action("EditPaste");
  c.N2 = menu("N2");
  c.N6 = action("N6");
  c.N9 = action("N9");
  c.N4 = action("N4");
  c.PopupMenu1 = menu("PopupMenu1");
  c.PopupMenu2 = menu("PopupMenu2");
  c.PopupMenu3 = menu("PopupMenu3");
  c.PopupMenu4 = menu("PopupMenu4");
  c.N251 = action("N251");
  c.N321 = action("N321");
  c.N401 = action("N401");
  c.SDR91 = action("SDR91");
  c.SDR111 = action("SDR111");
  c.SDR1761 = action("SDR1761");
  c.N502 = action("N502");
  c.N631 = action("N631");
  c.Label1 = label("Label1");
  c.Label4 = label("Label4");
  c.Label5 = label("Label5");
  c.StringGrid1 = Named<norvan::app::GridView>(form, "StringGrid1");
  c.StatusBar1 = Named<QStatusBar>(form, "StatusBar1");
  c.ComboBox1 = Named<QComboBox>(form, "ComboBox1");
  c.Edit1 = Named<QLineEdit>(form, "Edit1");
  c.StatusBar2 = Named<QStatusBar>(form, "StatusBar2");
  c.ControlBar1 = Named<norvan::app::LegendPanel>(form, "ControlBar1");
  c.Timer1 = Named<QTimer>(form, "Timer1");
  c.StatusBar1Panels = {label("StatusBar1Panel0")};
  c.StatusBar2Panels = {label("StatusBar2Panel0"), label("StatusBar2Panel1"),
                        label("StatusBar2Panel2"), label("StatusBar2Panel3")};
  c.ClientScroll = Named<QScrollArea>(form, "ClientScroll");
  c.ClientPane = Named<norvan::app::ScrollPane>(form, "ClientPane");
  return c;
}

}  // namespace detail

// The controls of a window, by their layout names.
inline const FormControls& Ctl(const TForm1& form) {
  auto* cache = static_cast<detail::ControlsCache*>(form.findChild<QObject*>(
      QString::fromLatin1(detail::kCacheName), Qt::FindDirectChildrenOnly));
  if (cache == nullptr)
    cache = new detail::ControlsCache(const_cast<TForm1*>(&form), detail::FindControls(form));
  return cache->controls;
}

}  // namespace norvan::testing
