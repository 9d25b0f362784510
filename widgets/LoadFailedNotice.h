#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QString>

#include <memory>

class UIView;

// How a list tells that a load failed (no reply, an error page, a reply it
// could not read), so that a failure never reads as an empty list: the same
// words everywhere, as a line standing in a list that has nothing to show or
// as a toast over one that keeps its rows.
class LoadFailedNotice {
public:
    static QString text() { return QStringLiteral("加载失败，下拉刷新重试"); }
    // The line on the list's background, `width` wide and 80 high.
    static std::shared_ptr<UIView> makeView(CGFloat width);
    // The toast: 1 s at the bottom.
    static void toast();
    // The toast, when the user looks at `list` (UIViewExtension::isOnScreen):
    // a list that loads aside, as a pager's page beside the screen, says
    // nothing over another one.
    static void toastOver(const UIView& list);
};
