/*
 * Shows role heads three to a row under a centred title line. The heads come from a weakly held
 * data source, and taps and long presses are reported to a delegate. reloadData rebuilds every
 * button: up to maxItemCount roles, then an optional "自定义" plus button. setDataSource reloads at
 * once. One button is tracked as selected. In count mode, a touch-down swaps the title for a
 * remaining-uses hint until endFeedback restores the saved text and colour. The view must already
 * be owned by a shared_ptr when reloadData or a click runs, since both call shared_from_this.
 */
#include "question/views/RoleView.h"

#include "api/records/RoleModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "question/views/RoleViewDataSource.h"
#include "question/views/RoleViewDelegate.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/UIViewExtension.h"

namespace {

constexpr CGFloat kRoleViewTitleHeight = 20;
constexpr double kRoleViewLongPress = 1.0;

}  // namespace

std::shared_ptr<RoleView> RoleView::create(const CGRect& frame) {
    return std::shared_ptr<RoleView>(new RoleView(frame));
}

// The title strip is 20 pt tall at the top and the head area takes the rest. The max keeps the
// head area's height at 0 for frames shorter than 20 pt.
RoleView::RoleView(const CGRect& frame) : UIView(frame) {
    const CGFloat w = frame.size.width;
    titleLabel_ = UILabel::create(CGRect(0, 0, w, kRoleViewTitleHeight));
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    textstyle::lightFootnote().apply(*titleLabel_);
    addSubview(titleLabel_);
    headerContentView_ = UIView::create(
        CGRect(0, kRoleViewTitleHeight, w, std::max<CGFloat>(0, frame.size.height - kRoleViewTitleHeight)));
    addSubview(headerContentView_);
}

RoleView::~RoleView() = default;

void RoleView::setTitle(const QString& title) {
    titleLabel_->setText(title);
}

void RoleView::setDataSource(std::weak_ptr<RoleViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    reloadData();
}

bool RoleView::showPlus() {
    auto source = dataSource();
    // The source answers with an optional. No source, or no answer, counts as false here, and as 0
    // in maxItemCount.
    return source && source->showPlusButtonForRoleView(*this).value_or(false);
}

bool RoleView::showCanUseCount() {
    auto source = dataSource();
    return source && source->showCanUseCountForRoleView(*this).value_or(false);
}

qint64 RoleView::maxItemCount() {
    auto source = dataSource();
    return source ? source->maxItemCountForRoleView(*this).value_or(0) : 0;
}

void RoleView::reloadData() {
    // The view keeps a strong handle on itself to register as the target of each button.
    auto self = std::static_pointer_cast<RoleView>(shared_from_this());
    setBackgroundColor(palette::roleStripGround());
    auto source = dataSource();
    roles_ = source ? source->rolesForRoleView(*this) : QList<std::shared_ptr<RoleModel>>();
    // Every old button is dropped before new ones are built, so the list always matches the head
    // area's subviews.
    buttonList_.clear();
    UIViewExtension::removeAllSubviews(*headerContentView_);

    const bool plus = showPlus();
    const bool counts = showCanUseCount();
    // Roles are clamped to the maximum. For example, 5 roles with a maximum of 3 gives n = 3, and
    // with the plus button 4 items in total.
    const qint64 n = std::max<qint64>(0, std::min<qint64>(roles_.size(), maxItemCount()));
    const qint64 items = n + (plus ? 1 : 0);
    if (items == 0) return;

    // Worked example with width 320 and itemWidth 60: gap = (320 − 180) / 4 = 35, so the columns
    // sit at x = 35, 130 and 225. In count mode the rows are at y = 8 and 91; otherwise at 18 and
    // 96.
    const CGFloat gap = (bounds().size.width - 3 * itemWidth) / 4;
    const CGFloat t = counts ? 8 : 18;
    const CGFloat h = counts ? 75 : 60;
    for (qint64 i = 0; i < items; ++i) {
        const CGFloat x = gap + (gap + itemWidth) * CGFloat(i % 3);
        const CGFloat y = t + (t + h) * CGFloat(i / 3);
        auto button = HeaderButton::create(CGRect(x, y, itemWidth, h));
        button->setAdjustsImageWhenHighlighted(false);
        button->setTitleColor(palette::faint(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        // Indexes below n are roles. The one extra item, at index n, is the plus button.
        if (i < n) {
            const auto& role = roles_.at(i);
            button->setObject(role);
            button->setIndex(i);
            initHeaderButton(*button, *role);
            if (counts) {
                button->setShowCanUseCount(true);
                button->setCanUseCount(role->canusecount);
            }
            button->addTarget(self, &RoleView::headerButtonClick, UIControlEvent::touchUpInside);
            // Only count mode shows the hint, so only then are touch-down, cancel and up-outside
            // wired. Up-inside restores the title through headerButtonClick.
            if (counts) {
                button->addTarget(self, &RoleView::headerButtonTouchDown, UIControlEvent::touchDown);
                button->addTarget(self, &RoleView::endFeedback,
                                  UIControlEvent::touchCancel | UIControlEvent::touchUpOutside);
            }
            auto press = UILongPressGestureRecognizer::create();
            press->setMinimumPressDuration(kRoleViewLongPress);
            std::weak_ptr<HeaderButton> weakButton = button;
            // The closure holds the button only weakly and does nothing once the button is gone. A
            // live button is passed to the delegate's long-press callback.
            press->addTarget(self, [ifAlive = weakGuard(shared_from_this(), [this, weakButton] {
                                        auto held = weakButton.lock();
                                        if (!held) return;
                                        if (auto d = delegate())
                                            d->roleViewLongPressedHeaderButton(*this, *held);
                                    })](UIGestureRecognizer& recognizer) {
                // Only the began state reports, so one long press reaches the delegate once, not
                // on each later change.
                if (recognizer.state() != UIGestureRecognizerState::began) return;
                ifAlive();
            });
            button->addGestureRecognizer(press);
        } else {
            const QString plusTitle = QStringLiteral("自定义");
            button->setTitle(plusTitle, UIControlState::normal);
            button->setTitle(plusTitle, UIControlState::selected);
            button->setImage(
                PictureOrPlaceholder::named(QStringLiteral("plus"), CGSize(itemWidth, itemWidth)),
                UIControlState::normal);
            button->addTarget(self, &RoleView::plusButtonClick, UIControlEvent::touchUpInside);
        }
        headerContentView_->addSubview(button);
        buttonList_.append(button);
    }
}

void RoleView::initHeaderButton(HeaderButton& button, const RoleModel& role) {
    button.setTitle(role.rolename(), UIControlState::normal);
    button.setTitle(role.rolename(), UIControlState::selected);
    auto shared = std::static_pointer_cast<HeaderButton>(button.shared_from_this());
    const CGSize size(itemWidth, itemWidth);
    // Server roles load the picture for both states with a default placeholder. Local roles and
    // add slots take a named image from photourl. Any other source type leaves the images as they
    // are.
    if (role.sourceType == RoleModel::kServer) {
        const UIImage placeholder =
            PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), size);
        for (UIControlState state : {UIControlState::normal, UIControlState::selected})
            ImageLoader::shared()->load(shared, state, ImageLoader::ButtonImage::image, role.photourl(),
                                        placeholder);
    } else if (role.sourceType == RoleModel::kLocal || role.sourceType == RoleModel::kAddSlot) {
        const UIImage image = PictureOrPlaceholder::named(role.photourl(), size);
        button.setImage(image, UIControlState::normal);
        button.setImage(image, UIControlState::selected);
    }
}

void RoleView::reloadItemAtIndex(qint64 index) {
    // Indexes outside either list are ignored, so the plus button is never reloaded here.
    if (index < 0 || index >= roles_.size() || index >= buttonList_.size()) return;
    initHeaderButton(*buttonList_.at(index), *roles_.at(index));
}

void RoleView::resetSelectedButtonAppearance() {
    // This clears the selection without toggling, unlike moveSelectionTo.
    if (selectedButton_) selectedButton_->setSelected(false);
    selectedButton_.reset();
}

void RoleView::moveSelectionTo(const std::shared_ptr<HeaderButton>& button) {
    // Toggling both leaves a second tap on the selected head selected.
    if (selectedButton_) selectedButton_->setSelected(!selectedButton_->isSelected());
    button->setSelected(!button->isSelected());
    selectedButton_ = button;
}

void RoleView::headerButtonClick(HeaderButton& sender) {
    auto self = std::static_pointer_cast<RoleView>(shared_from_this());
    auto button = std::static_pointer_cast<HeaderButton>(sender.shared_from_this());
    moveSelectionTo(button);
    if (auto d = delegate()) {
        d->roleViewDidSelectedHeaderButton(*this, *button);
        d->roleViewDidSelectedItemAtIndex(*this, button->index());
    }
    endFeedback();
}

void RoleView::headerButtonTouchDown(HeaderButton& button) {
    const qint64 index = button.index();
    // Buttons whose index does not point into roles_ show no hint.
    if (index < 0 || index >= roles_.size()) return;
    const RoleModel& role = *roles_.at(index);
    // Saving only on the first touch-down keeps the real title. A second touch-down before
    // endFeedback would otherwise save the hint itself.
    if (!feedbackShown_) {
        preStateTip_ = titleLabel_->text();
        preStateColor_ = titleLabel_->textColor();
    }
    feedbackShown_ = true;
    // For example, a role named "A" with 2 uses left shows "还可扮演A2次".
    titleLabel_->setText(QStringLiteral("还可扮演%1%2次").arg(role.roleName()).arg(role.canusecount));
    titleLabel_->setTextColor(palette::accent());
}

void RoleView::endFeedback() {
    // Returns at once when no hint is showing, as happens after a click outside count mode.
    if (!feedbackShown_) return;
    feedbackShown_ = false;
    titleLabel_->setText(preStateTip_);
    titleLabel_->setTextColor(preStateColor_);
}

void RoleView::plusButtonClick(HeaderButton& sender) {
    // The plus button takes part in selection like a role head, so tapping it moves the selection
    // to it.
    auto self = std::static_pointer_cast<RoleView>(shared_from_this());
    moveSelectionTo(std::static_pointer_cast<HeaderButton>(sender.shared_from_this()));
    if (auto d = delegate()) d->roleViewPluButtonClick(*this);
}
