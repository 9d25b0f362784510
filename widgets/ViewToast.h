#pragma once
#include <QtCore/QtGlobal>

#include <memory>

class UIGestureRecognizer;
class UIView;

// A view-level toast: a tip view the caller builds and sizes, placed in the
// window's root container and faded out after a time. At most one tip (tag
// 30000) is up; a new one replaces it at once. The removals are delayed
// performs in the default run-loop mode, so they wait while a list is dragged.
class ViewToast {
public:
    static constexpr int tipViewTag = 30000;

    // Location style: 0 puts the tip's top at 70, 1 at the container's
    // vertical centre, 2 at the container's height - 100; other styles keep
    // the tip's y. With hasCover a black veil (alpha 0.2) lies under the tip;
    // a tap on it hides both only with coverTapHide. Without a root container
    // nothing is shown.
    static void showToastWithTipView(const std::shared_ptr<UIView>& tipView, float showTime,
                                     quint64 locationStyle, bool hasCover, bool coverTapHide);
    // The cover's tap: removes the cover at once and fades the tip out.
    static void coverViewTap(UIGestureRecognizer& recognizer);
    // Fades to alpha 0 over 1 s, removes the view, sets its alpha back to 1.
    static void removeTipView(const std::shared_ptr<UIView>& view);
};
