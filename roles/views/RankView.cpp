/*
 * Lays out one podium column in code. initWithFrame builds the bar with the head button inside it,
 * the name label, and the count and "赞" labels at the view's foot. setBarViewHeight moves the bar,
 * and placeName keeps the name between the head and "赞". The head button hangs above the bar, so
 * hitTest gives it touches before the base search. setHeaderUrl rounds the loaded picture over the
 * coloured disc from setBarViewbackgroundColor.
 */
#include "roles/views/RankView.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>

namespace {
constexpr CGFloat kNameHeight = 40;
// Left between the name and the label of "赞" where the bar is short.
constexpr CGFloat kNameGap = 2;
}  // namespace

std::shared_ptr<RankView> RankView::create(const CGRect& frame) {
    auto view = std::shared_ptr<RankView>(new RankView(frame));
    view->initWithFrame();
    return view;
}

RankView::RankView(const CGRect& frame) : UIView(frame) {}
RankView::~RankView() = default;

void RankView::initWithFrame() {
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    // Worked case, w 100 and h 300: the bar is at y 70, 230 high; the head is at −60 in the bar,
    // so 10 to 110 in the view.
    const CGFloat c = w / 2;
    barView_ = UIView::create(CGRect(0, c + 20, w, h - c - 20));
    addSubview(barView_);
    // The frame is in the bar's coordinates; the negative y puts the head's upper part above the
    // bar.
    headerButton_ = UIButton::create(CGRect(0, -(c + 10), w, w));
    headerButton_->setAdjustsImageWhenHighlighted(false);
    headerButton_->addTarget(std::static_pointer_cast<RankView>(shared_from_this()),
                             &RankView::headerButtonClick, UIControlEvents(UIControlEvent::touchUpInside));
    barView_->addSubview(headerButton_);
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setNumberOfLines(0);
    roleNameLabel_->setBackgroundColor(palette::clear());
    roleNameLabel_->setTextAlignment(NSTextAlignment::center);
    roleNameLabel_->setFont(textfont::callout());
    barView_->addSubview(roleNameLabel_);
    // The count sits 25 above the bottom, and "赞" 20 higher at h − 45.
    xiliNumberLabel_ = UILabel::create(CGRect(5, h - 25, w - 10, 20));
    xiliNumberLabel_->layer()->setCornerRadius(10);
    xiliNumberLabel_->setClipsToBounds(true);
    xiliNumberLabel_->setBackgroundColor(palette::white50());
    xiliNumberLabel_->setFont(textfont::body());
    xiliNumberLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(xiliNumberLabel_);
    praiseTitleLabel_ = UILabel::create(CGRect(5, h - 25 - 20, w - 10, 20));
    praiseTitleLabel_->setBackgroundColor(palette::clear());
    textstyle::inverseBody().apply(*praiseTitleLabel_);
    praiseTitleLabel_->setTextAlignment(NSTextAlignment::center);
    praiseTitleLabel_->setText(QStringLiteral("赞"));
    addSubview(praiseTitleLabel_);
    // placeName reads the frame of "赞", so it runs only after that label is placed.
    placeName();
}

void RankView::setName(const QString& name) {
    // A name's lines stand a point further apart than its size, closer than
    // running text: two of them fit above "赞" on the third column's short bar
    // with room to tell them from it.
    const UIFont font = roleNameLabel_->font();
    NSParagraphStyle lines;
    // For example, a 14 pt font with a 16.7 line height gives −1.7, pulling the lines closer than
    // the font's own spacing.
    lines.lineSpacing = font.pointSize() + 1 - font.lineHeight();
    NSTextAttributes attributes;
    attributes.paragraphStyle = lines;
    roleNameLabel_->setAttributedText(NSAttributedString(name, attributes));
}

void RankView::placeName() {
    // Under the head, 40 high where the bar leaves room; on a short bar it
    // ends just above "赞", or a two-line name would run into it.
    const CGFloat top = headerButton_->frame().maxY();
    // The head's bottom is in the bar's coordinates, so the bar's top is taken from the top of "赞"
    // to compare in the same space. With w 100, h 300 and a 100 high bar: 255 − 2 − 200 − 40 = 13.
    const CGFloat room = praiseTitleLabel_->frame().minY() - kNameGap - barView_->frame().minY() - top;
    // A full 230 bar gives 143, clamped to 40; a bar too short for any name gives a negative room,
    // clamped to 0.
    roleNameLabel_->setFrame(CGRect(0, top, bounds().width(), std::clamp<CGFloat>(room, 0, kNameHeight)));
}

CGFloat RankView::barViewHeight() const {
    return barView_->frame().height();
}

void RankView::setBarViewHeight(CGFloat height) {
    CGRect frame = barView_->frame();
    // Setting the top to h − height keeps the bar's bottom on the view's bottom as it grows or
    // shrinks.
    frame.origin.y = bounds().height() - height;
    frame.size.height = height;
    barView_->setFrame(frame);
    // The head moves with the bar, so the name's frame is worked out again.
    placeName();
}

void RankView::setBarViewbackgroundColor(const UIColor& colour) {
    barView_->setBackgroundColor(colour);
    const CGSize side = headerButton_->bounds().size;
    // A one-pixel image of the colour is stretched to the head's size and circled, giving the disc
    // behind the head picture.
    const UIImage disc = UIImageExtension::circleImageWithImage(
        UIImageExtension::reSizeImage(UIImageExtension::Image1PxWithColor(colour), side), 2,
        palette::background());
    headerButton_->setBackgroundImage(disc, UIControlState::normal);
}

void RankView::setHeaderUrl(const QString& url) {
    headerUrl_ = url;
    // A weak pointer, so a late load does not keep a removed button alive and is dropped once it
    // is gone.
    std::weak_ptr<UIButton> weakButton = headerButton_;
    ImageLoader::shared()->load(
        headerButton_, UIControlState::normal, ImageLoader::ButtonImage::image, url, UIImage(),
        [weakButton](const UIImage& image, const std::optional<Error>& error, const QString&) {
            auto button = weakButton.lock();
            if (!button || error || image.isNull()) return;
            // The picture is 15 narrower than the button: 100 gives 85, so a ring of the disc
            // shows around it.
            const CGFloat side = button->bounds().width() - 15;
            button->setImage(
                UIImageExtension::circleImageWithImage(
                    UIImageExtension::reSizeImage(image, CGSize(side, side)), 2, palette::background()),
                UIControlState::normal);
        });
}

std::shared_ptr<UIView> RankView::hitTest(CGPoint point, UIEvent* event) {
    if (!isHidden() && isUserInteractionEnabled()) {
        // Points of the head outside the bar's bounds would not be found by the base search
        // through the bar, so they are tested here in this view's coordinates.
        const CGRect head = headerButton_->convertRectToView(headerButton_->bounds(), this);
        if (head.contains(point)) return headerButton_;
    }
    return UIView::hitTest(point, event);
}

void RankView::headerButtonClick() {
    if (headerClick) headerClick();
}
