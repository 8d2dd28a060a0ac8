#pragma once

#include <stdexcept>

namespace norvan::cli {

// Bad command line: what() is the complaint; the usage line follows it on standard error.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bad input (a line, a field, the tie-in pressure, a file that cannot be read): what() is the
// whole message after the program's name.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norvan::cli
