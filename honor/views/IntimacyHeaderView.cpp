/*
 * Provides a table section header for one group. It shows the group's type name, an accented
 * count, a countdown to the end of the group's privilege, and an arrow that opens or closes the
 * group. setGroup is the entry point: it fills the labels and decides whether a countdown runs. A
 * repeating one-second timer calls update, which retitles the countdown button until
 * privilegeRunning turns false; endCountDown then hides the button and drops the timer. A tap on
 * the header or on the arrow flips the model's expand flag, animates the arrow and then calls
 * arrowBlock.
 */
#include "honor/views/IntimacyHeaderView.h"

#include "api/records/IntimacyGroupModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/NSAttributedString.h"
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
#include "widgets/helpers/DateExtension.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kIntimacyArrowSide = 20;

// The closed arrow is unrotated, and the open arrow is turned a quarter turn (π/2).
CGAffineTransform intimacyArrowTurn(bool open) {
    return open ? CGAffineTransform::makeRotation(M_PI_2) : CGAffineTransform::identity();
}

}  // namespace

QString IntimacyHeaderView::nibName() {
    return QStringLiteral("IntimacyHeaderView");
}

void IntimacyHeaderView::registerNib() {
    nib_row::registerCreated<IntimacyHeaderView>(nibName());
}

// The reuse identifier is the nib name, which is what headerViewWithTableView dequeues by.
IntimacyHeaderView::IntimacyHeaderView() : UITableViewHeaderFooterView(nibName()) {}

IntimacyHeaderView::~IntimacyHeaderView() {
    // Invalidating stops the run loop from firing the timer for a header that is being destroyed.
    if (gcdTimer_) gcdTimer_->invalidate();
}

std::shared_ptr<IntimacyHeaderView> IntimacyHeaderView::create() {
    auto header = std::shared_ptr<IntimacyHeaderView>(new IntimacyHeaderView());
    // The 375 width is only a starting frame; layoutSubviews works from the content view's bounds.
    header->setFrame(CGRect(0, 0, 375, kHeight));
    UIView* content = header->contentView();
    header->typeNameLabel_ = UILabel::create();
    header->countLabel_ = UILabel::create();
    header->countdownButton_ = UIButton::create();
    header->arrowButton_ = UIButton::create();
    for (const std::shared_ptr<UIView>& view :
         {std::shared_ptr<UIView>(header->typeNameLabel_), std::shared_ptr<UIView>(header->countLabel_),
          std::shared_ptr<UIView>(header->countdownButton_), std::shared_ptr<UIView>(header->arrowButton_)})
        content->addSubview(view);
    header->arrowButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("intimacy_arrow"),
                                    CGSize(kIntimacyArrowSide, kIntimacyArrowSide)),
        UIControlState::normal);
    header->typeNameLabel_->setFont(textfont::subhead());
    header->countdownButton_->titleLabel()->setFont(textfont::body());
    return header;
}

std::shared_ptr<IntimacyHeaderView> IntimacyHeaderView::headerViewWithTableView(UITableView& tableView) {
    // A dequeued view of another type casts to null, and a new header is made instead.
    if (auto header = std::dynamic_pointer_cast<IntimacyHeaderView>(
            tableView.dequeueReusableHeaderFooterView(nibName())))
        return header;
    auto header = nib_row::loadOrMake<IntimacyHeaderView>(nibName(), [] { return create(); });
    // Only new headers get the background colour here; reused ones keep theirs.
    header->setBackgroundColor(palette::background());
    return header;
}

void IntimacyHeaderView::awakeFromNib() {
    UITableViewHeaderFooterView::awakeFromNib();
    // The countdown button is for display only, so touches on it fall through to the header's tap.
    // It stays hidden until setGroup finds a running privilege.
    countdownButton_->setUserInteractionEnabled(false);
    countdownButton_->setAdjustsImageWhenHighlighted(false);
    countdownButton_->setTitleColor(palette::moreBlue(), UIControlState::normal);
    countdownButton_->setHidden(true);
    countLabel_->setBackgroundColor(palette::background());

    auto plain = UIView::create();
    plain->setBackgroundColor(palette::background());
    setBackgroundView(plain);

    // Both the arrow and a tap anywhere on the header end in viewTap.
    arrowButton_->addTarget(self(), &IntimacyHeaderView::arrowButtonClick, UIControlEvent::touchUpInside);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), [this](UIGestureRecognizer&) { viewTap(); });
    addGestureRecognizer(tap);
}

void IntimacyHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    const CGFloat midY = size.height / 2;
    // The arrow's hit area is 40 × 40 around the 20 pt image, centred vertically. At a width of
    // 375 it spans x 330 to 370.
    arrowButton_->setFrame(
        CGRect(size.width - 15 - kIntimacyArrowSide - 10, midY - 20, kIntimacyArrowSide + 20, 40));

    // The name starts at x 15 and the count sits 10 pt after it, both sized to their content.
    const CGSize nameSize = typeNameLabel_->sizeThatFits(size);
    typeNameLabel_->setFrame(CGRect(15, midY - nameSize.height / 2, nameSize.width, nameSize.height));
    const CGSize countSize = countLabel_->sizeThatFits(size);
    countLabel_->setFrame(CGRect(typeNameLabel_->frame().maxX() + 10, midY - countSize.height / 2,
                                 countSize.width, countSize.height));
    const CGSize downSize = countdownButton_->sizeThatFits(size);
    // The countdown is right-aligned 5 pt before the arrow's frame. With the arrow at x 330 and a
    // title 80 wide, it starts at x 245.
    countdownButton_->setFrame(CGRect(arrowButton_->frame().minX() - 5 - downSize.width,
                                      midY - downSize.height / 2, downSize.width, downSize.height));
}

void IntimacyHeaderView::setGroup(const std::shared_ptr<IntimacyGroupModel>& group) {
    group_ = group;
    if (!group_) {
        // A null group only stops the countdown; the labels and arrow keep what they showed
        // before.
        endCountDown();
        return;
    }
    // The picture gets its size first: a turned view keeps the size it had.
    layoutIfNeeded();
    arrowButton_->layoutIfNeeded();
    arrowButton_->imageView()->setTransform(intimacyArrowTurn(group_->expand));
    typeNameLabel_->setText(group_->typeName);

    const auto count = group_->countAttributeString();
    NSAttributedString text(count.text);
    // The accent length is clamped into the text. For "3/5" with accentLength 1, "3" gets the
    // large accent font and "/5" gets subhead in secondary colour. An accentLength of 10 accents
    // the whole text and skips the second branch, and a negative value accents nothing.
    const qsizetype accent = std::clamp<qsizetype>(count.accentLength, 0, count.text.size());
    if (accent > 0) {
        text.addFont(textfont::largeTitle(), NSRange(0, accent));
        text.addForegroundColor(palette::accent(), NSRange(0, accent));
    }
    if (accent < count.text.size()) {
        text.addFont(textfont::subhead(), NSRange(accent, count.text.size() - accent));
        text.addForegroundColor(palette::secondaryText(), NSRange(accent, count.text.size() - accent));
    }
    countLabel_->setAttributedText(text);

    // The button is hidden first and shown again only while the privilege runs.
    countdownButton_->setHidden(true);
    if (privilegeRunning()) {
        countdownButton_->setHidden(false);
        // A running countdown keeps its timer and titles the new group now.
        if (gcdTimer_)
            update();
        else
            starCountDown();
    } else {
        endCountDown();
    }
    // The new texts change the label widths, so layout runs again.
    setNeedsLayout();
}

bool IntimacyHeaderView::privilegeRunning() const {
    // A group without a prerogative time never counts as running. Otherwise it runs only while the
    // wall clock is earlier than the prerogative date.
    return group_ && !group_->prerogativeTime().isEmpty() &&
           DateExtension::isEarlierThanDate(Clock::wallNow(), group_->prerogativeDate());
}

void IntimacyHeaderView::viewTap() {
    // A tap with no group is ignored.
    if (!group_) return;
    // The flag on the shared model flips before the animation starts, so arrowBlock already sees
    // the new state.
    group_->expand = !group_->expand;
    const bool open = group_->expand;
    UIView::animate(
        kTurnSeconds, [this, open] { arrowButton_->imageView()->setTransform(intimacyArrowTurn(open)); },
        weakGuard(self(), [this](bool) {
            if (arrowBlock) arrowBlock(*this);
        }));
}

void IntimacyHeaderView::arrowButtonClick() {
    viewTap();
}

void IntimacyHeaderView::starCountDown() {
    // The early return keeps at most one timer per header.
    if (gcdTimer_) return;
    // The timer repeats every second. Firing at once puts a title on the button without a
    // one-second blank.
    gcdTimer_ = Timer::scheduled(
        1.0, weakGuard(self(), [this](Timer&) { update(); }),
        {.repeats = true, .mode = RunLoopMode::Common, .fireImmediately = true, .owner = self()});
}

void IntimacyHeaderView::update() {
    // Past the end the parts would go negative: the countdown ends instead.
    if (!privilegeRunning()) {
        endCountDown();
        return;
    }
    // The title is the interval from now to the prerogative date. Its width changes, so layout
    // follows.
    countdownButton_->setTitle(
        DateExtension::intervalFromLastDate(Clock::wallNow(), group_->prerogativeDate()),
        UIControlState::normal);
    setNeedsLayout();
}

void IntimacyHeaderView::endCountDown() {
    countdownButton_->setHidden(true);
    // This also works when no timer exists; resetting lets starCountDown start a new one later.
    if (gcdTimer_) gcdTimer_->invalidate();
    gcdTimer_.reset();
}
