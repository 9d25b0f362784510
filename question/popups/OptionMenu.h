#pragma once
#include "platform/geometry/CGRect.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class HorizMenu;
class UIView;

// The option menu of the question and main-answer headers: the first time on
// a device a guide picture stands in for it; then "删除" for the author, or
// "举报" and "没劲" for everybody else, left of the option button.
class OptionMenu {
public:
    using Action = std::function<void(UIView&)>;
    struct Actions {
        Action remove;
        Action report;
        Action boring;
    };
    // Null when the guide was shown instead.
    static std::shared_ptr<HorizMenu> show(const QString& guideKey, const QString& guidePicture, bool own,
                                           const UIView& anchorParent, const CGRect& anchor,
                                           const Actions& actions);
    // An item's press, then the menu closes half a second later.
    static void itemPressed(UIView& item, const std::shared_ptr<HorizMenu>& menu);
};
