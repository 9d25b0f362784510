#pragma once
#include "platform/geometry/CGFloat.h"
#include "platform/geometry/CGRect.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <memory>

class UIButton;
class UIView;

// The earlier own space's two-way choice under its group strip: an outlined,
// rounded pill centred in the strip, split by a thin line into two buttons
// whose title turns the accent colour when chosen.
class MineSpaceOptionPill {
public:
    static constexpr CGFloat kSideMargin = 100;
    static constexpr CGFloat kHeight = 30;

    struct Side {
        QString title;
        quint64 tag;
    };

    // The pill for a strip of `strip`'s size, not yet placed in it; its two
    // buttons come back in `leftButton` and `rightButton`, without actions.
    static std::shared_ptr<UIView> make(const CGRect& strip, const Side& left, const Side& right,
                                        std::shared_ptr<UIButton>& leftButton,
                                        std::shared_ptr<UIButton>& rightButton);
};
