/*
 * Shows a lightly dimmed, screen-sized container with one centred content view, and can build an
 * alert box to be that content. create sizes the container to the main screen and puts a tappable
 * backdrop under everything; createWithTitle stores the form's fields and builds the box through
 * initContentView. That build runs initTitleAndIcon, initMessage and initAllButtons in that order
 * over one BoxLayout, so each part sits below the one before and the box's height adds up.
 * showWithAnimation or show attaches the container to a host, fades the backdrop in and may pop
 * the content; a backdrop tap or a button press ends in hide, which removes the container.
 */
#include "widgets/FDAlertView.h"

#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "widgets/FDAlertViewDelegate.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIViewFrame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double alertFadeDuration = 0.35;
// The backdrop's alpha after fading in; hideAlertAnimation fades it back to 0.
constexpr CGFloat alertDimAlpha = 0.1;
constexpr CGFloat alertIconSide = 20;

CGSize alertCeilSize(CGSize size) {
    return CGSize(std::ceil(size.width), std::ceil(size.height));
}

}  // namespace

// The two running numbers of one build of the form's box.
struct FDAlertView::BoxLayout {
    CGFloat width = 0;  // the box's width
    CGFloat y = 20;     // the box's height so far
};

FDAlertView::FDAlertView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(palette::clear());
}

std::shared_ptr<FDAlertView> FDAlertView::create() {
    // The frame is the main screen's bounds, and makeBackdrop copies it, so the backdrop covers
    // the screen.
    auto view = std::shared_ptr<FDAlertView>(new FDAlertView(UIScreen::mainScreen().bounds()));
    view->makeBackdrop();
    return view;
}

std::shared_ptr<FDAlertView> FDAlertView::createWithTitle(const QString& title, const UIImage& icon,
                                                          const QString& message,
                                                          std::weak_ptr<FDAlertViewDelegate> delegate,
                                                          const QStringList& buttonTitles) {
    auto view = create();
    view->title_ = title;
    view->icon_ = icon;
    view->message_ = message;
    view->delegate_ = std::move(delegate);
    view->buttonTitleArray_ = buttonTitles;
    view->initContentView();
    return view;
}

void FDAlertView::makeBackdrop() {
    backgroundView_ = UIView::create(frame());
    backgroundView_->setBackgroundColor(palette::darkInk());
    // Index 0 keeps the backdrop under any content view added later, so taps on the content reach
    // the content and not the backdrop.
    insertSubview(backgroundView_, 0);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), [this](UIGestureRecognizer&) { backgroundViewTap(); });
    backgroundView_->addGestureRecognizer(tap);
}

void FDAlertView::backgroundViewTap() {
    auto keep = self();  // the block may drop the caller's last reference
    if (hideBlock_) {
        // A copy is run so the block stays alive even if it replaces or clears hideBlock_ while
        // running.
        const auto block = hideBlock_;
        block();
    }
    // The container hides after a backdrop tap even when no block is set.
    hide();
}

// ---- Container use

void FDAlertView::setContentView(std::shared_ptr<UIView> view) {
    contentView_ = std::move(view);
    // A null view clears contentView_ and adds nothing; an earlier content view stays a subview
    // either way.
    if (!contentView_) return;
    contentView_->setCenter(CGPoint(bounds().size.width / 2, bounds().size.height / 2));
    addSubview(contentView_);
}

void FDAlertView::showWithAnimation(bool animated) {
    auto key = UIApplication::sharedApplication().keyWindow();
    if (!key || key->subviews().empty()) return;
    // rootContainerView can be null, and then the key window itself is the host.
    UIView* host = key->rootContainerView();
    attachTo(host ? *host : *key, animated);
}

void FDAlertView::show() {
    auto key = UIApplication::sharedApplication().keyWindow();
    if (!key || key->subviews().empty()) return;
    // The last subview is the topmost one, so the container goes over whatever is on top.
    attachTo(*key->subviews().back(), true);
}

void FDAlertView::attachTo(UIView& host, bool pop) {
    // What is moving under the popup stops where it is.
    const auto below = host.subviews();
    // The list is copied before addSubview, so the container's own animations, started just after,
    // are not removed.
    for (const auto& view : below) view->layer()->removeAllAnimations();
    host.addSubview(self());
    showBackground();
    if (pop) showAlertAnimation();
}

void FDAlertView::showBackground() {
    auto backdrop = backgroundView_;
    // The backdrop starts opaque in its dark colour, so it is set to 0 before animating up to
    // alertDimAlpha.
    backdrop->setAlpha(0);
    UIView::animate(alertFadeDuration, [backdrop] { backdrop->setAlpha(alertDimAlpha); });
}

void FDAlertView::showAlertAnimation() {
    // Without content there is nothing to pop; the backdrop still fades in.
    if (!contentView_) return;
    auto pop = CAKeyframeAnimation::create(QStringLiteral("transform"));
    pop->setDuration(0.3);
    // The content shrinks to 0.9, overshoots to 1.1 and settles at 1.0 over 0.3 s, moving linearly
    // between keyframes.
    pop->values = {CGAffineTransform::makeScale(0.9, 0.9), CGAffineTransform::makeScale(1.1, 1.1),
                   CGAffineTransform::makeScale(1.0, 1.0)};
    pop->setTimingFunction(CAMediaTimingFunction::linear);
    // Removal after completion leaves the layer's own transform, which the last keyframe already
    // matches, so the content does not jump.
    pop->setRemovedOnCompletion(true);
    pop->setFillMode(CAFillMode::forwards);
    contentView_->layer()->addAnimation(pop, QStringLiteral("pop"));
}

void FDAlertView::hide() {
    // keep holds the container while removeFromSuperview drops the host's reference, which may be
    // the last one.
    auto keep = self();
    hideAlertAnimation();
    removeFromSuperview();
}

void FDAlertView::hideAlertAnimation() {
    auto backdrop = backgroundView_;
    UIView::animate(alertFadeDuration, [backdrop] { backdrop->setAlpha(0); });
}

// ---- Form use

void FDAlertView::setTitle(const QString& title) {
    title_ = title;
    // Each setter rebuilds the whole box from all the current fields.
    initContentView();
}

void FDAlertView::setIcon(const UIImage& icon) {
    icon_ = icon;
    initContentView();
}

void FDAlertView::setMessage(const QString& message) {
    message_ = message;
    initContentView();
}

namespace {

void alertStyleLabel(UILabel* label, const UIColor& color, CGFloat fontSize) {
    // A label the last build did not make is null here, so the call changes nothing; a later
    // rebuild makes new labels without this styling.
    if (!label) return;
    if (!color.isNil()) label->setTextColor(color);
    if (fontSize > 0) label->setFont(UIFont::systemFontOfSize(fontSize));
}

}  // namespace

void FDAlertView::setTitleColor(const UIColor& color, CGFloat fontSize) {
    alertStyleLabel(titleLabel_.get(), color, fontSize);
}

void FDAlertView::setMessageColor(const UIColor& color, CGFloat fontSize) {
    alertStyleLabel(messageLabel_.get(), color, fontSize);
}

void FDAlertView::setButtonTitleColor(const UIColor& color, CGFloat fontSize, qint64 index) {
    // Negative indexes and indexes at or past the count return early: with two buttons, index 2 is
    // ignored.
    if (index < 0 || index >= qint64(buttonArray_.size())) return;
    auto& button = *buttonArray_[std::size_t(index)];
    if (!color.isNil()) button.setTitleColor(color, UIControlState::normal);
    if (fontSize > 0) button.titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
}

void FDAlertView::initContentView() {
    BoxLayout layout;
    // The box is 280/320 of the container's width: on a 375-wide screen that is 328.125.
    layout.width = bounds().size.width * 280 / 320;
    auto box = UIView::create();
    box->setBackgroundColor(palette::background());
    // Clipping makes the line and buttons that reach the box's edges follow the rounded corners.
    box->layer()->setCornerRadius(5);
    box->setClipsToBounds(true);
    initTitleAndIcon(*box, layout);
    initMessage(*box, layout);
    initAllButtons(*box, layout);
    // The frame is set only after all three parts have added their heights to layout.y;
    // setContentView then moves it to the centre.
    box->setFrame(CGRect(0, 0, layout.width, layout.y));
    // An earlier box stays where it is, under this one.
    setContentView(box);
}

CGSize FDAlertView::getTitleSize(const QString& title, CGFloat maxWidth) {
    NSTextAttributes attributes;
    attributes.font = textfont::body();
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = NSLineBreakMode::byWordWrapping;
    attributes.paragraphStyle = paragraph;
    // The height bound of 2000 lets the text wrap onto as many lines as it needs within maxWidth.
    return alertCeilSize(TextMeasure::boundingRect(
                             title, CGSize(maxWidth, 2000),
                             TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading, attributes)
                             .size);
}

CGSize FDAlertView::getMessageSize(const QString& message, CGFloat maxWidth) {
    NSParagraphStyle paragraph;
    // The font and line spacing here are the ones initMessage gives the label, so the measured
    // height fits the drawn lines.
    paragraph.lineSpacing = 5;
    paragraph.alignment = NSTextAlignment::center;
    NSTextAttributes measuring;
    measuring.font = textfont::caption();
    measuring.paragraphStyle = paragraph;
    return alertCeilSize(TextMeasure::boundingRect(
                             message, CGSize(maxWidth, 2000),
                             TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading, measuring)
                             .size);
}

void FDAlertView::initTitleAndIcon(UIView& box, BoxLayout& layout) {
    titleView_ = UIView::create();
    CGSize iconSize;
    // Resetting first leaves the accessor null when this build has no icon.
    iconImageView_.reset();
    if (!icon_.isNull()) {
        iconSize = CGSize(alertIconSide, alertIconSide);
        iconImageView_ = UIImageView::create(CGRect(CGPoint(), iconSize));
        iconImageView_->setImage(icon_);
        titleView_->addSubview(iconImageView_);
    }
    CGSize titleSize;
    titleLabel_.reset();
    if (!title_.isEmpty()) {
        // The title gets the box width less the icon, a 5-point gap and 30 of margin: a 280-wide
        // box with an icon gives 280 - 55 = 225, and 245 without one.
        titleSize = getTitleSize(title_, layout.width - (iconSize.width + 30 + 5));
        // The title starts 5 right of the icon, or at 5 with no icon, and 1 below the title view's
        // top.
        titleLabel_ = UILabel::create(CGRect(iconSize.width + 5, 1, titleSize.width, titleSize.height));
        titleLabel_->setTextColor(palette::alertTitle());
        titleLabel_->setTextAlignment(NSTextAlignment::center);
        titleLabel_->setFont(textfont::body());
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        titleLabel_->setText(title_);
        titleView_->addSubview(titleLabel_);
    }
    // The row is as tall as the taller of icon and title; with neither, it is 0 high.
    const CGFloat height = std::max(iconSize.height, titleSize.height);
    titleView_->setFrame(CGRect(0, 20, titleSize.width + iconSize.width + 5, height));
    // Centring at height / 2 + 20 keeps the row's top at 20, BoxLayout's starting y, and centres
    // it across the box.
    titleView_->setCenter(CGPoint(layout.width / 2, height / 2 + 20));
    box.addSubview(titleView_);
    layout.y += height;
}

void FDAlertView::initMessage(UIView& box, BoxLayout& layout) {
    messageLabel_.reset();
    if (message_.isEmpty()) return;
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    paragraph.alignment = NSTextAlignment::center;
    // The message is measured 60 narrower than the box, matching its x of 30 on each side.
    const CGSize size = getMessageSize(message_, layout.width - 60);
    messageLabel_ = UILabel::create();
    messageLabel_->setTextColor(palette::alertMessage());
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setFont(textfont::caption());
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    NSTextAttributes spaced;
    spaced.paragraphStyle = paragraph;
    // The line spacing goes in through the attributed text, since plain label text carries no
    // paragraph style.
    messageLabel_->setAttributedText(NSAttributedString(message_, spaced));
    // The message sits 20 below the title row; with no title and no icon the row is 0 high at y
    // 20, so top is 40.
    const CGFloat top = UIViewFrame::bottom(*titleView_) + 20;
    messageLabel_->setFrame(CGRect(30, top, std::max(layout.width - 60, size.width), size.height));
    box.addSubview(messageLabel_);
    // The 20 counts the gap between the title row and the message.
    layout.y += size.height + 20;
}

void FDAlertView::initAllButtons(UIView& box, BoxLayout& layout) {
    buttonArray_.clear();
    if (buttonTitleArray_.isEmpty()) return;
    // The 65 covers the 20 gap above the line, the 1-point line and the 44-high buttons.
    layout.y += 65;
    // Without a message the line follows the title, as the box's height counts.
    const UIView& above = messageLabel_ ? static_cast<UIView&>(*messageLabel_) : *titleView_;
    auto line = UIView::create(CGRect(0, UIViewFrame::bottom(above) + 20, layout.width, 1));
    line->setBackgroundColor(palette::hairline());
    box.addSubview(line);

    const auto count = buttonTitleArray_.size();
    // The buttons share the width equally: three on a 280-wide box are about 93.33 each.
    const CGFloat width = layout.width / CGFloat(count);
    // The buttons start directly under the line.
    const CGFloat top = UIViewFrame::bottom(*line);
    for (const QString& title : buttonTitleArray_) {
        // Placed by the first equal title, as a press reports it.
        const auto index = buttonTitleArray_.indexOf(title);
        auto button = UIButton::create(CGRect(width * CGFloat(index), top, width, 44));
        button->setTitle(title, UIControlState::normal);
        button->titleLabel()->setFont(textfont::subhead());
        button->setTitleColor(palette::steelBlue(), UIControlState::normal);
        button->addTarget(self(), &FDAlertView::buttonWithPressed, UIControlEvent::touchUpInside);
        box.addSubview(button);
        buttonArray_.push_back(button);
    }
    // The condition i + 1 < size puts a divider after every button but the last, so n buttons get
    // n - 1 dividers.
    for (std::size_t i = 0; i + 1 < buttonArray_.size(); ++i) {
        const UIButton& left = *buttonArray_[i];
        auto divider = UIView::create(CGRect(UIViewFrame::right(left), top, 1, UIViewFrame::height(left)));
        divider->setBackgroundColor(palette::hairline());
        box.addSubview(divider);
    }
}

void FDAlertView::buttonWithPressed(UIButton& button) {
    // keep holds the container through the delegate call and hide, either of which may drop the
    // last outside reference.
    auto keep = self();
    if (auto delegate = delegate_.lock()) {
        // The index comes from the button's title, not its place in buttonArray_, so it follows
        // the first-equal-title rule given to the delegate.
        const qint64 index = buttonTitleArray_.indexOf(button.titleForState(UIControlState::normal));
        delegate->alertViewClickedButtonAtIndex(*this, index);
    }
    // The alert hides after any press, with or without a delegate.
    hide();
}
