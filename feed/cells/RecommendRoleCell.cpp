/*
 * Shows one role row whose frames are placed by hand. create builds the subviews, and awakeFromNib
 * styles them and wires the picture tap, the role-type button and the follow button to three
 * callbacks, each run with the row. registerNib registers the type under its name, and
 * cellWithTableView dequeues by that same name. setRole fills the picture, name, type and counts,
 * and layoutSubviews computes every frame from the content bounds. awakeFromNib dereferences views
 * that only buildViews creates, so it must come after create.
 */
#include "feed/cells/RecommendRoleCell.h"

#include "api/records/RoleModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// The resource's arrangement, within the row's 70 pt: the picture 50 x 50
// at the left; the name with the role-type button after it on the first
// line, the two counts on the second; the follow button at the right.
constexpr CGFloat kRrcMargin = 13;
constexpr CGFloat kRrcPicture = 50;
constexpr CGFloat kRrcFollowWidth = 60;
constexpr CGFloat kRrcFollowHeight = 28;
constexpr CGFloat kRrcTypeWidth = 64;
constexpr CGFloat kRrcTypeHeight = 20;
constexpr CGFloat kRrcCountWidth = 84;

// Colours the digits with the warning colour and the unit with the faint one, and sets the caption
// font over the whole text. For example, 12 with unit 个粉丝 gives the digit range {0,2}, the unit
// range {2,3} and the font range {0,5}.
NSMutableAttributedString rrcCountText(qint64 number, const QString& unit) {
    const QString digits = QString::number(number);
    const QString text = digits + unit;
    return AttributedStringExtension::AttStringTransform(
        text, QList<NSRange>{NSRange{0, digits.size()}, NSRange{digits.size(), unit.size()}},
        QList<UIColor>{palette::warning(), palette::faint()}, QList<UIFont>{textfont::caption()},
        QList<NSRange>{NSRange{0, text.size()}});
}
}  // namespace

std::shared_ptr<RecommendRoleCell> RecommendRoleCell::create() {
    auto cell = std::shared_ptr<RecommendRoleCell>(new RecommendRoleCell());
    cell->buildViews();
    return cell;
}

// The reuse identifier is the nib name, so registration and dequeueing use one key.
RecommendRoleCell::RecommendRoleCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
RecommendRoleCell::~RecommendRoleCell() = default;

QString RecommendRoleCell::nibName() {
    return QStringLiteral("RecommendRoleCell");
}

void RecommendRoleCell::registerNib() {
    // A name already known returns early, so repeated calls register only once.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<RecommendRoleCell>(nibName());
}

std::shared_ptr<RecommendRoleCell> RecommendRoleCell::cellWithTableView(UITableView& table) {
    // Dequeues by the same name that registerNib registers.
    return table.dequeueReusableCellAs<RecommendRoleCell>(nibName());
}

void RecommendRoleCell::buildViews() {
    UIView* content = contentView();
    roleHeaderImageView_ = UIImageView::create();
    roleNameLabel_ = UILabel::create();
    textstyle::inkSubhead().apply(*roleNameLabel_);
    questionCountLabel_ = UILabel::create();
    fansCountLabel_ = UILabel::create();
    categoryButton_ = UIButton::create();
    categoryButton_->titleLabel()->setFont(textfont::caption());
    attentionButton_ = UIButton::create();
    attentionButton_->setTitle(QStringLiteral("+ 关注"), UIControlState::normal);
    attentionButton_->titleLabel()->setFont(textfont::body());
    for (const auto& v :
         std::vector<std::shared_ptr<UIView>>{roleHeaderImageView_, roleNameLabel_, categoryButton_,
                                              questionCountLabel_, fansCountLabel_, attentionButton_})
        content->addSubview(v);
}

void RecommendRoleCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);

    roleHeaderImageView_->setClipsToBounds(true);
    roleHeaderImageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    // The target is held through shared_from_this, and the lambda reads tapHeaderBlock_ at tap
    // time, so a block set later still runs.
    tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { run(tapHeaderBlock_); });
    roleHeaderImageView_->addGestureRecognizer(tap);

    roleNameLabel_->setAdjustsFontSizeToFitWidth(true);
    // Long names shrink down to half size before being cut.
    roleNameLabel_->setMinimumScaleFactor(0.5);

    categoryButton_->setClipsToBounds(true);
    categoryButton_->layer()->setBorderWidth(1);
    categoryButton_->layer()->setBorderColor(palette::linkBlue());
    categoryButton_->setTitleColor(palette::linkBlue(), UIControlState::normal);
    categoryButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    categoryButton_->titleLabel()->setMinimumScaleFactor(0.5);
    categoryButton_->setAdjustsImageWhenHighlighted(false);
    categoryButton_->addTarget(
        shared_from_this(), [this](UIControl&) { run(categoryBlock_); },
        UIControlEvents(UIControlEvent::touchUpInside));

    attentionButton_->setTitleColor(palette::accent(), UIControlState::normal);
    attentionButton_->layer()->setBorderWidth(1);
    attentionButton_->layer()->setBorderColor(palette::accent());
    attentionButton_->layer()->setCornerRadius(4);
    attentionButton_->setAdjustsImageWhenHighlighted(false);
    attentionButton_->addTarget(std::static_pointer_cast<RecommendRoleCell>(shared_from_this()),
                                &RecommendRoleCell::attentionButtonClick,
                                UIControlEvents(UIControlEvent::touchUpInside));
}

void RecommendRoleCell::run(const Block& block) {
    if (!block) return;
    auto keep = shared_from_this();  // the owner may drop the row
    block(*this);
}

void RecommendRoleCell::attentionButtonClick() {
    run(attentionBlock_);
}

void RecommendRoleCell::setRole(const std::shared_ptr<RoleModel>& role) {
    role_ = role;
    if (!role) return;
    ImageLoader::shared()->load(roleHeaderImageView_, role->photourl(),
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kRrcPicture, kRrcPicture)));
    roleNameLabel_->setText(role->rolename());
    // Hidden first, so a reused row whose new role has no type names does not keep the previous
    // role's button.
    categoryButton_->setHidden(true);
    if (!role->role_type_names.isEmpty()) {
        categoryButton_->setHidden(false);
        categoryButton_->setTitle(role->role_type_names, UIControlState::normal);
    }
    // roleCount is used when positive, else questionCount. For example, roleCount 0 with
    // questionCount 5 shows 5个话题.
    questionCountLabel_->setAttributedText(
        rrcCountText(role->roleCount > 0 ? role->roleCount : role->questionCount, QStringLiteral("个话题")));
    fansCountLabel_->setAttributedText(rrcCountText(role->attentionCount, QStringLiteral("个粉丝")));
    setNeedsLayout();
}

void RecommendRoleCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat textX = kRrcMargin + kRrcPicture + 10;
    roleHeaderImageView_->setFrame(
        CGRect(kRrcMargin, (b.height() - kRrcPicture) / 2, kRrcPicture, kRrcPicture));
    // Half the 50 pt side, so the picture is drawn as a circle of radius 25.
    roleHeaderImageView_->layer()->setCornerRadius(kRrcPicture / 2);
    const CGFloat followX = b.width() - kRrcMargin - kRrcFollowWidth;
    attentionButton_->setFrame(
        CGRect(followX, (b.height() - kRrcFollowHeight) / 2, kRrcFollowWidth, kRrcFollowHeight));
    // On a 375 pt row, followX = 375 − 13 − 60 = 302 and typeX = 302 − 8 − 64 = 230.
    const CGFloat typeX = followX - 8 - kRrcTypeWidth;
    categoryButton_->setFrame(CGRect(typeX, 13, kRrcTypeWidth, kRrcTypeHeight));
    categoryButton_->layer()->setCornerRadius(kRrcTypeHeight / 2);
    // The name reaches up to the type button, or to the follow button when the type is hidden.
    // With textX = 73 on a 375 pt row, that gives a width of 151 or 221.
    const CGFloat nameRight = categoryButton_->isHidden() ? followX - 8 : typeX - 6;
    // The max keeps a very narrow row from giving the name a negative width.
    roleNameLabel_->setFrame(CGRect(textX, 12, std::max<CGFloat>(0, nameRight - textX), 22));
    questionCountLabel_->setFrame(CGRect(textX, 38, kRrcCountWidth, 18));
    // The fans count sits one count width plus 6 pt right of the topic count: 73 + 84 + 6 = 163.
    fansCountLabel_->setFrame(CGRect(textX + kRrcCountWidth + 6, 38, kRrcCountWidth, 18));
}
