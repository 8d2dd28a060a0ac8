#pragma once

#include <QRect>
#include <QSize>

namespace norvan::app {

// Where the image of the window goes on a printed page: at the top-left corner, scaled by one
// factor for both directions so that it fills the page's height, or its width when the height
// would make it too wide. Each product and quotient is rounded to the nearest device pixel.
QRect FitToPage(QSize image, QSize page);

}  // namespace norvan::app
