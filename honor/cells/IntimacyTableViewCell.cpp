/*
 * Shows one intimacy record as a table row: the role's round picture with an optional badge, its
 * name, a relation button, the score, and a panel of three rewards. Each reward, and the relation,
 * is in one of three states worked out by rewardState from a claimed flag, the score and a fixed
 * threshold. Once a record is bound, a repeating timer fades out whichever parts can be claimed
 * now. A tap on a part shows a toast, or opens an alert card for a claimable part. Confirming a
 * card reports back through the cell's blocks. stop() ends the timer and restores every faded
 * part, and it is called on reuse, on a null record and before each new timer starts.
 */
#include "honor/cells/IntimacyTableViewCell.h"

#include "api/records/IntimacyModel.h"
#include "honor/views/IntimacyLevelView.h"
#include "honor/views/IntimacyRelationView.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/ImageButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

#include <algorithm>

namespace {

constexpr CGFloat kIntimacyHeadSide = 50;
constexpr CGFloat kIntimacyBadgeSide = 20;
constexpr CGFloat kIntimacyRewardSide = 60;
constexpr float kIntimacyToastSeconds = 0.5f;

// Loads a named picture at a square size through PictureOrPlaceholder.
UIImage intimacyPicture(const char* name, CGFloat side) {
    return PictureOrPlaceholder::named(QString::fromUtf8(name), CGSize(side, side));
}

QString intimacyReachText(qint64 threshold) {
    return QStringLiteral("亲密度达到 %1 可领取").arg(threshold);
}

void intimacyToast(const QString& message) {
    // Every short notice of this row lasts half a second at the bottom of the screen.
    TipLabel::showToastWithMessage(message, kIntimacyToastSeconds, TipLabel::locationBottom);
}

}  // namespace

QString IntimacyTableViewCell::reuseIdentifierName() {
    return QStringLiteral("IntimacyTableViewCellID");
}

IntimacyTableViewCell::IntimacyTableViewCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}

IntimacyTableViewCell::~IntimacyTableViewCell() {
    // The timer is invalidated here so it cannot fire for a row that no longer exists.
    if (gcdTimer_) gcdTimer_->invalidate();
}

std::shared_ptr<IntimacyTableViewCell> IntimacyTableViewCell::create() {
    auto cell = std::shared_ptr<IntimacyTableViewCell>(new IntimacyTableViewCell());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    // The subviews are built once per cell; binding a record later only updates them.
    cell->build();
    return cell;
}

std::shared_ptr<IntimacyTableViewCell> IntimacyTableViewCell::cellWithTableView(UITableView& tableView) {
    auto cell = tableView.dequeueReusableCellAs<IntimacyTableViewCell>(reuseIdentifierName());
    if (!cell) cell = create();
    // A dequeued row may still be pulsing for its previous record, so its timer is stopped and its
    // alphas reset before it is bound again.
    cell->stop();
    return cell;
}

// A claimed reward stays claimed whatever the score. Otherwise a score equal to the threshold
// already counts: with a threshold of 100, a score of 100 is claimable and 99 is out of reach.
IntimacyTableViewCell::RewardState IntimacyTableViewCell::rewardState(bool claimed, qint64 points,
                                                                      qint64 threshold) {
    if (claimed) return RewardState::claimed;
    return points >= threshold ? RewardState::claimable : RewardState::outOfReach;
}

void IntimacyTableViewCell::build() {
    UIView* content = contentView();

    headerView_ = UIImageView::create();
    headerView_->layer()->setCornerRadius(kIntimacyHeadSide / 2);
    headerView_->setClipsToBounds(true);
    headerView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), [this](UIGestureRecognizer&) { headerViewTap(); });
    headerView_->addGestureRecognizer(tap);
    content->addSubview(headerView_);

    gradeImageView_ = UIImageView::create();
    gradeImageView_->setImage(intimacyPicture("honor_redName_selected", kIntimacyBadgeSide));
    gradeImageView_->layer()->setCornerRadius(kIntimacyBadgeSide / 2);
    gradeImageView_->setClipsToBounds(true);
    // The small badge stays hidden until a record with flag set is bound.
    gradeImageView_->setHidden(true);
    content->addSubview(gradeImageView_);

    roleNameLabel_ = UILabel::create();
    content->addSubview(roleNameLabel_);

    relationLabel_ = UILabel::create();
    relationLabel_->setFont(textfont::body());
    relationLabel_->setText(QStringLiteral("MY"));
    content->addSubview(relationLabel_);

    relationButton_ = UIButton::create();
    textstyle::blackCallout().applyTitle(*relationButton_);
    // The rounded fill is the title's, so it pulses with the title.
    relationButton_->titleLabel()->setClipsToBounds(true);
    relationButton_->titleLabel()->layer()->setCornerRadius(3);
    relationButton_->titleLabel()->setBackgroundColor(palette::relationFill());
    relationButton_->setTitle(QStringLiteral("+关系"), UIControlState::normal);
    relationButton_->addTarget(self(), &IntimacyTableViewCell::relationClick, UIControlEvent::touchUpInside);
    content->addSubview(relationButton_);

    numberLabel_ = UILabel::create();
    textstyle::accentFigure().apply(*numberLabel_);
    content->addSubview(numberLabel_);

    iconView_ = UIImageView::create();
    iconView_->setImage(intimacyPicture("romance-100-999999", kIntimacyBadgeSide));
    content->addSubview(iconView_);

    bottomContentView_ = UIView::create();
    bottomContentView_->setClipsToBounds(true);
    content->addSubview(bottomContentView_);

    const struct {
        std::shared_ptr<ImageButton>* button;
        const char* normal;
        const char* selected;
        const char* title;
        void (IntimacyTableViewCell::*action)();
    } rewards[] = {
        {&chuJiView_, "daiyan_chuji_unselected", "daiyan_chuji_selected", "初级带盐",
         &IntimacyTableViewCell::chuJiClick},
        {&gaoJiView_, "daiyan_gaoji_unselected", "daiyan_gaoji_selected", "高级带盐",
         &IntimacyTableViewCell::gaoJiClick},
        {&redNameView_, "honor_redName_unselected", "honor_redName_selected", "红名认证",
         &IntimacyTableViewCell::redNameClick},
    };
    // Each row of the table makes one reward button, gives it its grey and coloured pictures, its
    // title and its tap action, and stores it through the member pointer in the row.
    for (const auto& r : rewards) {
        auto button = ImageButton::create(CGRect(0, 0, kIntimacyRewardSide, kIntimacyRewardSide));
        button->imageView()->layer()->setBorderWidth(0.3);
        button->imageView()->layer()->setBorderColor(palette::faint());
        button->setImage(intimacyPicture(r.normal, ImageButton::imageSide), ImageButton::normalState);
        button->setImage(intimacyPicture(r.selected, ImageButton::imageSide), ImageButton::selectedState);
        button->titleLabel()->setFont(textfont::body());
        button->titleLabel()->setText(QString::fromUtf8(r.title));
        button->addTarget(self(), r.action, UIControlEvent::touchUpInside);
        bottomContentView_->addSubview(button);
        *r.button = button;
    }

    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::intimacyRule());
    content->addSubview(bottomLineView_);
    // This flag is only set here; nothing in this file reads it.
    didSetupConstraints_ = true;
}

void IntimacyTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat width = contentView()->bounds().size.width;
    // With the head at (20, 10, 50, 50), the badge lands at (55, 40, 20, 20), reaching 5 points
    // past the head's right edge. The text column starts at 90.
    const CGRect head(20, 10, kIntimacyHeadSide, kIntimacyHeadSide);
    headerView_->setFrame(head);
    gradeImageView_->setFrame(CGRect(head.maxX() + 5 - kIntimacyBadgeSide, head.maxY() - kIntimacyBadgeSide,
                                     kIntimacyBadgeSide, kIntimacyBadgeSide));

    const CGFloat textX = head.maxX() + 20;
    const CGSize nameSize = roleNameLabel_->sizeThatFits(CGSize(width, 100));
    roleNameLabel_->setFrame(CGRect(textX, 15, nameSize.width, nameSize.height));

    const CGSize mySize = relationLabel_->sizeThatFits(CGSize(width, 100));
    // The "MY" label starts at x 80, with its bottom aligned to the head's bottom edge at 60. The
    // relation button follows 10 points to its right and is centred on the label vertically.
    relationLabel_->setFrame(
        CGRect(head.maxX() + 10, head.maxY() - mySize.height, mySize.width, mySize.height));
    const CGSize relationSize = relationButton_->sizeThatFits(CGSize(width, 100));
    relationButton_->setFrame(CGRect(relationLabel_->frame().maxX() + 10,
                                     relationLabel_->frame().midY() - relationSize.height / 2,
                                     relationSize.width, relationSize.height));

    const CGSize numberSize = numberLabel_->sizeThatFits(CGSize(width, 100));
    // The score is right-aligned 5 points from the edge and centred on the head's middle at y 35.
    // The icon sits 5 points to its left.
    numberLabel_->setFrame(CGRect(width - 5 - numberSize.width, head.midY() - numberSize.height / 2,
                                  numberSize.width, numberSize.height));
    iconView_->setFrame(CGRect(numberLabel_->frame().minX() - 5 - kIntimacyBadgeSide,
                               head.midY() - kIntimacyBadgeSide / 2, kIntimacyBadgeSide, kIntimacyBadgeSide));

    const bool open = intimacy_ && intimacy_->expand;
    // Clamped at zero so a very narrow row never gets a negative panel width.
    const CGFloat panelWidth = std::max<CGFloat>(0, width - textX);
    // A closed panel has zero height and its buttons are hidden. The bottom rule then sits at y
    // 65.5, right under the header part.
    bottomContentView_->setFrame(CGRect(textX, 66, panelWidth, open ? kPanelHeight : 0));
    chuJiView_->setFrame(CGRect(20, 5, kIntimacyRewardSide, kIntimacyRewardSide));
    gaoJiView_->setFrame(
        CGRect((panelWidth - kIntimacyRewardSide) / 2, 5, kIntimacyRewardSide, kIntimacyRewardSide));
    redNameView_->setFrame(
        CGRect(panelWidth - 20 - kIntimacyRewardSide, 5, kIntimacyRewardSide, kIntimacyRewardSide));
    for (auto* button : {chuJiView_.get(), gaoJiView_.get(), redNameView_.get()}) button->setHidden(!open);
    bottomLineView_->setFrame(CGRect(textX, bottomContentView_->frame().maxY() - 0.5, width - textX, 0.5));
}

void IntimacyTableViewCell::setIntimacy(const std::shared_ptr<IntimacyModel>& intimacy) {
    intimacy_ = intimacy;
    if (!intimacy_) {
        stop();
        return;
    }
    // Binding always marks the shared record as expanded, so the panel is open for every bound
    // record.
    intimacy_->expand = true;
    const qint64 points = intimacy_->totalScore;
    roleNameLabel_->setText(intimacy_->roleName);
    gradeImageView_->setHidden(!intimacy_->flag);
    // Once the relation is claimed (level_1), the button shows the stored relation text instead of
    // the "+关系" prompt.
    relationButton_->setTitle(intimacy_->level_1 ? intimacy_->relation : QStringLiteral("+关系"),
                              UIControlState::normal);

    const struct {
        ImageButton* button;
        bool claimed;
        qint64 threshold;
        const char* grey;
    } rewards[] = {
        {chuJiView_.get(), intimacy_->level_2, kJuniorPoints, "daiyan_chuji_unselected"},
        {gaoJiView_.get(), intimacy_->level_3, kSeniorPoints, "daiyan_gaoji_unselected"},
        {redNameView_.get(), intimacy_->level_4, kRedNamePoints, "honor_redName_unselected"},
    };
    // A claimable or already claimed reward gets its coloured picture as the normal image, and an
    // out-of-reach one gets its grey picture. The selected flag then records the claim, which
    // update and rewardClick later read back through isSelected.
    for (const auto& r : rewards) {
        const bool reached = rewardState(r.claimed, points, r.threshold) != RewardState::outOfReach;
        r.button->setImage(
            reached ? r.button->selectedImage() : intimacyPicture(r.grey, ImageButton::imageSide),
            ImageButton::normalState);
        r.button->setSelected(r.claimed);
    }

    ImageLoader::shared()->load(headerView_, intimacy_->photoUrl, UserAccountTool::getHeadImage());
    numberLabel_->setText(QString::number(points));
    setNeedsLayout();
    // Layout is done at once, so the panel frames already reflect expand before the first pulse,
    // which the timer fires right away.
    layoutIfNeeded();
    startAnimations();
}

void IntimacyTableViewCell::startAnimations() {
    // Stopping first means at most one timer drives this row.
    stop();
    // The timer repeats every kPulseSeconds in the common run loop mode, fires once at start, and
    // reaches update only through a weak guard on the cell.
    gcdTimer_ = Timer::scheduled(
        kPulseSeconds, weakGuard(self(), [this](Timer&) { update(); }),
        {.repeats = true, .mode = RunLoopMode::Common, .fireImmediately = true, .owner = self()});
}

void IntimacyTableViewCell::stop() {
    if (gcdTimer_) gcdTimer_->invalidate();
    gcdTimer_.reset();
    // A pulse cut short must not leave anything faded.
    ++pulseGeneration_;
    showPulsingParts();
}

void IntimacyTableViewCell::showPulsingParts() {
    relationButton_->titleLabel()->setAlpha(1);
    for (auto* button : {chuJiView_.get(), gaoJiView_.get(), redNameView_.get()})
        button->imageView()->setAlpha(1);
}

void IntimacyTableViewCell::update() {
    if (!intimacy_) return;
    const qint64 points = intimacy_->totalScore;
    std::vector<UIView*> pulsing;
    // The relation reads its claimed flag from the record (level_1), while the three rewards read
    // theirs from the buttons' selected state.
    if (rewardState(intimacy_->level_1, points, kRelationPoints) == RewardState::claimable)
        pulsing.push_back(relationButton_->titleLabel());
    const std::pair<ImageButton*, qint64> rewards[] = {{chuJiView_.get(), kJuniorPoints},
                                                       {gaoJiView_.get(), kSeniorPoints},
                                                       {redNameView_.get(), kRedNamePoints}};
    for (const auto& [button, threshold] : rewards)
        if (rewardState(button->isSelected(), points, threshold) == RewardState::claimable)
            pulsing.push_back(button->imageView());
    // When nothing is claimable, there is no fade and the generation stays as it is.
    if (pulsing.empty()) return;

    // Each pulse snaps its parts to full alpha, fades them to zero over one period, and then
    // restores them. Only the latest pulse may restore, so an older completion arriving late does
    // not cut into a newer fade.
    const quint64 generation = ++pulseGeneration_;
    for (auto* view : pulsing) view->setAlpha(1);
    UIView::animate(
        kPulseSeconds,
        [&pulsing] {
            for (auto* view : pulsing) view->setAlpha(0);
        },
        weakGuard(self(), [this, generation](bool) {
            // A newer pulse (or a stop) owns the alphas now.
            if (pulseGeneration_ == generation) showPulsingParts();
        }));
}

void IntimacyTableViewCell::headerViewTap() {
    if (headerBlock) headerBlock();
}

void IntimacyTableViewCell::relationClick() {
    if (!intimacy_) return;
    // Same three outcomes as the rewards, but the claimed flag comes from the record and the
    // threshold is kRelationPoints.
    switch (rewardState(intimacy_->level_1, intimacy_->totalScore, kRelationPoints)) {
        case RewardState::claimed:
            intimacyToast(QStringLiteral("已领取"));
            break;
        case RewardState::outOfReach:
            intimacyToast(intimacyReachText(kRelationPoints));
            break;
        case RewardState::claimable:
            openRelationCard();
            break;
    }
}

void IntimacyTableViewCell::chuJiClick() {
    rewardClick(*chuJiView_, kJuniorPoints, &IntimacyTableViewCell::chuJiBlock);
}
void IntimacyTableViewCell::gaoJiClick() {
    rewardClick(*gaoJiView_, kSeniorPoints, &IntimacyTableViewCell::gaoJiBlock);
}
void IntimacyTableViewCell::redNameClick() {
    rewardClick(*redNameView_, kRedNamePoints, &IntimacyTableViewCell::redNameBlock);
}

// The block is passed as a member pointer, so openLevelCard can read the block that is current
// when the card is confirmed.
void IntimacyTableViewCell::rewardClick(ImageButton& button, qint64 threshold,
                                        Block IntimacyTableViewCell::*block) {
    if (!intimacy_) return;
    switch (rewardState(button.isSelected(), intimacy_->totalScore, threshold)) {
        case RewardState::claimed:
            intimacyToast(QStringLiteral("已领取"));
            break;
        case RewardState::outOfReach:
            intimacyToast(intimacyReachText(threshold));
            break;
        case RewardState::claimable:
            openLevelCard(threshold, block);
            break;
    }
}

void IntimacyTableViewCell::openRelationCard() {
    auto card = IntimacyRelationView::intimacyRelationView();
    card->setRoleIconUrl(intimacy_->photoUrl);
    std::weak_ptr<IntimacyTableViewCell> weakCell = self();
    // Cancel simply closes the card; the handlers hold the cell only weakly, so an open card does
    // not keep the row alive.
    AlertCard::show(card, [&](const AlertCard::Close& close) {
        card->setCancelHandler(close);
        card->setConfirmHandler([close, weakCell](const QString& relation) {
            // An empty relation keeps the card open with a one-second notice in the middle of the
            // screen. Any other text goes to relationBlock, if the cell still exists, and then the
            // card closes.
            if (relation.isEmpty()) {
                TipLabel::showToastWithMessage(QStringLiteral("请输入或选择关系"), 1.0f,
                                               TipLabel::locationMiddle);
                return;
            }
            if (auto cell = weakCell.lock())
                if (cell->relationBlock) cell->relationBlock(relation);
            close();
        });
    });
}

void IntimacyTableViewCell::openLevelCard(qint64 threshold, Block IntimacyTableViewCell::*block) {
    auto card = IntimacyLevelView::intimacyLevelView();
    card->setRoleIconUrl(intimacy_->photoUrl);
    // The card names the reward tapped, not the highest the points reach.
    card->setLevelNumber(threshold);
    std::weak_ptr<IntimacyTableViewCell> weakCell = self();
    AlertCard::show(card, [&](const AlertCard::Close& close) {
        card->setCancelHandler(close);
        card->setConfirmHandler([close, weakCell, block] {
            // An empty block or a cell already gone is skipped, and the card closes either way.
            if (auto cell = weakCell.lock())
                if (auto& run = (*cell).*block) run();
            close();
        });
    });
}
