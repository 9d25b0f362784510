#pragma once
#include "platform/geometry/CGRect.h"

#include <functional>
#include <memory>

class QString;
class UIBarButtonItem;
class UIColor;

// A bar item of a set size whose picture lights up in a colour when pressed.
class UIBarButtonItemTinted {
public:
    // A button of `size` at the origin: the named picture, and when
    // highlighted that picture with the colour laid over its shading.
    static std::shared_ptr<UIBarButtonItem> barButtonItemWithSize(CGSize size,
                                                                  std::weak_ptr<const void> target,
                                                                  std::function<void()> selector,
                                                                  const QString& ImgName,
                                                                  const UIColor& hlImageColor);
};
