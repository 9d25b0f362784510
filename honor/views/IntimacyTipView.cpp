/*
 * Builds and runs the full-screen rules page. initWithFrame sizes the view and builds a scroll
 * view for the picture, a close button over it and a row of tabs along the bottom. Tapping a tab
 * goes through buttonClick, which swaps the selected tab and calls setImageName with the picture
 * for that tab's index; setImageName fits the turned picture to the width and sets the scroll
 * height. alertView places the page over the layout container, and selectedIdex picks the tab to
 * show first. The close button and a tap on the picture both remove the page.
 */
#include "honor/views/IntimacyTipView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"

namespace {

// Insets of the close picture inside its kCloseSide square: with 10 on every side, a 50-point
// button draws the picture in the middle 30 by 30.
constexpr CGFloat kRuleCloseInset = 10;
constexpr CGFloat kRuleCloseTop = 5;

}  // namespace

std::shared_ptr<IntimacyTipView> IntimacyTipView::create() {
    return std::shared_ptr<IntimacyTipView>(new IntimacyTipView());
}

IntimacyTipView::IntimacyTipView() = default;
IntimacyTipView::~IntimacyTipView() = default;

// Any index past 1, and any negative one, gets the third title; imageName below uses the same
// mapping, so a tab's title and picture always agree.
QString IntimacyTipView::tabTitle(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("监察员");
        case 1:
            return QStringLiteral("成就奖励");
        default:
            return QStringLiteral("亲密值秘籍");
    }
}

QString IntimacyTipView::imageName(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("audit_rule");
        case 1:
            return QStringLiteral("honor_rule");
        default:
            return QStringLiteral("intimacy_rule");
    }
}

// Returns null instead of indexing out of range, so callers may pass any int.
UIButton* IntimacyTipView::tab(int index) const {
    return index >= 0 && index < int(tabs_.size()) ? tabs_[size_t(index)].get() : nullptr;
}

void IntimacyTipView::initWithFrame(const CGRect& frame) {
    setFrame(frame);
    setBackgroundColor(palette::background());
    initUI();
}

void IntimacyTipView::initUI() {
    // A second call builds nothing, so only the first frame decides the layout.
    if (scrollView_) return;
    // Read before any subview exists, so initWithFrame must set the frame first; a 375-wide page
    // gives three tabs of 125.
    const CGFloat tabWidth = frame().width() / kTabCount;

    scrollView_ = UIScrollView::create();
    addSubview(scrollView_);
    scrollView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(this);
        m.leading().equalTo(leadingAnchor());
        m.trailing().equalTo(trailingAnchor());
        m.bottom().equalTo(this).offset(-kTabHeight);
    });

    // Added after the pictures' scroll view, so it lies above them.
    closeButton_ = UIButton::create();
    closeButton_->setImage(UIImage::imageNamed(QStringLiteral("btn_rule_close")), UIControlState::normal);
    closeButton_->setImageEdgeInsets(
        UIEdgeInsets(kRuleCloseInset, kRuleCloseInset, kRuleCloseInset, kRuleCloseInset));
    closeButton_->setAdjustsImageWhenHighlighted(false);
    addSubview(closeButton_);
    closeButton_->makeConstraints([&](ConstraintMaker& m) {
        m.width().equalTo(kCloseSide);
        m.height().equalTo(kCloseSide);
        m.top().equalTo(this).offset(kRuleCloseTop);
        m.trailing().equalTo(trailingAnchor());
    });
    closeButton_->addTarget(self(), &IntimacyTipView::closeButtonClick,
                            UIControlEvents(UIControlEvent::touchUpInside));

    imageView_ = UIImageView::create();
    imageView_->setContentMode(UIViewContentMode::scaleToFill);
    imageView_->setBackgroundColor(palette::progressBlue());
    // Turned on so the tap recognizer below gets touches on the picture.
    imageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), [this](UIGestureRecognizer&) { imageTapAction(); });
    imageView_->addGestureRecognizer(tap);
    scrollView_->addSubview(imageView_);

    const UIImage normal = UIImageExtension::Image1PxWithColor(palette::cardBorder());
    const UIImage selected = UIImageExtension::Image1PxWithColor(palette::background());
    for (int i = 0; i < kTabCount; ++i) {
        auto button = UIButton::create();
        // The tag is the tab's index plus kTabTagBase; buttonClick subtracts the base again to
        // pick the picture.
        button->setTag(kTabTagBase + i);
        button->setTitle(tabTitle(i), UIControlState::normal);
        button->setTitle(tabTitle(i), UIControlState::selected);
        button->setBackgroundImage(normal, UIControlState::normal);
        button->setBackgroundImage(selected, UIControlState::selected);
        button->setTitleColor(palette::text(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        button->setAdjustsImageWhenHighlighted(false);
        addSubview(button);
        // Each tab after the first is pinned to the right edge of the one before, so the three sit
        // side by side from the left edge.
        UIView* before = tabs_.empty() ? nullptr : tabs_.back().get();
        button->makeConstraints([&](ConstraintMaker& m) {
            m.width().equalTo(tabWidth);
            m.height().equalTo(kTabHeight);
            m.bottom().equalTo(this);
            if (before)
                m.leading().equalTo(before->trailingAnchor());
            else
                m.leading().equalTo(leadingAnchor());
        });
        button->addTarget(self(), &IntimacyTipView::buttonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
        tabs_.push_back(button);
    }
    // The first tab, also kept apart from the list.
    auditButton_ = tabs_.front();
}

void IntimacyTipView::alertView() {
    auto container = UIViewExtension::layoutContainerView();
    if (!container) return;
    setFrame(container->frame());
    container->addSubview(sharedView());
    layoutIfNeeded();
}

void IntimacyTipView::selectedIdex(long index) {
    UIButton* target = index >= 0 && index < kTabCount ? tab(int(index)) : nullptr;
    if (target) {
        buttonClick(*target);
        return;
    }
    // No such tab: the tab shown so far goes off and the picture stays.
    if (auto previous = selectedButton_.lock()) previous->setSelected(!previous->isSelected());
    selectedButton_.reset();
}

void IntimacyTipView::buttonClick(UIButton& button) {
    auto previous = selectedButton_.lock();
    // Tapping the tab already shown does nothing. Selection is toggled rather than set, which
    // holds because at most one tab is selected at a time.
    if (previous.get() == &button) return;
    if (previous) previous->setSelected(!previous->isSelected());
    button.setSelected(!button.isSelected());
    for (const auto& t : tabs_)
        if (t.get() == &button) selectedButton_ = t;
    setImageName(imageName(int(button.tag()) - kTabTagBase));
}

void IntimacyTipView::setImageName(const QString& name) {
    // Lays out first so the scroll view's frame reflects its constraints before its width is read.
    layoutIfNeeded();
    const UIImage stored = UIImage::imageNamed(name);
    const CGFloat width = scrollView_->frame().width();
    if (stored.isNull() || stored.cgImage().height() == 0) {
        // A missing picture has no width to scale by: show nothing.
        imageView_->setImage(UIImage());
        imageView_->setFrame(CGRect(0, 0, width, 0));
        scrollView_->setContentSize(CGSize(width, 0));
        return;
    }
    // Shown a quarter turn clockwise: the bitmap's height is the width shown.
    const UIImage turned(stored.cgImage(), 1, UIImageOrientation::right);
    const CGFloat shownWidth = stored.cgImage().height();
    const CGFloat shownHeight = stored.cgImage().width();
    // The page's width equals the scroll view's, since both share leading and trailing edges. For
    // a bitmap 3000 wide and 750 tall on a 375-wide page, f = 375 / 750 = 0.5, so the picture
    // shows 375 by 1500 and the content scrolls over 1500.
    const CGFloat f = frame().width() / shownWidth;
    imageView_->setFrame(CGRect(0, 0, width, f * shownHeight));
    imageView_->setImage(turned);
    scrollView_->setContentSize(CGSize(width, f * shownHeight));
}

// Closing only takes the page off screen; no handler is told.
void IntimacyTipView::closeButtonClick() {
    removeFromSuperview();
}

void IntimacyTipView::imageTapAction() {
    removeFromSuperview();
}
