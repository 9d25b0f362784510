/*
 * Builds the notice card in code and fills it in. create adds a round icon, two title labels, a
 * tip label and a bordered button, and keeps only weak references to them. oncePapaView tries the
 * view resource first and otherwise falls back to create. The two setters write into those
 * subviews through the weak references and change nothing shown once any of them is gone.
 * setPapaNumber ends by requesting layout, and layoutSubviews places every subview from the
 * current bounds. A tap on the button reaches the complete handler through bottomClik.
 */
#include "honor/views/OncePapaView.h"

#include "platform/foundation/Random.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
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
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kPapaButtonHeight = 44;
// Attributes for one run of the notice's text: a system font of `size` points in `colour`. Both
// the invitation line and the count line are built from it.
NSTextAttributes papaText(CGFloat size, const UIColor& colour) {
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(size);
    attributes.foregroundColor = colour;
    return attributes;
}
}  // namespace

// The members are weak references, so every later use locks them first. The frames set here are
// only a starting point, because layoutSubviews recomputes them from bounds.
std::shared_ptr<OncePapaView> OncePapaView::create() {
    auto view = std::shared_ptr<OncePapaView>(new OncePapaView());
    view->setBackgroundColor(palette::background());
    view->setClipsToBounds(true);
    // Centred on the fixed width: with kWidth 250 and kIconSide 80, x = 85. Half the side as
    // corner radius, together with clipping, makes the picture round.
    auto icon = UIImageView::create(CGRect((kWidth - kIconSide) / 2, 24, kIconSide, kIconSide));
    icon->layer()->setCornerRadius(kIconSide / 2);
    icon->setClipsToBounds(true);
    auto one = UILabel::create();
    auto two = UILabel::create();
    for (const auto& label : {one, two}) {
        label->setTextAlignment(NSTextAlignment::center);
        textstyle::inkLargeTitle().apply(*label);
    }
    auto tip = UILabel::create();
    tip->setTextAlignment(NSTextAlignment::center);
    auto button = UIButton::create();
    button->setTitle(QStringLiteral("知道了"), UIControlState::normal);
    button->setTitleColor(palette::actionBlue(), UIControlState::normal);
    button->titleLabel()->setFont(textfont::subhead());
    button->layer()->setBorderWidth(0.5);
    button->layer()->setBorderColor(palette::outline());
    for (const auto& sub : std::vector<std::shared_ptr<UIView>>{icon, one, two, tip, button})
        view->addSubview(sub);
    view->roleHeaderImageView_ = icon;
    view->titleOneLabel_ = one;
    view->titleTwoLabel_ = two;
    view->bottomTipLabel_ = tip;
    view->bottomButton_ = button;
    button->addTarget(view, &OncePapaView::bottomClik, UIControlEvent::touchUpInside);
    return view;
}

OncePapaView::OncePapaView() : UIView(CGRect(0, 0, kWidth, kHeight)) {}
OncePapaView::~OncePapaView() = default;

QString OncePapaView::nibName() {
    return QStringLiteral("OncePapaView");
}

void OncePapaView::registerNib() {
    nib_row::registerCreated<OncePapaView>(nibName());
}

std::shared_ptr<OncePapaView> OncePapaView::oncePapaView() {
    auto views = UINib::loadNibNamed(nibName());
    // Only the resource's last top-level view is tried. An empty resource, or a last view of
    // another class, both fall back to the view made in code.
    auto view = views.empty() ? nullptr : std::dynamic_pointer_cast<OncePapaView>(views.back());
    return view ? view : create();
}

void OncePapaView::setRoleIconUrl(const QString& url) {
    roleIconUrl_ = url;
    // The url is stored even when the icon is gone, and then no load starts. The placeholder is
    // sized to the icon side.
    if (auto icon = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(icon, url,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kIconSide, kIconSide)));
}

void OncePapaView::setPapaNumber(qint64 number) {
    papaNumber_ = number;
    auto one = titleOneLabel_.lock();
    auto two = titleTwoLabel_.lock();
    auto tip = bottomTipLabel_.lock();
    // If any label is gone, the number is kept, but the text stays as it was and no layout is
    // requested.
    if (!one || !two || !tip) return;
    // Zero and negative counts both take the invitation branch, with the star picture scaled to a
    // quarter, and the count line is hidden.
    if (number < 1) {
        const NSTextAttributes words = papaText(25, palette::text());
        NSAttributedString invitation(QStringLiteral("“ 你可以邀请有"), words);
        invitation.appendAttributedString(NSAttributedString::withAttachment(NSTextAttachment{
            UIImageExtension::scaleWithImageName(QStringLiteral("honour_large-star"), 0.25f), CGRect(), 0}));
        invitation.appendAttributedString(NSAttributedString(QStringLiteral("的"), words));
        one->setAttributedText(invitation);
        two->setText(QStringLiteral("明星聚众啪啪啪 ”"));
        tip->setHidden(true);
    } else {
        static const QString jokes[4][2] = {
            {QStringLiteral(" “哇！大人"), QStringLiteral(" 好有魅力啊！！” ")},
            {QStringLiteral(" “今天真是"), QStringLiteral(" 激情无限！！” ")},
            {QStringLiteral(" “菊花已残"), QStringLiteral(" 明日再战！！” ")},
            {QStringLiteral(" “大爷明天,"), QStringLiteral(" 再来玩啊啊！！” ")},
        };
        // Masking with 3 keeps the low two bits, so pick is always 0 to 3, a valid row. For
        // example, a draw ending in binary 10 picks row 2.
        const quint32 pick = Random::shared().next32() & 3u;
        one->setText(jokes[pick][0]);
        two->setText(jokes[pick][1]);
        // For number 12 this reads "已和 " in muted 15pt, then "12" in accent 16pt, then the rest in
        // muted 16pt.
        NSAttributedString count(QStringLiteral("已和 "), papaText(15, palette::mutedText()));
        count.appendAttributedString(
            NSAttributedString(QString::number(number), papaText(16, palette::accent())));
        count.appendAttributedString(
            NSAttributedString(QStringLiteral(" 明星聚众啪啪啪"), papaText(16, palette::mutedText())));
        tip->setAttributedText(count);
        tip->setHidden(false);
    }
    // Both branches change the text and visibility, so the labels are laid out again.
    setNeedsLayout();
}

void OncePapaView::bottomClik() {
    if (completeHandler_) {
        // The handler is called on a local copy, so it still runs whole even if it replaces or
        // clears completeHandler_ while running.
        auto block = completeHandler_;
        block();
    }
}

void OncePapaView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    auto icon = roleHeaderImageView_.lock();
    auto one = titleOneLabel_.lock();
    auto two = titleTwoLabel_.lock();
    auto tip = bottomTipLabel_.lock();
    auto button = bottomButton_.lock();
    // Layout is skipped if any subview has been released.
    if (!icon || !one || !two || !tip || !button) return;
    icon->setFrame(CGRect((b.width() - kIconSide) / 2, 24, kIconSide, kIconSide));
    // The labels sit at fixed heights with a 10-point inset on each side. At the card's width of
    // 250 they are 230 wide.
    one->setFrame(CGRect(10, 120, b.width() - 20, 34));
    two->setFrame(CGRect(10, 156, b.width() - 20, 30));
    tip->setFrame(CGRect(10, 200, b.width() - 20, 24));
    // The button spans the bottom edge; its border draws the line above it.
    button->setFrame(CGRect(-1, b.height() - kPapaButtonHeight, b.width() + 2, kPapaButtonHeight + 1));
}
