#pragma once
#include "platform/geometry/CGFloat.h"

class QImage;
class UIView;

namespace view_snapshot {
// The view and its subtree drawn into an image of its bounds size at `scale`
// (0 = the screen's; the image's device-pixel ratio is the scale), not opaque,
// after a forced layout. Works for views in no window and views larger than
// the screen. What is shown now is drawn (during an animation, its current
// frame); a hidden view gives a transparent image.
QImage render(UIView& view, CGFloat scale = 0);
}  // namespace view_snapshot
