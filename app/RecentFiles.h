#pragma once

#include <QStringList>

namespace norvan::app {

// The calculation files opened or saved last, newest first, at most eight, kept in the user's
// settings from one run of the program to the next.
class RecentFiles {
 public:
  static constexpr int kMaxFiles = 8;

  QStringList Files() const;
  // Puts the file first (absolute path), dropping it from further down and the oldest beyond
  // eight.
  void Add(const QString& path);
  void Remove(const QString& path);
};

}  // namespace norvan::app
