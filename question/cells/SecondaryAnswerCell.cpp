/*
 * Lays out one reply row: a line and a grey column indented 58 points, holding the name line with
 * its badges, the praise button and count, the reply text, an invitation stamp and a tool bar,
 * with a load-more strip under the column. create() builds the views once a shared pointer owns
 * the row; the first updateConstraints pins them, and each call renews the badge widths and the
 * tool bar's and strip's heights from the current reply. setSecondaryAnswer fills every field and
 * applies those constants at once, layoutSubviews fits the wrap widths to the frames, and taps
 * reach the host only through RowBlocks given the row.
 */
#include "question/cells/SecondaryAnswerCell.h"

#include "api/records/AccountContext.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "question/cells/BottomToolViewCell.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/InlineBadge.h"
#include "widgets/LoadMoreView.h"
#include "widgets/MentionRendering.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

#include <cmath>

namespace {

// The grey column and the line above it both start this far from the content's leading edge.
constexpr CGFloat kSecondaryIndent = 58;
// The tool bar and the strip are hidden by a height of 0; updateConstraints switches between 0 and
// these values.
constexpr CGFloat kSecondaryToolHeight = 50;
constexpr CGFloat kSecondaryStripHeight = 20;
// Badge widths are given only while a badge is shown; a hidden one gets width 0 and takes no room
// in the name line.
constexpr CGFloat kHonorSide = 25;
constexpr CGFloat kSpecialSide = 40;
// Room kept between the end of the name line's badges and the praise icon.
constexpr CGFloat kNameLineGap = 5;

}  // namespace

std::shared_ptr<SecondaryAnswerCell> SecondaryAnswerCell::create(UITableViewCellStyle style,
                                                                 const QString& reuseIdentifier) {
    std::shared_ptr<SecondaryAnswerCell> cell(new SecondaryAnswerCell(style, reuseIdentifier));
    cell->build();
    return cell;
}

std::shared_ptr<SecondaryAnswerCell> SecondaryAnswerCell::cellWithTableView(UITableView& tableView) {
    return cellWithTableView(tableView, defaultIdentifier());
}

std::shared_ptr<SecondaryAnswerCell> SecondaryAnswerCell::cellWithTableView(UITableView& tableView,
                                                                            const QString& reuseIdentifier) {
    // A queued row of another class gives null, and a new row is made under the same identifier.
    if (auto cell = tableView.dequeueReusableCellAs<SecondaryAnswerCell>(reuseIdentifier)) return cell;
    return create(UITableViewCellStyle::defaultStyle, reuseIdentifier);
}

QString SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(const SecondaryAnswerModel& answer) {
    // Separate identifiers keep rows with the strip and rows without it in separate reuse queues.
    return answer.showLoadMore ? QStringLiteral("SecondaryAnswerShowLoadMore")
                               : QStringLiteral("SecondaryAnswerDefault");
}

SecondaryAnswerCell::SecondaryAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setUserInteractionEnabled(true);
}

SecondaryAnswerCell::~SecondaryAnswerCell() = default;

void SecondaryAnswerCell::build() {
    // This needs the row already owned by a shared pointer, which is why build() runs from
    // create() and not from the constructor.
    auto self = std::static_pointer_cast<SecondaryAnswerCell>(shared_from_this());
    UIView* content = contentView();

    topLineView_ = UIView::create();
    topLineView_->setBackgroundColor(palette::cardBorder());
    content->addSubview(topLineView_);
    // The grey column; nearly every view below goes into it, while the strip goes into the content
    // view under it.
    rigthContentView_ = UIView::create();
    rigthContentView_->setBackgroundColor(palette::replyCard());
    content->addSubview(rigthContentView_);

    hfNameLabel_ = UILabel::create();
    // Any number of lines: layoutSubviews sets where the name line wraps.
    hfNameLabel_->setNumberOfLines(0);
    hfNameLabel_->setTextAlignment(NSTextAlignment::left);
    hfNameLabel_->setFont(textfont::callout());
    rigthContentView_->addSubview(hfNameLabel_);

    honorIcon_ = UIButton::create();
    rigthContentView_->addSubview(honorIcon_);
    specialHonor_ = UIButton::create();
    specialHonor_->setAdjustsImageWhenHighlighted(false);
    rigthContentView_->addSubview(specialHonor_);
    // The badges stand in the name line: their pictures, whatever size the
    // server sends, are no taller than that line.
    const CGFloat nameLine = std::ceil(hfNameLabel_->font().lineHeight());
    InlineBadge::fitToLine(*honorIcon_, CGSize(kHonorSide, kHonorSide), nameLine);
    InlineBadge::fitToLine(*specialHonor_, CGSize(kSpecialSide, kSpecialSide), nameLine);

    jingCountLabel_ = UILabel::create();
    textstyle::inverseCaption().apply(*jingCountLabel_);
    jingCountLabel_->setBackgroundColor(palette::accent());
    jingCountLabel_->setTextAlignment(NSTextAlignment::center);
    jingCountLabel_->layer()->setCornerRadius(3);
    jingCountLabel_->setClipsToBounds(true);
    rigthContentView_->addSubview(jingCountLabel_);

    xiliNumLabel_ = UILabel::create();
    textstyle::paleBody().apply(*xiliNumLabel_);
    xiliNumLabel_->setTextAlignment(NSTextAlignment::right);
    rigthContentView_->addSubview(xiliNumLabel_);

    xiliNumButton_ = UIButton::create();
    xiliNumButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("wink-50-unselected"), CGSize(20, 20)),
        UIControlState::normal);
    xiliNumButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("wink-50-selected"), CGSize(20, 20)),
                             UIControlState::selected);
    // A 40-point button around a 20-point picture; layoutSubviews adds the left inset to find
    // where the picture starts.
    xiliNumButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    rigthContentView_->addSubview(xiliNumButton_);

    answerLabel_ = UILabel::create();
    answerLabel_->setNumberOfLines(0);
    answerLabel_->setFont(textfont::callout());
    rigthContentView_->addSubview(answerLabel_);

    inviteImageView_ = UIImageView::create();
    inviteImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("invite"), CGSize(50, 50)));
    inviteImageView_->setAlpha(0.5);
    inviteImageView_->setHidden(true);
    rigthContentView_->addSubview(inviteImageView_);

    // Only an anchor for the action line.
    optionButton_ = UIButton::create();
    optionButton_->setHidden(true);
    rigthContentView_->addSubview(optionButton_);

    // The row is passed twice and answers for the tool bar's items and taps through the
    // collection-view methods at the end of this file.
    bottomToolView_ = BottomToolViewCell::makeToolBar(self, self);
    rigthContentView_->addSubview(bottomToolView_);

    loadMoreView_ = LoadMoreView::create();
    textstyle::accentCaption().apply(*loadMoreView_->tipLabel());
    loadMoreView_->tipLabel()->setText(QStringLiteral("加载更多"));
    loadMoreView_->setBackgroundColor(palette::loadMoreGround());
    content->addSubview(loadMoreView_);

    xiliNumButton_->addTarget(self, &SecondaryAnswerCell::xiliNumButtonClick, UIControlEvent::touchUpInside);
    // Both go through call(), which does nothing while the block is empty.
    honorIcon_->addTarget(
        self, [this](UIControl&) { call(honorTapBlock); }, UIControlEvent::touchUpInside);
    loadMoreView_->addTarget(
        self, [this](UIControl&) { call(loadMoreBlock); }, UIControlEvent::touchUpInside);
}

void SecondaryAnswerCell::makeFixedConstraints() {
    UIView* content = contentView();
    UIView* column = rigthContentView_.get();
    // Starting heights come from the reply set now, if any; updateConstraints renews them on every
    // call.
    const bool strip = secondaryAnswer_ && secondaryAnswer_->showLoadMore;
    const bool tools = secondaryAnswer_ && secondaryAnswer_->showToolView;
    // The content view's bottom follows the strip, and the column's follows the tool bar, so the
    // height is the 1-point line plus the column plus the strip.
    content->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(topAnchor());
        m.leading().equalTo(leadingAnchor());
        m.trailing().equalTo(trailingAnchor());
        m.bottom().equalTo(loadMoreView_->bottomAnchor());
    });
    topLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content->topAnchor());
        m.leading().equalTo(content->leadingAnchor()).offset(kSecondaryIndent);
        m.trailing().equalTo(content->trailingAnchor()).offset(-5);
        m.height().equalTo(1);
    });
    rigthContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(topLineView_->bottomAnchor());
        m.leading().equalTo(content->leadingAnchor()).offset(kSecondaryIndent);
        m.trailing().equalTo(content->trailingAnchor()).offset(-5);
        m.bottom().equalTo(bottomToolView_->bottomAnchor());
    });
    hfNameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->topAnchor()).offset(4);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
    });
    // A 40 by 40 box starting 7 before the column's trailing edge and 5 above its top; its centre
    // gives the action line.
    optionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->topAnchor()).offset(-5);
        m.leading().equalTo(column->trailingAnchor()).offset(-7);
        m.width().equalTo(40);
        m.height().equalTo(40);
    });
    // The action line: the anchor's centre, 15 below the content's top.
    const LayoutAnchor line = optionButton_->centerYAnchor();
    honorIcon_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(line);
        m.leading().equalTo(hfNameLabel_->trailingAnchor());
        m.height().equalTo(kHonorSide);
        // Starts at 0; with the name, honour badge, special badge and count chained left to right,
        // a zero width leaves no gap for a missing badge.
        honorWidth_ = m.width().equalTo(0).constraint();
    });
    specialHonor_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(line);
        m.leading().equalTo(honorIcon_->trailingAnchor());
        m.height().equalTo(kSpecialSide);
        specialWidth_ = m.width().equalTo(0).constraint();
    });
    jingCountLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(line);
        m.leading().equalTo(specialHonor_->trailingAnchor());
        m.height().equalTo(18);
    });
    xiliNumLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(line);
        // This works out to 2 points in from the column's trailing edge: 7 back to the anchor,
        // then 5 forward.
        m.trailing().equalTo(optionButton_->leadingAnchor()).offset(5);
    });
    xiliNumButton_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(line);
        // The button's trailing edge overlaps the count's leading edge by 5 points.
        m.trailing().equalTo(xiliNumLabel_->leadingAnchor()).offset(5);
        m.width().equalTo(40);
        m.height().equalTo(40);
    });
    inviteImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(hfNameLabel_->bottomAnchor());
        m.trailing().equalTo(column->trailingAnchor()).offset(-70);
        m.width().equalTo(50);
        m.height().equalTo(50);
    });
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(hfNameLabel_->bottomAnchor()).offset(6);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
        m.trailing().equalTo(column->trailingAnchor()).offset(-8);
    });
    bottomToolView_->makeConstraints([&](ConstraintMaker& m) {
        // High priority rather than required, so this gap can yield to the other constraints on
        // the column.
        m.top().equalTo(answerLabel_->bottomAnchor()).offset(10).priorityHigh();
        m.leading().equalTo(column->leadingAnchor());
        m.width().equalTo(column->widthAnchor());
        m.bottom().equalTo(column->bottomAnchor());
        // 0 or 50 here; updateConstraints renews it for each reply.
        toolHeight_ = m.height().equalTo(tools ? kSecondaryToolHeight : 0).constraint();
    });
    loadMoreView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->bottomAnchor());
        m.leading().equalTo(column->leadingAnchor());
        m.trailing().equalTo(column->trailingAnchor());
        loadMoreHeight_ = m.height().equalTo(strip ? kSecondaryStripHeight : 0).constraint();
    });
}

void SecondaryAnswerCell::updateConstraints() {
    // The fixed constraints are made once, on the first pass; afterwards only their constants
    // change.
    if (!didSetupConstraints_) {
        makeFixedConstraints();
        didSetupConstraints_ = true;
    }
    const SecondaryAnswerModel* a = secondaryAnswer_.get();
    // With no reply, both badge widths and both heights become 0.
    if (honorWidth_) honorWidth_->setConstant(a && a->secondaryHonorAcquire ? kHonorSide : 0);
    if (specialWidth_) specialWidth_->setConstant(a && !a->specialHonor.isEmpty() ? kSpecialSide : 0);
    if (toolHeight_) toolHeight_->setConstant(a && a->showToolView ? kSecondaryToolHeight : 0);
    // Renewed with every reply: a reused row must not keep the last strip.
    if (loadMoreHeight_) loadMoreHeight_->setConstant(a && a->showLoadMore ? kSecondaryStripHeight : 0);
    UITableViewCell::updateConstraints();
}

void SecondaryAnswerCell::setSecondaryAnswer(const std::shared_ptr<SecondaryAnswerModel>& answer) {
    secondaryAnswer_ = answer;
    // A null reply is shown as a default model, so every field is cleared rather than left from
    // the row's last use.
    const SecondaryAnswerModel empty;
    const SecondaryAnswerModel& a = answer ? *answer : empty;

    // Replies that HomeCacheTool holds as read draw the name line and the reply in the pale
    // colour.
    const bool read = HomeCacheTool::isReadWithId(a.secondaryId);
    const UIColor text = read ? palette::paleText() : palette::text();
    hfNameLabel_->setTextColor(text);
    answerLabel_->setTextColor(text);

    // The replier in the name colour (the accent at level 4), then " @name".
    const QString name = a.secondaryUserName;
    // Example: names "Ann" and "Bo" make "Ann @Bo"; the range (0, 3) gets the replier's colour and
    // (3, 4) the plain text colour.
    NSAttributedString line(name + QStringLiteral(" @%1").arg(a.secondaryHfUserName));
    line.addFont(textfont::callout(), NSRange(0, line.length()));
    line.addForegroundColor(a.secondaryLevel == 4 ? palette::accent() : palette::mention(),
                            NSRange(0, name.size()));
    line.addForegroundColor(text, NSRange(name.size(), line.length() - name.size()));
    hfNameLabel_->setAttributedText(line);

    xiliNumLabel_->setText(a.secondaryXiliNum.toString());
    loadMoreView_->tipLabel()->setText(a.showLoadMoreText);

    NSAttributedString reply =
        MentionRendering::convertAttributedStringWithString(a.secondaryAnswer, palette::paleText());
    // The marker is appended only when the reply's author is the signed-in account.
    if (AccountContext::current()->isSignedInUser(a.secondaryFkUnitUserId)) {
        NSAttributedString mine(QStringLiteral(" (我的)"));
        mine.addForegroundColor(palette::accent(), NSRange(0, mine.length()));
        reply.appendAttributedString(mine);
    }
    answerLabel_->setAttributedText(reply);

    xiliNumButton_->setSelected(a.xilied());
    inviteImageView_->setHidden(!a.secondaryInvite);

    // Every type is set, so a reused row never keeps a badge the reply lacks.
    QString badge;
    // Types other than 1 and 0 get no picture.
    if (a.secondaryHonourType == 1)
        badge = QStringLiteral("honour_large_monkey");
    else if (a.secondaryHonourType == 0)
        badge = QStringLiteral("honour_large-star");
    honorIcon_->setImage(badge.isEmpty() ? UIImage() : PictureOrPlaceholder::named(badge, CGSize(25, 25)),
                         UIControlState::normal);
    honorIcon_->setHidden(!a.secondaryHonorAcquire);

    if (!a.specialHonor.isEmpty()) {
        ImageLoader::shared()->load(specialHonor_, UIControlState::normal, ImageLoader::ButtonImage::image,
                                    a.specialHonor);
        specialHonor_->setHidden(false);
    } else {
        // Cancelling stops a load started for an earlier reply on this reused row from filling the
        // button later.
        ImageLoader::shared()->cancelLoads(specialHonor_.get());
        specialHonor_->setImage(UIImage(), UIControlState::normal);
        specialHonor_->setHidden(true);
    }

    // Zero leaves the label empty; a count is padded with a space on each side inside the rounded
    // accent label.
    jingCountLabel_->setText(a.jingCount != 0 ? QStringLiteral(" 入精 %1 ").arg(a.jingCount) : QString());
    loadMoreView_->setHidden(!a.showLoadMore);

    // Applied now rather than on the next pass, so a template row measured right after this call
    // sees the new widths and heights.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
}

void SecondaryAnswerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The content view and the column are laid out first, so the frames read below are current.
    contentView()->layoutIfNeeded();
    rigthContentView_->layoutIfNeeded();
    // The name line wraps where it and the badges after it still end short of
    // the praise icon, however long the names: a custom role's name has no
    // length limit.
    const CGFloat praiseIcon = xiliNumButton_->frame().minX() + xiliNumButton_->imageEdgeInsets().left;
    // Example: a praise button at x 250 with a 10 inset puts the icon at 260; a name starting at
    // 8, beside a 25-point honour badge and no other badge, may then be 260 − 5 − 8 − 25 = 222
    // wide.
    const CGFloat nameWidth = praiseIcon - kNameLineGap - hfNameLabel_->frame().minX() -
                              honorIcon_->frame().size.width - specialHonor_->frame().size.width -
                              jingCountLabel_->frame().size.width;
    // Clamped to 0 when the badges already reach the icon.
    hfNameLabel_->setPreferredMaxLayoutWidth(std::max<CGFloat>(0, nameWidth));
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->frame().size.width);
    // Reloaded on each layout, so the tool bar shows the options of the reply set now.
    bottomToolView_->reloadData();
}

CGFloat SecondaryAnswerCell::fittingHeightAtWidth(CGFloat width) {
    // Laid out at that width first, so the texts wrap where they will be shown.
    CGRect f = frame();
    f.size.width = width;
    // A row with no height yet gets 44, so the layout has a frame to work in.
    if (f.size.height <= 0) f.size.height = 44;
    setFrame(f);
    layoutIfNeeded();
    // The content view's fitted height at that width, taken after the layout above.
    return contentView()->fittingSizeAtWidth(width).height;
}

void SecondaryAnswerCell::call(const RowBlock& block) {
    if (!block) return;
    // self is held while the block runs, so the row outlives a host that removes it inside the
    // block.
    auto self = std::static_pointer_cast<SecondaryAnswerCell>(shared_from_this());
    block(*self);
}

void SecondaryAnswerCell::xiliNumButtonClick() {
    // The id and the block are lambdas, read when the gate runs them, so they see the reply set at
    // that moment.
    praiseGate_.tapWithPulse(
        xiliNumButton_, shared_from_this(),
        [this] { return secondaryAnswer_ ? secondaryAnswer_->secondaryId : QString(); },
        [this] { call(xiliBlock); });
}

qint64 SecondaryAnswerCell::numberOfItemsInSection(UICollectionView&, qint64) {
    // With no reply, the tool bar has no items.
    return secondaryAnswer_ ? qint64(secondaryAnswer_->options().size()) : 0;
}

std::shared_ptr<UICollectionViewCell> SecondaryAnswerCell::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    // The record answers for the account signed in now.
    return BottomToolViewCell::itemForOption(
        collectionView, indexPath,
        secondaryAnswer_ ? secondaryAnswer_->options() : BottomToolViewCell::Options());
}

Implemented SecondaryAnswerCell::didSelectItemAtIndexPath(UICollectionView&, const IndexPath& indexPath) {
    // Every path reports the tap as handled, even with no reply or no option at that index.
    if (!secondaryAnswer_) return Implemented::yes;
    const auto option = BottomToolViewCell::optionAt(secondaryAnswer_->options(), indexPath);
    if (!option) return Implemented::yes;
    switch (option->optionType) {
        case QuestionDetailOptionModel::Delete:
            call(deleteBlock);
            break;
        case QuestionDetailOptionModel::Boring:
            // One mark per reply, as the answer's menu keeps it: a repeat is refused here.
            if (secondaryAnswer_->boringed()) {
                // A repeat only shows a 2-second toast at the bottom; nothing is saved and no
                // block is called.
                TipLabel::showToastWithMessage(QStringLiteral("已踩过"), 2.0f, TipLabel::locationBottom);
                break;
            }
            // The mark is saved before the host is told.
            HomeCacheTool::saveBoringWithId(secondaryAnswer_->secondaryId);
            call(boringBlock);
            break;
        case QuestionDetailOptionModel::ViewAuthor:
            call(seeAuthorBlock);
            break;
        case QuestionDetailOptionModel::Reply:
            call(toAnswerBlock);
            break;
        default:
            break;  // no report or pin on a reply
    }
    return Implemented::yes;
}
