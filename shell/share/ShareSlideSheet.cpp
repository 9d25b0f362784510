/*
 * Shared behaviour for bottom share sheets: a dimmed cover that closes the sheet when tapped, the
 * slide in and out through BottomSlide, and a back button that a subclass places under its
 * content. showSheetInView adds the cover before the sheet, so the sheet lies above it. The back
 * button and a tap on the cover both end in closeSheet, which drops the cover after the slide
 * finishes.
 */
#include "shell/share/ShareSlideSheet.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/BottomSlide.h"
#include "widgets/Palette.h"

namespace {
constexpr CGFloat kShareSheetSide = 30;
constexpr CGFloat kShareSheetBackHeight = 40;
}  // namespace

ShareSlideSheet::ShareSlideSheet(const CGRect& frame) : UIView(frame) {}

std::shared_ptr<UIView> ShareSlideSheet::coverView() {
    if (cover_) return cover_;
    cover_ = UIView::create();
    cover_->setBackgroundColor(palette::backdrop());
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<ShareSlideSheet>(sharedView()), &ShareSlideSheet::coverViewTap);
    cover_->addGestureRecognizer(tap);
    return cover_;
}

void ShareSlideSheet::showSheetInView(const std::shared_ptr<UIView>& host) {
    if (!host) return;
    auto cover = coverView();
    cover->setFrame(host->bounds());
    host->addSubview(cover);
    BottomSlide::showInView(sharedView(), host);
}

void ShareSlideSheet::closeSheet() {
    // The cover goes only after the slide-out completes, and only while the sheet still lives.
    // Resetting it lets coverView() build a fresh one for the next show.
    BottomSlide::close(sharedView(), weakGuard(sharedView(), [this] {
                           if (cover_) cover_->removeFromSuperview();
                           cover_.reset();
                       }));
}

void ShareSlideSheet::backButtonClick(UIButton&) {
    // The subclass's back action runs before the sheet starts to close.
    runBackBlock();
    closeSheet();
}

void ShareSlideSheet::coverViewTap(UIGestureRecognizer&) {
    closeSheet();
}

// Uses the sheet's current width; the button is made on the first call and only moved on later
// ones. With width 320 and top 200 it sits at (30, 200, 260, 40) and the sheet becomes 250 tall.
void ShareSlideSheet::placeBackButton(CGFloat top) {
    const CGFloat width = frame().size.width;
    if (!backButton_) {
        backButton_ = UIButton::create();
        backButton_->setBackgroundColor(palette::background());
        backButton_->layer()->setCornerRadius(5);
        backButton_->setTitle(QStringLiteral("返回"), UIControlState::normal);
        backButton_->setTitleColor(palette::darkInk(), UIControlState::normal);
        backButton_->setAdjustsImageWhenHighlighted(false);
        backButton_->addTarget(std::static_pointer_cast<ShareSlideSheet>(sharedView()),
                               &ShareSlideSheet::backButtonClick,
                               UIControlEvents(UIControlEvent::touchUpInside));
    }
    backButton_->setFrame(CGRect(kShareSheetSide, top, width - 2 * kShareSheetSide, kShareSheetBackHeight));
    addSubview(backButton_);
    CGRect f = frame();
    f.size.height = top + kShareSheetBackHeight + 10;
    setFrame(f);
}
