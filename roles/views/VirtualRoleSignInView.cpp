/*
 * Builds a panel that shows a user's sign-in streak with a role. It holds a badge with a lock
 * mark, a caption, the streak figure, today's state, three fixed lines about the badges and a
 * dismiss button. create lays these out at fixed points within kSize, and awakeFromNib styles them
 * and writes the three lines. setVirtualInfo picks the badge, caption and figure from sign_num,
 * and setSignInAgainState shows today's state from the same stored record. virtualRoleSignInView
 * loads the panel from its nib and rounds its corners; the button reports through completeHandler.
 */
#include "roles/views/VirtualRoleSignInView.h"

#include "api/records/VirtualRoleInfoModel.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {
// Our arrangement: the badge on top with the lock at its lower right, the
// streak, today's state, the three lines and a full-width button.
constexpr CGFloat kVrsPanelWidth = VirtualRoleSignInView::kSize.width;
constexpr CGFloat kVrsBadgeSide = 80;
constexpr CGFloat kVrsLockSide = 24;
constexpr CGFloat kVrsButtonHeight = 44;

// Puts the named image, at a fifth of its size, in front of the text in callout font and the
// secondary text colour.
NSAttributedString vrsBadgeLine(const QString& picture, const QString& text) {
    NSTextAttributes attributes;
    attributes.font = textfont::callout();
    attributes.foregroundColor = palette::secondaryText();
    NSTextAttachment mark;
    mark.image = UIImageExtension::scaleWithImageName(picture, 0.2f);
    NSAttributedString line = NSAttributedString::withAttachment(mark);
    line.appendAttributedString(NSAttributedString(text, attributes));
    return line;
}
}  // namespace

std::shared_ptr<VirtualRoleSignInView> VirtualRoleSignInView::create() {
    auto view = std::shared_ptr<VirtualRoleSignInView>(new VirtualRoleSignInView());
    view->setBackgroundColor(palette::background());
    auto badge =
        UIImageView::create(CGRect((kVrsPanelWidth - kVrsBadgeSide) / 2, 20, kVrsBadgeSide, kVrsBadgeSide));
    // The lock reaches 4 points past the badge's lower right corner. With the badge ending at y
    // 100, the lock spans y 80 to 104.
    auto lock =
        UIImageView::create(CGRect(badge->frame().maxX() - kVrsLockSide + 4,
                                   badge->frame().maxY() - kVrsLockSide + 4, kVrsLockSide, kVrsLockSide));
    // Caption at 108 to 128, figure at 128 to 188 and state at 188 to 206, followed by the three
    // lines at 210, 234 and 256.
    auto caption = UILabel::create(CGRect(0, 108, kVrsPanelWidth, 20));
    caption->setFont(textfont::callout());
    caption->setTextAlignment(NSTextAlignment::center);
    auto number = UILabel::create(CGRect(0, 128, kVrsPanelWidth, 60));
    number->setTextAlignment(NSTextAlignment::center);
    auto state = UILabel::create(CGRect(0, 188, kVrsPanelWidth, 18));
    state->setFont(textfont::footnote());
    state->setTextAlignment(NSTextAlignment::center);
    auto one = UILabel::create(CGRect(15, 210, kVrsPanelWidth - 30, 22));
    auto two = UILabel::create(CGRect(15, 234, kVrsPanelWidth - 30, 22));
    auto three = UILabel::create(CGRect(15, 256, kVrsPanelWidth - 30, 22));
    for (const auto& line : {one, two, three}) line->setAdjustsFontSizeToFitWidth(true);
    // The button overhangs the left, right and bottom edges by half a point. With the 0.5 border
    // and the clipping that virtualRoleSignInView sets, only the top border line stays inside the
    // panel.
    auto button = UIButton::create(CGRect(-0.5, VirtualRoleSignInView::kSize.height - kVrsButtonHeight,
                                          kVrsPanelWidth + 1, kVrsButtonHeight + 0.5));
    button->setTitle(QStringLiteral("知道了"), UIControlState::normal);
    button->titleLabel()->setFont(textfont::headline());
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{badge, lock, caption, number, state,
                                                                        one, two, three, button})
        view->addSubview(v);
    view->roleHeaderImageView_ = badge;
    view->lockImageView_ = lock;
    view->signNumberTextLabel_ = caption;
    view->signNumberLabel_ = number;
    view->signStateLabel_ = state;
    view->titleOneLabel_ = one;
    view->titleTwoLabel_ = two;
    view->titleThreeLabel_ = three;
    view->bottomButton_ = button;
    button->addTarget(view, &VirtualRoleSignInView::bottomClick, UIControlEvent::touchUpInside);
    return view;
}

VirtualRoleSignInView::VirtualRoleSignInView() : UIView(CGRect(CGPoint(), kSize)) {}
VirtualRoleSignInView::~VirtualRoleSignInView() = default;

QString VirtualRoleSignInView::nibName() {
    return QStringLiteral("VirtualRoleSignInView");
}

void VirtualRoleSignInView::registerNib() {
    nib_row::registerCreated<VirtualRoleSignInView>(nibName());
}

// Loads the nib and takes its last top-level view; an empty load, or a last view of another type,
// gives null. The corner radius and clipping are set only here, not in create.
std::shared_ptr<VirtualRoleSignInView> VirtualRoleSignInView::virtualRoleSignInView() {
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    auto panel = std::dynamic_pointer_cast<VirtualRoleSignInView>(views.back());
    if (!panel) return nullptr;
    panel->layer()->setCornerRadius(10);
    panel->setClipsToBounds(true);
    return panel;
}

void VirtualRoleSignInView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto caption = signNumberTextLabel_.lock()) caption->setTextColor(palette::text());
    if (auto number = signNumberLabel_.lock()) {
        number->setTextColor(palette::accent());
        number->setFont(textfont::giantFigure());
    }
    if (auto state = signStateLabel_.lock()) {
        state->setTextColor(palette::mutedText());
        // Stays hidden until setSignInAgainState(true).
        state->setHidden(true);
    }
    if (auto one = titleOneLabel_.lock())
        one->setAttributedText(vrsBadgeLine(QStringLiteral("honour_large-star"),
                                            QStringLiteral(" 角色徽章 集齐5合体星后可领取")));
    if (auto two = titleTwoLabel_.lock())
        two->setAttributedText(vrsBadgeLine(QStringLiteral("honour_large_monkey"),
                                            QStringLiteral(" 猴子徽章 领取角色徽章后，")));
    if (auto three = titleThreeLabel_.lock()) {
        textstyle::softCallout().apply(*three);
        three->setText(QStringLiteral("连续3天[啪啪啪]可领取"));
    }
    if (auto button = bottomButton_.lock()) {
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(palette::outline());
        button->setTitleColor(palette::actionBlue(), UIControlState::normal);
    }
}

// The record is stored before any check, so setSignInAgainState can read it even when nothing here
// is drawn.
void VirtualRoleSignInView::setVirtualInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) {
    virtualInfo_ = info;
    const qint64 n = info ? info->sign_num.toInt64() : 0;
    auto badge = roleHeaderImageView_.lock();
    auto caption = signNumberTextLabel_.lock();
    auto number = signNumberLabel_.lock();
    auto lock = lockImageView_.lock();
    // All four views are needed; if any one is gone, the panel is left as it was.
    if (!badge || !caption || !number || !lock) return;
    // A streak of zero or less clears only the figure.
    if (n <= 0) {
        number->setText(QString());
        return;
    }
    // Streaks of 1 to 3 use the star badge and show n itself.
    if (n <= 3) {
        badge->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_large-star")));
        caption->setText(QStringLiteral("连续么么哒天数"));
        number->setText(QString::number(n));
        return;
    }
    badge->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_large_monkey")));
    caption->setText(QStringLiteral("连续啪啪啪天数"));
    // From 4 on, the figure counts days past 3: n = 5 shows 2, and anything above 6 shows nothing.
    number->setText(n <= 6 ? QString::number(n - 3) : QString());
    lock->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_lock")));
    // Of 4, 5 and 6, only 6 hides the lock.
    if (n == 6) lock->setHidden(true);
}

// Reads sign_num from the stored record, so setVirtualInfo must come first for the text to match.
// Passing false only hides the label.
void VirtualRoleSignInView::setSignInAgainState(bool again) {
    signInAgainState_ = again;
    auto state = signStateLabel_.lock();
    if (!state) return;
    if (!again) {
        state->setHidden(true);
        return;
    }
    const qint64 n = virtualInfo_ ? virtualInfo_->sign_num.toInt64() : 0;
    // Uses the same split at 4 as setVirtualInfo: 4 or more picks the second text.
    state->setText(n >= 4 ? QStringLiteral("今天已经啪啪啪") : QStringLiteral("今天已经么么哒"));
    state->setHidden(false);
}

void VirtualRoleSignInView::bottomClick() {
    if (completeHandler) completeHandler();
}
