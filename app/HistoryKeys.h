#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace norvan::app {

// Whether a key is the window's undo or redo. A line edit would take these for its own history
// of the text: the tie-in box and the grid's editor leave them to the window's, which holds the
// keys typed into them as a step too.
inline bool IsHistoryKey(const QKeyEvent& key) {
  const QKeyCombination typed = key.keyCombination();
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         typed == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// For an event filter: the shortcut-override of an undo or redo key, refused on the line edit's
// behalf, so the window's shortcut runs. True when the event was one.
inline bool LeaveHistoryKeyToWindow(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  if (!IsHistoryKey(*static_cast<QKeyEvent*>(event))) return false;
  event->ignore();
  return true;
}

}  // namespace norvan::app
