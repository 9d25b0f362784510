#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

class PopoverView;

class PopoverViewDelegate {
public:
    virtual ~PopoverViewDelegate() = default;
    // An item of a list popover was chosen. The popover stays; the owner
    // dismisses it (often a little later).
    virtual Implemented popoverView(PopoverView&, int /*didSelectItemAtIndex*/) { return Implemented::no; }
    // The popover has gone (a tap outside, or dismiss()).
    virtual Implemented popoverViewDidDismiss(PopoverView&) { return Implemented::no; }
};

// A content view shown at an anchor in a window: the content's top edge is
// at the anchor's height, centred on its x within the window, with a small
// arrow above pointing at the anchor. The popover covers the window while
// shown: a tap outside the content dismisses it (animated) and reports it.
class PopoverView : public UIView {
public:
    static std::shared_ptr<PopoverView> create();

    std::shared_ptr<PopoverViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PopoverViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // `inView`'s window (else the key window) shows it; the point is in
    // `inView`'s coordinates (null: the window's).
    void showAtPoint(CGPoint point, const UIView* inView, std::shared_ptr<UIView> contentView);
    // A list of items, one 44 pt row each; a tap chooses one.
    void showAtPoint(CGPoint point, const UIView* inView, const QStringList& items);
    // Fades out over 0.2 s when animated, then leaves and reports it.
    void dismiss(bool animated);
    bool isShowing() const { return showing_; }

    std::shared_ptr<UIView> contentView() const { return content_; }
    static constexpr CGFloat arrowHeight = 8;
    static constexpr double fadeDuration = 0.2;
    static constexpr CGFloat rowHeight = 44;

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesBegan(const UITouches&, UIEvent*) override {}
    void touchesMoved(const UITouches&, UIEvent*) override {}
    void touchesCancelled(const UITouches&, UIEvent*) override {}
    void drawRect(QPainter& painter) override;

protected:
    PopoverView();

private:
    void finish();

    std::weak_ptr<PopoverViewDelegate> delegate_;
    std::shared_ptr<UIView> content_;
    CGPoint anchor_;
    bool showing_ = false;
};
