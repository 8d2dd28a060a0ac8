#include "app/ScrollPane.h"

#include <QEvent>

namespace norvan::app {

ScrollPane::ScrollPane(QWidget* parent) : QWidget(parent) {}

bool ScrollPane::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest && onLayoutRequest_) onLayoutRequest_();
  return QWidget::event(event);
}

}  // namespace norvan::app
