/*
 * Shows a recommended role as a table row: a round tappable picture, the role's name, a coloured
 * count line and a follow button. create builds the subviews after a shared_ptr owns the cell,
 * because both the tap and the button register the cell itself as their target. Taps reach
 * attentionButtonClick and headerTap, which pass them on to the blocks the owner set. The
 * constraints are built once, in the first updateConstraints, and setRole fills the views for each
 * role.
 */
#include "feed/earlier/cells/LogoutDynamicCell.h"

#include "api/records/RoleModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// Side of the square picture; half of it is the corner radius, which makes it a circle.
constexpr CGFloat kLogoutPicture = 45;
}

LogoutDynamicCell::LogoutDynamicCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
LogoutDynamicCell::~LogoutDynamicCell() = default;

std::shared_ptr<LogoutDynamicCell> LogoutDynamicCell::create(const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<LogoutDynamicCell>(new LogoutDynamicCell(reuseIdentifier));
    // buildSubviews calls shared_from_this, which needs the shared_ptr made on the line before.
    cell->buildSubviews();
    return cell;
}

std::shared_ptr<LogoutDynamicCell> LogoutDynamicCell::cellWithTableView(UITableView& table) {
    auto cell = table.dequeueReusableCellAs<LogoutDynamicCell>(reuseIdentifierText());
    // No free row means a new one, made under the default reuseIdentifierText().
    if (!cell) cell = create();
    // Applied to every row returned, reused or new, so no row shows a selection highlight.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void LogoutDynamicCell::buildSubviews() {
    const auto content = sharedContentView();

    letfHeaderImageView_ = UIImageView::create();
    letfHeaderImageView_->layer()->setCornerRadius(kLogoutPicture / 2);
    // Clipping to the rounded layer is what makes the loaded picture show as a circle.
    letfHeaderImageView_->setClipsToBounds(true);
    // Enabled so that the tap recognizer added below gets touches on the picture.
    letfHeaderImageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<LogoutDynamicCell>(shared_from_this()),
                   &LogoutDynamicCell::headerTap);
    letfHeaderImageView_->addGestureRecognizer(tap);
    content->addSubview(letfHeaderImageView_);

    tilteLabel_ = UILabel::create();
    tilteLabel_->setFont(textfont::caption());
    content->addSubview(tilteLabel_);

    subTitleLabel_ = UILabel::create();
    content->addSubview(subTitleLabel_);

    attentionButton_ = UIButton::create();
    attentionButton_->titleLabel()->setFont(textfont::caption());
    // The titles change with the button's state alone: normal shows followText() in warning
    // colour, selected shows followedText() in success colour.
    attentionButton_->setTitle(followText(), UIControlState::normal);
    attentionButton_->setTitleColor(palette::warning(), UIControlState::normal);
    attentionButton_->setTitle(followedText(), UIControlState::selected);
    attentionButton_->setTitleColor(palette::success(), UIControlState::selected);
    attentionButton_->addTarget(std::static_pointer_cast<LogoutDynamicCell>(shared_from_this()),
                                &LogoutDynamicCell::attentionButtonClick,
                                UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(attentionButton_);

    bottomLineView_ = UIView::create();
    // Hidden, but it is still in the chain: the content view's bottom hangs off its top.
    bottomLineView_->setHidden(true);
    bottomLineView_->setBackgroundColor(palette::faint());
    content->addSubview(bottomLineView_);

    // Marks the constraints as needed so that the first layout pass builds them, even before
    // setRole runs.
    setNeedsUpdateConstraints();
}

void LogoutDynamicCell::updateConstraints() {
    if (!didSetupConstraints_) {
        // Set first so that the block below runs only once for the life of the row.
        didSetupConstraints_ = true;
        UIView* content = contentView();
        content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
        letfHeaderImageView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content).offset(5);
            m.leading().equalTo(content).offset(10);
            m.size().equalTo(CGSize(kLogoutPicture, kLogoutPicture));
        });
        tilteLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(letfHeaderImageView_->topAnchor()).offset(5);
            m.leading().equalTo(letfHeaderImageView_->trailingAnchor()).offset(15);
            // At most up to 5 before the button, so a long name stops short of the button.
            m.trailing().lessOrEqual(attentionButton_->leadingAnchor()).offset(-5);
            m.height().equalTo(15);
        });
        subTitleLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(tilteLabel_->leadingAnchor());
            m.height().equalTo(12);
            // The count line sits 5 above the picture's bottom, as the name sits 5 below its top.
            m.bottom().equalTo(letfHeaderImageView_->bottomAnchor()).offset(-5);
        });
        attentionButton_->makeConstraints([&](ConstraintMaker& m) {
            // The button is centred vertically in the content view and fixed at 45 by 30.
            m.centerY().equalTo(content);
            m.trailing().equalTo(content).offset(-10);
            m.size().equalTo(CGSize(45, 30));
        });
        bottomLineView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(letfHeaderImageView_->bottomAnchor()).offset(5);
            m.leading().equalTo(subTitleLabel_->leadingAnchor());
            m.height().equalTo(0.3);
            m.trailing().equalTo(content).offset(-12);
        });
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(bottomLineView_->topAnchor()).offset(2); });
    }
    UITableViewCell::updateConstraints();
}

void LogoutDynamicCell::setRole(const std::shared_ptr<RoleModel>& role) {
    role_ = role;
    // A null role is stored, but the views keep the previous role's content.
    if (!role) return;
    ImageLoader::shared()->load(letfHeaderImageView_, role->photourl(),
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kLogoutPicture, kLogoutPicture)));
    tilteLabel_->setText(role->rolename());
    const QString count = role->rolenum();
    const QString rest = QStringLiteral("个话题");
    const UIFont font = textfont::caption();
    const QList<NSRange> ranges{NSRange(0, count.size()), NSRange(count.size(), rest.size())};
    subTitleLabel_->setAttributedText(AttributedStringExtension::AttStringTransform(
        count + rest, ranges, {palette::warning(), palette::faint()}, {font, font}, ranges));
    // After the first pass this only runs the base update, because the constraints are already
    // built.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}

void LogoutDynamicCell::attentionButtonClick() {
    if (!attentionBlock_) return;
    // Holds a reference so the cell outlives the call even if the block drops the owner's last
    // one. Without a block, taps do nothing.
    auto keep = shared_from_this();
    attentionBlock_();
}

void LogoutDynamicCell::headerTap() {
    if (!tapHeaderBlock_) return;
    // Same hold as for the button, for the same reason.
    auto keep = shared_from_this();
    tapHeaderBlock_();
}
