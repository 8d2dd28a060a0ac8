#pragma once

#include <QFrame>
#include <functional>

class QPainter;

namespace norvan::app {

// The legend panel ControlBar1: a pale green bevelled panel whose paint event hands a painter,
// translated to the panel's client area (inside the bevel), to the form.
class LegendPanel : public QFrame {
  Q_OBJECT

 public:
  explicit LegendPanel(QWidget* parent = nullptr);

  void SetPaintHandler(std::function<void(QPainter&)> handler) { onPaint_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(QPainter&)> onPaint_;
};

}  // namespace norvan::app
