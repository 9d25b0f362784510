#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIColor.h"
#include "widgets/screens/ViewPagerDelegate.h"

#include <QtCore/QString>
#include <memory>

class UIButton;

// The tab strip the app's pagers share: tabs on top sharing the screen's
// width evenly, titles black on white turning accent when selected, the
// accent indicator over a pale grey strip, or over a white one that spans
// the screen before its tabs come.
class PagerTabs {
public:
    enum class Look { shaded, white };

    // One tab's title button, system 18. It takes no touches: the pager's
    // tab around it takes the tap.
    static std::shared_ptr<UIButton> button(const CGRect& frame, const QString& title);
    // The option answers for `tabCount` tabs (none yet: the default width).
    static double option(ViewPagerOption option, double tabHeight, quint64 tabCount, double defaultValue,
                         Look look = Look::shaded);
    static UIColor color(ViewPagerComponent component, const UIColor& defaultColor, Look look = Look::shaded);
};
