#include "app/PrintScale.h"

#include <cstdint>

namespace norvan::app {

namespace {
// a * b / c rounded to the nearest integer, halves away from zero, without intermediate overflow.
int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = (c > 0 ? c : -c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}
}  // namespace

QRect FitToPage(QSize image, QSize page) {
  if (image.isEmpty()) return {};
  const int widthAtPageHeight = MulDivRounded(image.width(), page.height(), image.height());
  if (widthAtPageHeight < page.width()) return {0, 0, widthAtPageHeight, page.height()};
  return {0, 0, page.width(), MulDivRounded(image.height(), page.width(), image.width())};
}

}  // namespace norvan::app
