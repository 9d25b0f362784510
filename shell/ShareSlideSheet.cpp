/*
 * A bottom sheet that slides up from below its host over a dimmed cover, and slides back down to
 * close. showSheetInView adds the cover, then the sheet, and animates the sheet in. closeSheet
 * animates it out and, once that finishes, removes both and drops the cover, so the next showing
 * builds a fresh one. A tap on the cover and the back button both lead to closeSheet, the button
 * after running the back block. placeBackButton sets the sheet's own height from the button's top.
 */
#include "shell/ShareSlideSheet.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"

namespace {
// The back button's left and right inset, and its height.
constexpr CGFloat kShareSheetSide = 30;
constexpr CGFloat kShareSheetBackHeight = 40;
}  // namespace

ShareSlideSheet::ShareSlideSheet(const CGRect& frame) : UIView(frame) {}

// closeSheet resets cover_, so each showing gets a new cover and tap. The tap holds the sheet
// weakly because the sheet owns the cover; a strong capture would keep both alive.
std::shared_ptr<UIView> ShareSlideSheet::coverView() {
    if (cover_) return cover_;
    cover_ = UIView::create();
    cover_->setBackgroundColor(palette::tipCover());
    auto tap = UITapGestureRecognizer::create();
    std::weak_ptr<ShareSlideSheet> weak = std::static_pointer_cast<ShareSlideSheet>(sharedView());
    tap->addAction([weak](UIGestureRecognizer& gesture) {
        if (auto sheet = weak.lock()) sheet->coverViewTap(gesture);
    });
    cover_->addGestureRecognizer(tap);
    return cover_;
}

void ShareSlideSheet::showSheetInView(const std::shared_ptr<UIView>& host) {
    if (!host) return;
    auto cover = coverView();
    cover->setFrame(host->bounds());
    // The cover goes in first, so the sheet added after it lies above it.
    host->addSubview(cover);
    CGRect f = frame();
    // The sheet starts just below the host's bottom edge and slides until its bottom meets the
    // host's: a 600-high host and a 200-high sheet move from y 600 to y 400.
    f.origin.y = host->frame().size.height;
    setFrame(f);
    host->addSubview(sharedView());
    const CGFloat top = host->frame().size.height - f.size.height;
    std::weak_ptr<UIView> weak = sharedView();
    UIView::animate(kSlideDuration, [weak, top] {
        if (auto v = weak.lock()) {
            CGRect moved = v->frame();
            moved.origin.y = top;
            v->setFrame(moved);
        }
    });
}

void ShareSlideSheet::closeSheet() {
    UIView* host = superview();
    // Without a superview, the sheet slides to its own current bottom edge, that is, down by its
    // own height.
    const CGFloat bottom = host ? host->frame().size.height : frame().maxY();
    std::weak_ptr<ShareSlideSheet> weak = std::static_pointer_cast<ShareSlideSheet>(sharedView());
    UIView::animate(
        kSlideDuration,
        [weak, bottom] {
            if (auto v = weak.lock()) {
                CGRect moved = v->frame();
                moved.origin.y = bottom;
                v->setFrame(moved);
            }
        },
        [weak](bool) {
            auto v = weak.lock();
            if (!v) return;
            v->removeFromSuperview();
            if (v->cover_) v->cover_->removeFromSuperview();
            v->cover_.reset();
        });
}

void ShareSlideSheet::backButtonClick(UIButton&) {
    runBackBlock();
    closeSheet();
}

void ShareSlideSheet::coverViewTap(UIGestureRecognizer&) { closeSheet(); }

void ShareSlideSheet::placeBackButton(CGFloat top) {
    const CGFloat width = frame().size.width;
    // The button is built and wired once; later calls only move it and refit the sheet.
    if (!backButton_) {
        backButton_ = UIButton::create();
        backButton_->setBackgroundColor(UIColor::whiteColor());
        backButton_->layer()->setCornerRadius(5);
        backButton_->setTitle(QStringLiteral("返回"), UIControlState::normal);
        backButton_->setTitleColor(UIColor::blackColor(), UIControlState::normal);
        backButton_->setAdjustsImageWhenHighlighted(false);
        std::weak_ptr<ShareSlideSheet> weak = std::static_pointer_cast<ShareSlideSheet>(sharedView());
        backButton_->addTarget(
            weak,
            [weak](UIControl& sender) {
                if (auto sheet = weak.lock()) sheet->backButtonClick(static_cast<UIButton&>(sender));
            },
            UIControlEvents(UIControlEvent::touchUpInside));
    }
    // In a 375-wide sheet the button is 315 wide at x 30. The sheet then ends 10 below the button,
    // so a top of 120 gives a height of 170.
    backButton_->setFrame(CGRect(kShareSheetSide, top, width - 2 * kShareSheetSide, kShareSheetBackHeight));
    addSubview(backButton_);
    CGRect f = frame();
    f.size.height = top + kShareSheetBackHeight + 10;
    setFrame(f);
}
