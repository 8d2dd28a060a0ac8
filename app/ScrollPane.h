#pragma once

#include <QWidget>
#include <functional>

namespace norvan::app {

// The pane inside the window's scroll area on which the controls sit at their layout coordinates.
// It reports every layout request (a child shown, hidden, or its text changed) so the form can
// size its labels to their captions and recompute the scrolled extent.
class ScrollPane : public QWidget {
  Q_OBJECT

 public:
  explicit ScrollPane(QWidget* parent = nullptr);

  void SetLayoutRequestHandler(std::function<void()> handler) {
    onLayoutRequest_ = std::move(handler);
  }

 protected:
  bool event(QEvent* event) override;

 private:
  std::function<void()> onLayoutRequest_;
};

}  // namespace norvan::app
