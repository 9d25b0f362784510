/*
 * Drives the latest-feed header of a pager. Tapping the first tab a second time opens a popover
 * holding a tag cloud of role types, with "全部" always first, plus a confirm bar. The views are
 * built lazily by tagcontentView, and each accessor goes through it. Confirming stores the chosen
 * type ids in HomeCacheTool, retitles the first tab, and hands the ids, joined by commas, to the
 * latest screen's search callback. restoreSelection selects the stored ids again whenever the menu
 * opens. The role types are downloaded separately and replace every tag after "全部". Shared actions
 * push registered screens and show a points popup.
 */
#include "feed/popups/RoleTypeFilterMenu.h"

#include "api/client/APITools.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/replies/LastestScoreResult.h"
#include "api/replies/RoleTypeListResult.h"
#include "api/requests/BaseParam.h"
#include "api/requests/LastestScoreParam.h"
#include "feed/LatestViewController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/geometry/CGAffineTransform.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/BonusPointScreen.h"
#include "shell/contracts/RankScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/SKTag.h"
#include "widgets/SKTagButton.h"
#include "widgets/SKTagView.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/screens/TabView.h"
#include "widgets/screens/ViewPagerController.h"

#include <cmath>

RoleTypeFilterMenu::~RoleTypeFilterMenu() = default;

namespace {
constexpr CGFloat kRtfPadding = 10;
constexpr CGFloat kRtfTagPadding = 5;

// Each tag carries its record as object. roleTypeOfTag matches that pointer against roleTypes_ to
// map a tag back to its type.
std::shared_ptr<SKTag> rtfTag(const QString& text, std::shared_ptr<void> record) {
    auto tag = SKTag::tagWithText(text);
    tag->textColor = palette::dim();
    tag->selectedTextColor = palette::warning();
    tag->borderColor = palette::faint();
    tag->selectedBorderColor = palette::warning();
    tag->borderWidth = 1;
    tag->fontSize = 12;
    tag->padding = UIEdgeInsets(kRtfTagPadding, kRtfTagPadding, kRtfTagPadding, kRtfTagPadding);
    tag->bgColor = palette::background();
    tag->cornerRadius = 5;
    tag->object = std::move(record);
    return tag;
}
}  // namespace

// ---- Properties.

std::shared_ptr<PopoverView> RoleTypeFilterMenu::popoverView() {
    if (!popoverView_) {
        popoverView_ = PopoverView::create();
        // Created on first use; the delegate is held as a weak_ptr, so the popover does not keep
        // the menu alive.
        popoverView_->setDelegate(std::weak_ptr<PopoverViewDelegate>(filterMenuSelf()));
    }
    return popoverView_;
}

std::shared_ptr<SKTagView> RoleTypeFilterMenu::tagView() {
    // Called for its side effect: the cloud, the bar and the button exist only once the container
    // is built.
    tagcontentView();
    return tagView_;
}

std::shared_ptr<UIView> RoleTypeFilterMenu::bottomView() {
    tagcontentView();
    return bottomView_;
}

std::shared_ptr<UIButton> RoleTypeFilterMenu::confirmButton() {
    tagcontentView();
    return confirmButton_;
}

std::shared_ptr<UIView> RoleTypeFilterMenu::tagcontentView() {
    // Built once; its width is the screen's, and its height is set by layoutMenu.
    if (tagcontentView_) return tagcontentView_;
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    tagcontentView_ = UIView::create(CGRect(0, 0, width, 0));
    tagcontentView_->setBackgroundColor(palette::background());

    tagView_ = SKTagView::create(CGRect(0, 0, width, 0));
    tagView_->setBackgroundColor(palette::background());
    tagView_->setPadding(UIEdgeInsets(kRtfPadding, kRtfPadding, kRtfPadding, kRtfPadding));
    tagView_->setInsets(kRtfPadding);
    tagView_->setLineSpace(std::int32_t(kRtfPadding));
    tagView_->setPreferredMaxLayoutWidth(width);
    tagView_->setDidClickTagAtIndex(
        weakGuard(filterMenuSelf(), [this](std::uint64_t index) { tagClickedAtIndex(index); }));
    // "全部" stands for every type; its record is no role type.
    allRecord_ = std::make_shared<QString>(allText());
    // Being first, "全部" is index 0, which tagClickedAtIndex and restoreSelection both rely on.
    tagView_->addTag(rtfTag(allText(), allRecord_));
    tagcontentView_->addSubview(tagView_);

    lineView_ = UIView::create();
    lineView_->setBackgroundColor(palette::faint());
    tagcontentView_->addSubview(lineView_);

    bottomView_ = UIView::create(CGRect(0, 0, width, kConfirmBarHeight));
    bottomView_->setBackgroundColor(palette::background());
    confirmButton_ = UIButton::create(CGRect(0, 0, 120, 30));
    confirmButton_->setTitle(confirmText(), UIControlState::normal);
    textstyle::inverseSubhead().applyTitle(*confirmButton_);
    confirmButton_->layer()->setCornerRadius(3);
    confirmButton_->setClipsToBounds(true);
    // Dim when nothing is chosen and accent when selected; followSelection sets selected whenever
    // a tag is chosen.
    confirmButton_->setBackgroundImage(UIImageExtension::imageWithColor(palette::dim()),
                                       UIControlState::normal);
    confirmButton_->setBackgroundImage(UIImageExtension::imageWithColor(palette::accent()),
                                       UIControlState::selected);
    // The 120 by 30 button is centred in the bar.
    confirmButton_->setCenter(CGPoint(width / 2, kConfirmBarHeight / 2));
    confirmButton_->addTarget(filterMenuSelf(), &RoleTypeFilterMenu::confirmButtonClik,
                              UIControlEvent::touchUpInside);
    bottomView_->addSubview(confirmButton_);
    tagcontentView_->addSubview(bottomView_);
    layoutMenu();
    return tagcontentView_;
}

// Stacks the cloud, a 1-high line and the bar. For a cloud 100 high, the bar starts at 101, and
// the container is 101 plus kConfirmBarHeight high. It has to run again whenever the tags change.
void RoleTypeFilterMenu::layoutMenu() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    const CGFloat cloud = tagView_->intrinsicContentSize().height;
    tagView_->setFrame(CGRect(0, 0, width, cloud));
    lineView_->setFrame(CGRect(0, cloud, width, 1));
    bottomView_->setFrame(CGRect(0, cloud + 1, width, kConfirmBarHeight));
    tagcontentView_->setFrame(CGRect(0, 0, width, cloud + 1 + kConfirmBarHeight));
}

std::shared_ptr<RoleTypeModel> RoleTypeFilterMenu::roleTypeOfTag(const std::shared_ptr<void>& record) const {
    // The match is by identity, so "全部" and the tags of types no longer in roleTypes_ give null.
    for (const auto& type : roleTypes_)
        if (record.get() == type.get()) return type;
    return nullptr;
}

// ---- Tabs.

void RoleTypeFilterMenu::buttonCliK(UIButton& sender) {
    // The sender's tag is the tab index. The first tab opens and closes the menu; the second only
    // marks that the user left the first.
    const std::int64_t index = sender.tag();
    if (index == 0) {
        for (const auto& button : buttonArray_)
            if (button.get() == &sender) topLeftButton_ = button;
        if (sender.isSelected()) {
            // After a visit to the second tab, the first tap on the first tab (still selected)
            // closes the menu and clears switchedOther_, so only the next tap opens it.
            if (opened_ || switchedOther_)
                closePopMenu();
            else
                openPopMenu();
        } else {
            sender.setSelected(true);
        }
        switchedOther_ = false;
    } else if (index == 1) {
        switchedOther_ = true;
    }
    // Negative indices switch no tab.
    if (index >= 0) filterPager().selectTabAtIndex(quint64(index));
}

void RoleTypeFilterMenu::setTopLeftTitle(const QString& title) {
    // Nothing happens until the first tab has been tapped, because only then is topLeftButton_
    // known.
    if (!topLeftButton_) return;
    topLeftButton_->setTitle(title, UIControlState::normal);
    placeArrow();
}

void RoleTypeFilterMenu::placeArrow() {
    if (!topLeftButton_ || !arrowImageView_) return;
    topLeftButton_->layoutIfNeeded();
    const CGRect title = topLeftButton_->titleLabel()->frame();
    // The frame of a turned view is not its own: place it by its centre.
    arrowImageView_->setCenter(CGPoint(title.maxX() + 5 + 5, title.midY()));
}

// ---- The menu.

void RoleTypeFilterMenu::turnArrow(bool open) {
    // The copy keeps the arrow alive for the animation. Open turns it by π, closed returns it to
    // identity.
    auto arrow = arrowImageView_;
    if (!arrow) return;
    UIView::animate(kTurnDuration, [arrow, open] {
        arrow->setTransform(open ? CGAffineTransform::makeRotation(M_PI) : CGAffineTransform::identity());
    });
}

void RoleTypeFilterMenu::openPopMenu() {
    // The state and the arrow change before the popover is built and shown.
    opened_ = true;
    turnArrow(true);
    setUpPopMenu();
}

void RoleTypeFilterMenu::closePopMenu() {
    opened_ = false;
    turnArrow(false);
    // Only the cover is removed here; the popover is dismissed separately.
    if (coverView_) coverView_->removeFromSuperview();
    coverView_.reset();
}

CGPoint RoleTypeFilterMenu::menuAnchor() {
    // The live home has no tab buttons of its own: its pager's first tab anchors.
    std::shared_ptr<UIView> tab = topLeftButton_;
    if (!tab) tab = filterPager().tabViewAtIndex(0);
    // Without a tab, x falls back to a quarter of the screen width, and the height stays 0. On a
    // 375-wide screen that gives (93.75, kTopBarHeight + 5).
    CGFloat x = UIScreen::mainScreen().bounds().size.width / 4;
    CGFloat height = 0;
    if (tab) {
        // Otherwise, x is the tab's horizontal centre in window coordinates, and the menu hangs 5
        // below the tab.
        x = tab->convertPointToView(CGPoint(tab->bounds().width() / 2, 0), nullptr).x;
        height = tab->bounds().height();
    }
    return CGPoint(x, kTopBarHeight + height + 5);
}

void RoleTypeFilterMenu::setUpPopMenu() {
    const CGPoint anchor = menuAnchor();
    UIView& screen = *filterPager().view();
    // The anchor is converted into the pager view, so the cover starts where the menu does.
    const CGFloat top = screen.convertPointFromView(anchor, nullptr).y;
    // Any cover from an earlier opening is removed first, so covers do not stack.
    if (coverView_) coverView_->removeFromSuperview();
    coverView_ = UIView::create(
        CGRect(0, top, screen.bounds().width(), std::max<CGFloat>(0, screen.bounds().height() - top)));
    coverView_->setBackgroundColor(palette::faint());
    coverView_->setAlpha(0.1);
    screen.addSubview(coverView_);

    auto menu = tagcontentView();
    // The layout is run again before showing, so tags downloaded since the last opening are
    // measured.
    layoutMenu();
    popoverView()->showAtPoint(anchor, nullptr, menu);
    // The stored choice is applied after showing, so any ticks left from a cancelled opening are
    // dropped.
    restoreSelection();
}

void RoleTypeFilterMenu::restoreSelection() {
    const QStringList stored = HomeCacheTool::tagTypeIds();
    auto cloud = tagView();
    // Everything is cleared first; only tags whose type id is stored get ticked.
    cloud->deSelectedAll();
    const auto& tags = cloud->allTags();
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (auto type = roleTypeOfTag(tags[i]->object); type && stored.contains(type->id()))
            cloud->selectedTag(i);
    // "全部" is ticked when the stored count equals the number of type tags. For example, 4 tags and
    // 3 stored ids selects index 0 too. Only the counts are compared.
    if (!stored.isEmpty() && qsizetype(tags.size()) == stored.size() + 1) cloud->selectedTag(0);
    followSelection();
}

void RoleTypeFilterMenu::followSelection() {
    // Selected when any tag is ticked, including "全部" on its own.
    confirmButton()->setSelected(tagView()->selectedItemCount() > 0);
}

void RoleTypeFilterMenu::tagClickedAtIndex(std::uint64_t index) {
    auto cloud = tagView();
    auto all = cloud->itemAtIndex(0);
    auto tapped = cloud->itemAtIndex(index);
    // Nothing happens when there is no item at that index.
    if (!tapped) return;
    if (index == 0) {
        // "全部" toggles every tag at once.
        if (tapped->isSelected())
            cloud->deSelectedAll();
        else
            cloud->selectedAll();
    } else if (tapped->isSelected()) {
        cloud->deSelectedTag(index);
        // Unticking any type also unticks "全部".
        cloud->deSelectedTag(0);
    } else {
        cloud->selectedTag(index);
        // Ticking the last type that was unticked also ticks "全部". For example, with "全部" and 3
        // types, ticking the third leaves 3 selected out of 4 tags.
        if (all && !all->isSelected() && cloud->allTags().size() == cloud->selectedItemCount() + 1)
            cloud->selectedTag(0);
    }
    followSelection();
}

void RoleTypeFilterMenu::confirmButtonClik(UIButton&) {
    auto cloud = tagView();
    // With nothing chosen, the stored filter is cleared and a toast asks for a choice; the popover
    // stays open.
    if (!confirmButton()->isSelected()) {
        HomeCacheTool::clearTypeIds();
        TipLabel::showToastWithMessage(chooseText(), 0.3f, TipLabel::locationBottom);
        return;
    }
    const auto selected = cloud->selectedItems();
    // The count of selected items includes "全部", and the single-tag title uses the tag's own text.
    if (selected.size() >= 2)
        setTopLeftTitle(QStringLiteral("最新-多个"));
    else if (selected.size() == 1)
        setTopLeftTitle(QStringLiteral("最新-%1").arg(selected.front()->tagItem()->text));
    HomeCacheTool::clearTypeIds();
    QString text;
    for (const auto& item : selected) {
        // Tags without a role type, such as "全部", add no id.
        auto type = item->tagItem() ? roleTypeOfTag(item->tagItem()->object) : nullptr;
        if (!type) continue;
        text += QStringLiteral("%1,").arg(type->id());
        HomeCacheTool::saveTagTypeId(type->id());
    }
    // Drops the last comma: ids 3 and 7 give "3,7".
    if (!text.isEmpty()) text.chop(1);
    // Every type chosen is no filter at all.
    if (qsizetype(cloud->allTags().size()) == HomeCacheTool::tagTypeIds().size() + 1) text = QString();
    if (latestVC_) {
        // An empty text is passed on as it is, and means no type filter.
        if (const auto& search = latestVC_->searchQuestionByTypeCallback()) search(text);
    }
    popoverView()->dismiss(true);
}

void RoleTypeFilterMenu::getRoleTypeListBack() {
    APITools::RoleTypeListWithParam(
        BaseParam::param(),
        weakGuard(filterMenuSelf(),
                  [this](const std::shared_ptr<RoleTypeListResult>& result) {
                      // A failed or empty reply leaves the current tags and types as they are;
                      // failures are ignored.
                      if (!result || !result->success() || result->data.isEmpty() || !result->data.first())
                          return;
                      auto cloud = tagView();
                      // A later download replaces the types, "全部" stays first.
                      while (cloud->allTags().size() > 1) cloud->removeTagAtIndex(1);
                      roleTypes_.clear();
                      for (const auto& type : result->data.first()->contentList) {
                          if (!type) continue;
                          // The cloud holds at most kMaxRoleTypes types, in the reply's order.
                          if (roleTypes_.size() >= kMaxRoleTypes) break;
                          roleTypes_ << type;
                          cloud->addTag(rtfTag(type->name(), type));
                      }
                      // Laid out again so the container's height fits the new cloud.
                      layoutMenu();
                  }),
        APITools::ignoreFailure());
}

// After kChosenItemDismissDelay, it dismisses the popover that reported the choice, guarded by
// that popover's own shared pointer.
Implemented RoleTypeFilterMenu::popoverView(PopoverView& popover, int) {
    MainQueue::after(kChosenItemDismissDelay,
                     weakGuard(std::static_pointer_cast<PopoverView>(popover.sharedView()),
                               [shown = std::static_pointer_cast<PopoverView>(popover.sharedView()).get()] {
                                   shown->dismiss(true);
                               }));
    return Implemented::yes;
}

Implemented RoleTypeFilterMenu::popoverViewDidDismiss(PopoverView&) {
    // Clears the open state, turns the arrow back and removes the cover.
    closePopMenu();
    return Implemented::yes;
}

// ---- Shared actions.

void RoleTypeFilterMenu::pushScreenNamed(const QString& name) {
    auto screen = TypeRegistry::create<UIViewController>(name);
    UINavigationController* nav = filterPager().navigationController();
    // The screen is made from its registered name; without one, or without a navigation
    // controller, nothing is pushed.
    if (!screen || !nav) return;  // nothing registered: nothing to show
    nav->pushViewController(screen, true);
}

void RoleTypeFilterMenu::rankAction() {
    pushScreenNamed(RankScreen::typeName());
}

void RoleTypeFilterMenu::searchAction() {
    pushScreenNamed(ScreenNames::search());
}

void RoleTypeFilterMenu::selectTabWithNumberFive() {
    // Always selects tab index 1.
    filterPager().selectTabAtIndex(1);
}

void RoleTypeFilterMenu::openAPPTip() {
    auto user = UserAccountTool::userAccount();
    // With no account, the request goes out with an empty id and key.
    auto param = LastestScoreParam::paramWithUserId(user ? user->userid : QString(),
                                                    user ? user->userKey() : QString());
    APITools::LastestScoreWithParam(
        param,
        weakGuard(filterMenuSelf(),
                  [](const std::shared_ptr<LastestScoreResult>& result) {
                      // A refused reply's counts are not the user's: only a success shows.
                      if (!result || !result->success()) return;
                      // The popup comes from BonusPointScreen and is used as one.
                      auto popup = BonusPointScreen::bonusPointView();
                      if (!popup) return;
                      auto* bonus = dynamic_cast<BonusPointScreen*>(popup.get());
                      auto account = UserAccountTool::userAccount();
                      // The account is read again here, so the name is current when the reply
                      // arrives.
                      bonus->setRoleName(account ? account->user_name : QString());
                      // The points go in before the roles' count starts, so the second
                      // count always has its number when the first one ends.
                      bonus->setCoinNumber(result->sum);
                      bonus->setRoleNumber(result->count);
                      auto alert = FDAlertView::create();
                      alert->setContentView(popup);
                      // The popup is pinned to the alert's sides and bottom at kBonusPointHeight,
                      // then shown without animation.
                      popup->makeConstraints([&](ConstraintMaker& m) {
                          m.leading().equalTo(alert->leadingAnchor());
                          m.trailing().equalTo(alert->trailingAnchor());
                          m.bottom().equalTo(alert->bottomAnchor());
                          m.height().equalTo(kBonusPointHeight);
                      });
                      alert->showWithAnimation(false);
                  }),
        APITools::ignoreFailure());
}
