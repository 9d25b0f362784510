/*
 * loadView builds a strip of pictures and labels held together by constraints: a coin bag rising
 * above the strip's top, a wrapping greeting beside it, and two rows, each with a counting number
 * and caption pictures. setRoleName writes the greeting as three runs of attributed text, with the
 * name in its own colour. setRoleNumber counts the roles up from zero, and its completion block
 * starts the point count only when that count finishes. setCoinNumber only stores its value, so
 * the points shown are whatever was set by the moment the role count ends. layoutSubviews keeps
 * the greeting's wrap width in step with its frame.
 */
#include "honor/views/BonusPointView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UICountingLabel.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

namespace {

// Whole numbers only: a count that ends on 2.6 shows 3.
QString bonusWholeNumber(double value) {
    // %.f prints no decimals and rounds to the nearest whole number, so 2.4 shows 2.
    return QString::asprintf("%.f", value);
}

std::shared_ptr<UICountingLabel> bonusNumberLabel() {
    auto label = UICountingLabel::create();
    label->setFont(UIFont::systemFontOfSize(BonusPointView::kNumberFontSize));
    label->setTextColor(palette::bonusNumber());
    label->setShadowColor(palette::bonusShadow());
    label->setShadowOffset(CGSize(1, 1.5));
    // Both numbers show 0 until their counting begins.
    label->setText(QStringLiteral("0"));
    return label;
}

std::shared_ptr<UIImageView> bonusPicture(const char* name, CGSize size) {
    // Each picture's placeholder is made at the size the picture is later constrained to.
    return UIImageView::createWithImage(PictureOrPlaceholder::named(QString::fromLatin1(name), size));
}

}  // namespace

std::shared_ptr<BonusPointView> BonusPointView::create() {
    auto view = std::shared_ptr<BonusPointView>(new BonusPointView());
    // The height is fixed at 100 here; the constraints only place parts inside this frame, and the
    // coin bag above it.
    view->setFrame(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 100));
    view->setBackgroundColor(palette::background());
    view->loadView();
    return view;
}

BonusPointView::BonusPointView() = default;
BonusPointView::~BonusPointView() = default;

void BonusPointView::loadView() {
    coinBag_ = bonusPicture("coinbag", CGSize(240, 180));
    addSubview(coinBag_);
    coinBag_->makeConstraints([&](ConstraintMaker& m) {
        // The negative offset puts the bag's top kCoinBagRise above the strip, outside its bounds.
        m.top().equalTo(this).offset(-kCoinBagRise);
        m.leading().equalTo(leadingAnchor());
        m.width().equalTo(240);
        m.height().equalTo(180);
    });

    tipLabel_ = UILabel::create();
    tipLabel_->setNumberOfLines(0);
    addSubview(tipLabel_);
    tipLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(this).offset(10);
        // The bag ends 240 pt from the left, so the greeting starts 90 pt inside it, at 150 pt,
        // over the bag's right part.
        m.leading().equalTo(coinBag_->trailingAnchor()).offset(-90);
        m.trailing().equalTo(trailingAnchor()).offset(-10);
    });

    roleNumberLabel_ = bonusNumberLabel();
    addSubview(roleNumberLabel_);
    roleNumberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tipLabel_->bottomAnchor()).offset(10);
        m.leading().equalTo(tipLabel_->leadingAnchor());
        m.height().equalTo(30);
    });

    auto roleCaption = bonusPicture("roleNumberImage", CGSize(60, 30));
    addSubview(roleCaption);
    roleCaption->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(roleNumberLabel_->trailingAnchor()).offset(3);
        m.bottom().equalTo(roleNumberLabel_->bottomAnchor());
        m.width().equalTo(60);
        m.height().equalTo(30);
    });

    coinNumberLabel_ = bonusNumberLabel();
    auto plus = bonusPicture("plusImage", CGSize(20, 20));
    addSubview(plus);
    addSubview(coinNumberLabel_);
    auto coinCaption = bonusPicture("imtimacy-word", CGSize(50, 20));
    addSubview(coinCaption);
    auto star = bonusPicture("imtimacy-start", CGSize(30, 30));
    addSubview(star);
    // The points row hangs off the star: the star sits 10 pt below the role caption, the number is
    // centred on the star, and the plus lines up with the number's bottom, so the row's height
    // follows from the role row.
    plus->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(tipLabel_->leadingAnchor());
        m.bottom().equalTo(coinNumberLabel_->bottomAnchor());
        m.width().equalTo(20);
        m.height().equalTo(20);
    });
    coinNumberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(plus->trailingAnchor()).offset(5);
        m.centerY().equalTo(star->centerYAnchor());
        m.height().equalTo(30);
    });
    coinCaption->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(coinNumberLabel_->trailingAnchor()).offset(5);
        m.centerY().equalTo(coinNumberLabel_->centerYAnchor());
        m.width().equalTo(50);
        m.height().equalTo(20);
    });
    star->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(roleCaption->bottomAnchor()).offset(10);
        m.leading().equalTo(coinCaption->trailingAnchor());
        m.width().equalTo(30);
        m.height().equalTo(30);
    });
}

void BonusPointView::layoutSubviews() {
    UIView::layoutSubviews();
    // The width is set only when it differs, so the extra layout pass it asks for ends after one
    // round instead of repeating.
    if (tipLabel_ && tipLabel_->preferredMaxLayoutWidth() != tipLabel_->frame().width()) {
        tipLabel_->setPreferredMaxLayoutWidth(tipLabel_->frame().width());
        setNeedsLayout();
    }
}

void BonusPointView::setRoleName(const QString& name) {
    roleName_ = name;
    const QString lead = QStringLiteral("Hi ");
    // A null name shows as empty text between the two fixed runs.
    const QString shown = name.isNull() ? QStringLiteral("") : name;
    const QString tail = QStringLiteral(", 你不在的期间");
    const auto inColour = [](const UIColor& colour) {
        NSTextAttributes attributes;
        attributes.font = textfont::callout();
        attributes.foregroundColor = colour;
        return attributes;
    };
    NSAttributedString text(lead, inColour(palette::bonusText()));
    text.appendAttributedString(NSAttributedString(shown, inColour(palette::bonusName())));
    text.appendAttributedString(NSAttributedString(tail, inColour(palette::bonusText())));
    tipLabel_->setAttributedText(text);
}

void BonusPointView::setRoleNumber(const QString& number) {
    roleNumber_ = number;
    roleNumberLabel_->setText(number);
    // The format block and the linear method are set again on every call, before the count starts.
    roleNumberLabel_->setFormatBlock(bonusWholeNumber);
    roleNumberLabel_->setMethod(UILabelCountingMethod::linear);
    // shared_from_this needs the view to be owned by a shared_ptr, as create provides; the
    // completion block starts the point count once the role count ends.
    roleNumberLabel_->setCompletionBlock(
        shared_from_this(), weakGuard(shared_from_this(), [this] { coinNumberAnimationBegin(); }));
    roleNumberLabel_->countFromZeroTo(number, UICountingLabel::defaultDuration);
}

void BonusPointView::coinNumberAnimationBegin() {
    coinNumberLabel_->setFormatBlock(bonusWholeNumber);
    coinNumberLabel_->setMethod(UILabelCountingMethod::linear);
    // coinNumber_ is read when the role count ends, not when setCoinNumber is called.
    coinNumberLabel_->countFromZeroTo(coinNumber_, UICountingLabel::defaultDuration);
}
