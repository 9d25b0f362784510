/*
 * Shows one of the user's cosplay roles as a row: a round photo, the name, a boxed count of
 * remaining uses, two grey-and-red tallies and a follow button. create builds the views once and
 * leaves their constraints to updateConstraints, which makes them on its first pass only.
 * setCosplayRoleModel fills the views from the record and resets the box and the tip to their
 * resting state, which matters for reused rows. While a touch is down, the box gives way to a tip
 * label in the same place. The follow button reports taps to attentionHandler_, passing the cell
 * itself.
 */
#include "roles/cells/MineCosplayRoleCell.h"

#include "api/records/CosplayRoleModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {

constexpr CGFloat kMineCosplayPhotoSide = 45;

// "代言" 5 "次": the words grey, the whole number red, all system 12.
NSMutableAttributedString mineCosplayCountText(const QString& before, qint64 number, const QString& after) {
    const QString digits = QString::number(number);
    const QString text = before + digits + after;
    const UIColor grey = palette::secondaryText();
    // The three ranges cover the text end to end: for 12 they are (0, 2), (2, 2) and (4, 1),
    // coloured grey, red and grey, with one font over the whole text.
    return AttributedStringExtension::AttStringTransform(
        text,
        {NSRange(0, before.size()), NSRange(before.size(), digits.size()),
         NSRange(before.size() + digits.size(), after.size())},
        {grey, palette::accent(), grey}, {textfont::caption()}, {NSRange(0, text.size())});
}

}  // namespace

std::shared_ptr<MineCosplayRoleCell> MineCosplayRoleCell::create() {
    auto cell = std::shared_ptr<MineCosplayRoleCell>(new MineCosplayRoleCell());
    cell->build();
    return cell;
}

std::shared_ptr<MineCosplayRoleCell> MineCosplayRoleCell::cellWithTableView(UITableView& table) {
    // A fresh row comes from create, not from a view resource.
    if (auto cell = table.dequeueReusableCellAs<MineCosplayRoleCell>(reuseIdentifierName())) return cell;
    return create();
}

MineCosplayRoleCell::MineCosplayRoleCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}
MineCosplayRoleCell::~MineCosplayRoleCell() = default;

QString MineCosplayRoleCell::reuseIdentifierName() {
    return QStringLiteral("MineCosplayRoleCell");
}
QString MineCosplayRoleCell::placeholderName() {
    return QStringLiteral("ic_answer_photo_default");
}
QString MineCosplayRoleCell::followText() {
    return QStringLiteral("关注");
}
QString MineCosplayRoleCell::followedText() {
    return QStringLiteral("已关注");
}

void MineCosplayRoleCell::build() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    UIView* content = contentView();

    roleHeaderImageView_ = UIImageView::create();
    // Half the 45-point side, 22.5, rounds the photo; its size comes from the constraints.
    roleHeaderImageView_->layer()->setCornerRadius(kMineCosplayPhotoSide / 2);
    roleHeaderImageView_->setClipsToBounds(true);
    content->addSubview(roleHeaderImageView_);

    roleNameLabel_ = UILabel::create();
    textstyle::softHeadline().apply(*roleNameLabel_);
    content->addSubview(roleNameLabel_);

    // A box without an action: pressing the row reads it out instead.
    leftCosplayCountButton_ = UIButton::create();
    textstyle::softCaption().applyTitle(*leftCosplayCountButton_);
    // The box extends 6 points beside the title, and one point less than the title's height above
    // and below.
    leftCosplayCountButton_->setContentEdgeInsets(UIEdgeInsets(-1, 6, -1, 6));
    leftCosplayCountButton_->layer()->setBorderWidth(0.5);
    leftCosplayCountButton_->layer()->setBorderColor(palette::secondaryText());
    leftCosplayCountButton_->layer()->setCornerRadius(0.5);
    leftCosplayCountButton_->setUserInteractionEnabled(false);
    content->addSubview(leftCosplayCountButton_);

    leftCosplayCountTipLabel_ = UILabel::create();
    textstyle::accentCaption().apply(*leftCosplayCountTipLabel_);
    // The tip starts hidden and shows only while the row is touched.
    leftCosplayCountTipLabel_->setHidden(true);
    content->addSubview(leftCosplayCountTipLabel_);

    cosplayCountLabel_ = UILabel::create();
    content->addSubview(cosplayCountLabel_);
    praiseCountLabel_ = UILabel::create();
    content->addSubview(praiseCountLabel_);

    bottonLineView_ = UIView::create();
    bottonLineView_->setBackgroundColor(palette::mutedText());
    content->addSubview(bottonLineView_);

    attentionButton_ = UIButton::create();
    textstyle::softBody().applyTitle(*attentionButton_);
    attentionButton_->setContentEdgeInsets(UIEdgeInsets(3, 6, 3, 6));
    // The button's selected state carries the followed look, with the other title and the accent
    // colour.
    attentionButton_->setTitle(followText(), UIControlState::normal);
    attentionButton_->setTitle(followedText(), UIControlState::selected);
    attentionButton_->setTitleColor(palette::accent(), UIControlState::selected);
    // The action captures the raw cell pointer, and the handler receives the cell itself, so the
    // page can find the row's record.
    attentionButton_->addTarget(
        shared_from_this(),
        [this](UIControl&) {
            if (attentionHandler_) attentionHandler_(*this);
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(attentionButton_);

    // Constraints wait for updateConstraints, because the views' positions refer to each other and
    // to the content view.
    setNeedsUpdateConstraints();
}

void MineCosplayRoleCell::updateConstraints() {
    // The flag keeps the constraints from being made again on later passes.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        UIView* content = contentView();
        roleHeaderImageView_->makeConstraints([&](ConstraintMaker& m) {
            m.width().height().equalTo(kMineCosplayPhotoSide);
            m.left().equalTo(content).offset(18);
            // The photo sits 18 points in from the left and 5 points above the row's vertical
            // middle.
            m.centerY().equalTo(content).offset(-5);
        });
        roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(roleHeaderImageView_->rightAnchor()).offset(15);
            m.top().equalTo(roleHeaderImageView_->topAnchor()).offset(2);
        });
        leftCosplayCountButton_->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(roleNameLabel_->rightAnchor()).offset(10);
            m.centerY().equalTo(roleNameLabel_->centerYAnchor());
        });
        // The tip takes the box's exact position, so the two overlap and only one of them is
        // visible at a time.
        leftCosplayCountTipLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(roleNameLabel_->rightAnchor()).offset(10);
            m.centerY().equalTo(roleNameLabel_->centerYAnchor());
        });
        cosplayCountLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(roleNameLabel_->leftAnchor());
            m.bottom().equalTo(roleHeaderImageView_->bottomAnchor()).offset(-2);
        });
        praiseCountLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(cosplayCountLabel_->rightAnchor()).offset(15);
            m.centerY().equalTo(cosplayCountLabel_->centerYAnchor());
        });
        bottonLineView_->makeConstraints([&](ConstraintMaker& m) {
            m.height().equalTo(0.5);
            m.left().equalTo(roleNameLabel_->leftAnchor());
            // The line runs from under the name to the row's right edge, leaving the photo's
            // column unlined.
            m.right().bottom().equalTo(content);
        });
        attentionButton_->makeConstraints([&](ConstraintMaker& m) {
            m.right().equalTo(content).offset(-10);
            m.centerY().equalTo(content);
        });
    }
    // The base class is called last, after the constraints are added.
    UITableViewCell::updateConstraints();
}

void MineCosplayRoleCell::setCosplayRoleModel(const std::shared_ptr<CosplayRoleModel>& model) {
    model_ = model;
    // A null record is stored, but the views keep whatever they showed before.
    if (!model) return;
    ImageLoader::shared()->load(
        roleHeaderImageView_, model->photourl,
        PictureOrPlaceholder::named(placeholderName(), CGSize(kMineCosplayPhotoSide, kMineCosplayPhotoSide)));
    roleNameLabel_->setText(model->rolename);
    // Showing the box and hiding the tip undoes a tip left over from a touch on a reused row.
    leftCosplayCountButton_->setHidden(false);
    leftCosplayCountButton_->setTitle(QString::number(model->canusecount), UIControlState::normal);
    leftCosplayCountTipLabel_->setHidden(true);
    leftCosplayCountTipLabel_->setText(QStringLiteral("还可扮演%1次").arg(model->canusecount));
    // isguanzhu decides whether the button shows the selected, followed look.
    attentionButton_->setSelected(model->isguanzhu);
    cosplayCountLabel_->setAttributedText(
        mineCosplayCountText(QStringLiteral("代言"), model->rolenum, QStringLiteral("次")));
    praiseCountLabel_->setAttributedText(
        mineCosplayCountText(QStringLiteral("获赞"), model->xilinum, QStringLiteral("次")));
    setNeedsLayout();
}

void MineCosplayRoleCell::showTip(bool shown) {
    // The box and the tip always swap visibility together.
    leftCosplayCountButton_->setHidden(shown);
    leftCosplayCountTipLabel_->setHidden(!shown);
}

void MineCosplayRoleCell::touchesBegan(const UITouches& touches, UIEvent* event) {
    UITableViewCell::touchesBegan(touches, event);
    // Pressing the row shows the tip; ending or cancelling the touch puts the box back.
    showTip(true);
}

void MineCosplayRoleCell::touchesEnded(const UITouches& touches, UIEvent* event) {
    UITableViewCell::touchesEnded(touches, event);
    showTip(false);
}

void MineCosplayRoleCell::touchesCancelled(const UITouches& touches, UIEvent* event) {
    UITableViewCell::touchesCancelled(touches, event);
    showTip(false);
}
