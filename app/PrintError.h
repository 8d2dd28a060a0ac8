#pragma once

#include <stdexcept>

namespace norvan::app {

// Printing could not be started or failed; what() is the message the user sees.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvan::app
