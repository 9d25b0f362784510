#pragma once

#include "platform/geometry/CGRect.h"

class QColor;
class QImage;

// Region checks on a drawn screen, in points: the scale is the image's width
// over the screen's (an image read back from a file has lost its pixel ratio).
namespace image_regions {

double scaleOf(const QImage& image);
// Pixels within `tolerance` of `colour` on every channel, inside `rect`.
int countNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance = 24);
// The share of such pixels in `rect`, 0 to 1.
double shareNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance = 24);
QColor pixelAt(const QImage& image, CGFloat x, CGFloat y);
// Pixels of the accent's close neighbours in the palette (see
// widget_pixels::accentNeighbours): a check of the accent asks this to be 0.
int accentNeighbours(const QImage& image, const CGRect& rect);
// `colour` under a black cover of `coverAlpha` (the first-open guide's veil).
QColor veiled(const QColor& colour, double coverAlpha);

}  // namespace image_regions
