#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace norvan {

// A calculation file that cannot be read as one. what() is the batch tool's message (English),
// Russian() the window's; both name the line and the field where there is one.
class FileError : public std::runtime_error {
 public:
  FileError(std::string english, std::string russian)
      : std::runtime_error(std::move(english)), russian_(std::move(russian)) {}

  const std::string& Russian() const { return russian_; }

 private:
  std::string russian_;
};

}  // namespace norvan
