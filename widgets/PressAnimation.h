#pragma once
#include <functional>
#include <memory>
#include <vector>

class UIView;

// The press effect of small buttons: each view shrinks to `scale` over half
// the duration, then, with keepForwards, returns to its normal size over the
// other half (without, it stays shrunk). The completion runs once per view,
// after its second half. Buttons pass 0.8 and 0.5.
class PressAnimation {
public:
    static void scaleWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards,
                                    double scale, double duration, std::function<void()> completeBlock);
};
