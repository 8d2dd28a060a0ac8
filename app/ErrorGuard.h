#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace norvan::app {

// Shows an error message in a message box captioned with the application title, unless an error
// box is open already: one error box at a time.
void ShowError(const char* message);

// Shows the message once control is back in the event loop: for errors raised inside a widget's
// own event processing, which a modal box there would tear down under it (the box takes the
// focus, the view closes its in-place editor, and the editor's key handling would return into a
// deleted widget).
void ShowErrorLater(const char* message);

// Whether an error box is open now.
bool ErrorBoxOpen();

// The one place where errors are caught. Every entry from Qt's event loop into a handler runs
// through here: an error ends the handler (and every handler it nested) at the point where it was
// raised, and its exact message is shown.
template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

// Runs the handler and hands back the message of the error that ended it, for a caller that has
// something to finish before the message is shown.
template <class Handler>
std::optional<std::string> CatchError(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

// As RunGuarded, but the message is shown after the current event has been handled.
template <class Handler>
void RunGuardedShowLater(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorLater(error.what());
  }
}

}  // namespace norvan::app
