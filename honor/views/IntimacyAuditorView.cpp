/*
 * Builds a fixed-size congratulation popup, either from its nib resource or in code, and then
 * styles and fills it. create lays out the photo, three centred labels, the rules link and the
 * shared pair of popup buttons, and keeps each one only as a weak reference, because the view's
 * own subview list holds them. awakeFromNib styles and titles whatever subviews are still alive
 * and skips any that are gone. setRoleIconUrl and setRoleName store their value and then refresh
 * the matching subview. Each tap only calls the optional handler for that button.
 */
#include "honor/views/IntimacyAuditorView.h"

#include "honor/IntimacyPopupStyle.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {

constexpr CGFloat kAuditorPhoto = 70;
constexpr CGFloat kAuditorInset = 15;
constexpr CGFloat kAuditorButtonHeight = 40;

// Each label spans the popup width minus kAuditorInset on both sides: it starts at x 15 and is 280
// - 2 * 15 = 250 wide, with centred text.
std::shared_ptr<UILabel> auditorCentredLabel(CGFloat y, CGFloat height) {
    auto label =
        UILabel::create(CGRect(kAuditorInset, y, IntimacyAuditorView::kWidth - 2 * kAuditorInset, height));
    label->setTextAlignment(NSTextAlignment::center);
    return label;
}

}  // namespace

std::shared_ptr<IntimacyAuditorView> IntimacyAuditorView::create() {
    auto view = std::shared_ptr<IntimacyAuditorView>(new IntimacyAuditorView());
    view->setFrame(CGRect(0, 0, kWidth, kHeight));
    view->setBackgroundColor(palette::background());
    // The photo is centred horizontally at x (280 - 70) / 2 = 105.
    auto photo = UIImageView::create(CGRect((kWidth - kAuditorPhoto) / 2, 20, kAuditorPhoto, kAuditorPhoto));
    auto title = auditorCentredLabel(104, 22);
    auto tip = auditorCentredLabel(132, 24);
    auto time = auditorCentredLabel(162, 40);
    // The rules link is 160 wide, so it starts at x (280 - 160) / 2 = 60. It sits 8 pt below the
    // time label, which ends at 162 + 40 = 202.
    auto auditor = UIButton::create(CGRect((kWidth - 160) / 2, 210, 160, 30));
    // addSubview holds the only strong references here; the weak members assigned below rely on
    // it.
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{photo, title, tip, time, auditor})
        view->addSubview(v);
    // The cancel and confirm buttons come from the shared popup style, using this popup's inset
    // and a 40 pt height.
    const auto buttons = IntimacyPopupStyle::addButtons(view, kAuditorInset, kAuditorButtonHeight);
    // Only the rules link gets a target in this method, and its tap ends in auditorClik.
    auditor->addTarget(view, &IntimacyAuditorView::auditorClik,
                       UIControlEvents(UIControlEvent::touchUpInside));
    // Every member is weak, so a subview removed from the view is freed and its accessor then
    // returns null.
    view->roleHeaderImageView_ = photo;
    view->titleOneLabel_ = title;
    view->tipLabel_ = tip;
    view->timeLabel_ = time;
    view->auditorButton_ = auditor;
    view->cancelButton_ = buttons.cancel;
    view->confirmButton_ = buttons.confirm;
    return view;
}

IntimacyAuditorView::IntimacyAuditorView() = default;
IntimacyAuditorView::~IntimacyAuditorView() = default;

QString IntimacyAuditorView::nibName() {
    return QStringLiteral("IntimacyAuditorView");
}
QString IntimacyAuditorView::titleText() {
    return QStringLiteral("恭喜成为 “带盐人” ，现授予你");
}
QString IntimacyAuditorView::timeText() {
    return QStringLiteral("+24小时");
}
QString IntimacyAuditorView::auditorText() {
    return QStringLiteral("什么是监察员 ? ");
}
QString IntimacyAuditorView::tipNamePart(const QString& roleName) {
    return QStringLiteral("[ %1 ] ").arg(roleName);
}
QString IntimacyAuditorView::tipIdentityPart() {
    return QStringLiteral("监察员身份");
}

void IntimacyAuditorView::registerNib() {
    nib_row::registerCreated<IntimacyAuditorView>(nibName());
}

std::shared_ptr<IntimacyAuditorView> IntimacyAuditorView::intimacyAuditorView() {
    // The popup comes from the registered resource when one exists and from create() otherwise.
    auto view = nib_row::loadOrMake<IntimacyAuditorView>(nibName(), [] { return create(); });
    view->layer()->setCornerRadius(10);
    // Clipping makes the subviews follow the rounded corners.
    view->setClipsToBounds(true);
    return view;
}

void IntimacyAuditorView::awakeFromNib() {
    UIView::awakeFromNib();
    // roundPhoto receives null when the photo has gone.
    IntimacyPopupStyle::roundPhoto(roleHeaderImageView_.lock().get());
    if (auto title = titleOneLabel_.lock()) {
        title->setTextColor(palette::text());
        title->setText(titleText());
    }
    if (auto time = timeLabel_.lock()) {
        // The style is applied before the text is set.
        textstyle::accentFigure().apply(*time);
        time->setText(timeText());
    }
    if (auto auditor = auditorButton_.lock()) {
        auditor->setAdjustsImageWhenHighlighted(false);
        auditor->setTitleColor(palette::cancelBlue(), UIControlState::normal);
        auditor->setTitle(auditorText(), UIControlState::normal);
    }
    IntimacyPopupStyle::styleButtons(cancelButton_.lock().get(), confirmButton_.lock().get());
}

void IntimacyAuditorView::setRoleIconUrl(const QString& url) {
    // The URL is stored even when the photo view has gone, so roleIconUrl() still returns it.
    roleIconUrl_ = url;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, url,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kAuditorPhoto, kAuditorPhoto)));
}

void IntimacyAuditorView::setRoleName(const QString& name) {
    roleName_ = name;
    // The name is already stored above, so roleName() returns it even when the label has gone.
    auto tip = tipLabel_.lock();
    if (!tip) return;
    const QString first = tipNamePart(name);
    const QString second = tipIdentityPart();
    // Ranges count QString UTF-16 units. For the name "小明", the first part "[ 小明 ] " has 7 units
    // and "监察员身份" has 5, giving the ranges (0, 7) and (7, 5).
    const NSRange firstRange(0, first.size());
    const NSRange secondRange(first.size(), second.size());
    // Both parts use the same text colour; only the font differs between the two ranges.
    tip->setAttributedText(AttributedStringExtension::AttStringTransform(
        first + second, {firstRange, secondRange}, {palette::text(), palette::text()},
        {textfont::headline(), textfont::callout()}, {firstRange, secondRange}));
}

// With no handler set, a tap does nothing.
void IntimacyAuditorView::auditorClik() {
    if (auditorHandler) auditorHandler();
}

void IntimacyAuditorView::cancelClick() {
    if (cancelHandler) cancelHandler();
}

void IntimacyAuditorView::confirmClick() {
    if (confirmHandler) confirmHandler();
}
