#pragma once

#include <exception>
#include <utility>

namespace norvan::app {

// Shows an error message in a message box captioned with the application title, unless an error
// box is open already: one error box at a time.
void ShowError(const char* message);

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

}  // namespace norvan::app
