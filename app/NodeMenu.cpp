#include "app/NodeMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <algorithm>

namespace norvan::app {

namespace {

constexpr qint64 kNewNumberAfterMs = 1000;

// The application's style, but a menu taller than the screen scrolls instead of growing columns.
class ScrollingMenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

bool IsDigit(const QString& text) {
  return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

}  // namespace

void ExecOnScreen(QMenu* menu, QPoint at, const QWidget* window) {
  const QScreen* screen = window != nullptr ? window->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    menu->ensurePolished();
    const QSize size = menu->sizeHint().boundedTo(area.size());
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
  }
  menu->exec(at);
}

NodeMenu::NodeMenu(QWidget* parent) : QMenu(parent) {
  auto* style = new ScrollingMenuStyle;
  style->setParent(this);
  setStyle(style);
}

void NodeMenu::showEvent(QShowEvent* event) {
  typed_.clear();
  QMenu::showEvent(event);
}

void NodeMenu::keyPressEvent(QKeyEvent* event) {
  if (IsDigit(event->text()) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (!sinceLastDigit_.isValid() || sinceLastDigit_.elapsed() > kNewNumberAfterMs) typed_.clear();
    sinceLastDigit_.start();
    typed_ += event->text();
    MoveToTyped();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Backspace && !typed_.isEmpty()) {
    typed_.chop(1);
    sinceLastDigit_.start();
    MoveToTyped();
    event->accept();
    return;
  }
  QMenu::keyPressEvent(event);
}

// The entry of the typed number, or else the first whose number begins with it.
void NodeMenu::MoveToTyped() {
  if (typed_.isEmpty()) return;
  QAction* first = nullptr;
  for (QAction* action : actions()) {
    if (action->text() == typed_) {
      setActiveAction(action);
      return;
    }
    if (first == nullptr && action->text().startsWith(typed_)) first = action;
  }
  if (first != nullptr) setActiveAction(first);
}

}  // namespace norvan::app
