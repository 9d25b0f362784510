#pragma once
#include "platform/ui/PopoverView.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class LatestViewController;
class RoleTypeModel;
class SKTagView;
class UIButton;
class UIImageView;
class UIView;
class UIViewController;
class ViewPagerController;

// The home screens' role-type filter: a tag cloud of role types under tab 0
// in a popover, whose confirmation narrows the latest questions of page 0
// to the chosen types and remembers them ("TagTypeIdsKey"). Also what both
// home screens share beyond it: the download of the filter's types, the
// bonus-point popup and the ranking, search and page-1 actions.
//
// A base of the screens that carry it; they give it their pager.
class RoleTypeFilterMenu : public PopoverViewDelegate {
public:
    ~RoleTypeFilterMenu() override;

    static constexpr int kMaxRoleTypes = 15;
    static constexpr double kTurnDuration = 0.2;
    static constexpr double kChosenItemDismissDelay = 0.5;
    static constexpr CGFloat kTopBarHeight = 64;
    static constexpr CGFloat kConfirmBarHeight = 40;
    static constexpr CGFloat kBonusPointHeight = 150;
    static QString allText() { return QStringLiteral("全部"); }
    static QString latestText() { return QStringLiteral("最新"); }
    static QString confirmText() { return QStringLiteral("确定"); }
    static QString chooseText() { return QStringLiteral("请选择分类"); }

    // ---- Properties.
    std::vector<std::shared_ptr<UIButton>>& buttonArray() { return buttonArray_; }
    std::shared_ptr<UIButton> topLeftButton() const { return topLeftButton_; }
    void setTopLeftButton(std::shared_ptr<UIButton> button) { topLeftButton_ = std::move(button); }
    std::shared_ptr<UIButton> rightButton() const { return rightButton_; }
    void setRightButton(std::shared_ptr<UIButton> button) { rightButton_ = std::move(button); }
    std::shared_ptr<UIView> circleView() const { return circleView_; }
    void setCircleView(std::shared_ptr<UIView> view) { circleView_ = std::move(view); }
    std::shared_ptr<UIImageView> arrowImageView() const { return arrowImageView_; }
    void setArrowImageView(std::shared_ptr<UIImageView> view) { arrowImageView_ = std::move(view); }
    std::shared_ptr<LatestViewController> latestVC() const { return latestVC_; }
    void setLatestVC(std::shared_ptr<LatestViewController> page) { latestVC_ = std::move(page); }
    bool opened() const { return opened_; }
    bool switchedOther() const { return switchedOther_; }
    void setSwitchedOther(bool switched) { switchedOther_ = switched; }
    // Made at first use, with the screen as its delegate.
    std::shared_ptr<PopoverView> popoverView();
    std::shared_ptr<SKTagView> tagView();
    // The menu: the cloud, a line and the confirm bar. Made at first use.
    std::shared_ptr<UIView> tagcontentView();
    std::shared_ptr<UIView> bottomView();
    std::shared_ptr<UIButton> confirmButton();
    std::shared_ptr<UIView> coverView() const { return coverView_; }
    // The role types behind the tags after "全部".
    const QList<std::shared_ptr<RoleTypeModel>>& filterRoleTypes() const { return roleTypes_; }

    // ---- The menu.
    void buttonCliK(UIButton& sender);
    void openPopMenu();
    void closePopMenu();
    void setUpPopMenu();
    void tagClickedAtIndex(std::uint64_t index);
    void confirmButtonClik(UIButton& sender);
    // "v145/roleType/roleTypeList.htm": the first group's types, at most
    // 15, become the tags after "全部"; nothing is cached.
    void getRoleTypeListBack();
    // Where the menu hangs, in window coordinates.
    CGPoint menuAnchor();

    // ---- The rest both home screens share.
    // What the signed-in user gained while away, in the points strip along
    // the bottom; only for a reply that succeeds.
    void openAPPTip();
    void rankAction();
    void searchAction();
    void selectTabWithNumberFive();

    Implemented popoverView(PopoverView& popover, int index) override;
    Implemented popoverViewDidDismiss(PopoverView& popover) override;

protected:
    RoleTypeFilterMenu() = default;

    // The screen that carries the menu.
    virtual ViewPagerController& filterPager() = 0;
    virtual std::shared_ptr<RoleTypeFilterMenu> filterMenuSelf() = 0;
    // A screen made by name with a plain initialiser, pushed; nothing when
    // no screen is registered by that name.
    void pushScreenNamed(const QString& name);
    // Tab 0's title, with the arrow kept 5 right of it.
    void setTopLeftTitle(const QString& title);
    void placeArrow();

private:
    void turnArrow(bool open);
    void layoutMenu();
    void restoreSelection();
    void followSelection();
    std::shared_ptr<RoleTypeModel> roleTypeOfTag(const std::shared_ptr<void>& record) const;

    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::shared_ptr<UIButton> topLeftButton_;
    std::shared_ptr<UIButton> rightButton_;
    std::shared_ptr<UIView> circleView_;
    std::shared_ptr<UIImageView> arrowImageView_;
    std::shared_ptr<LatestViewController> latestVC_;
    bool opened_ = false;
    bool switchedOther_ = false;
    std::shared_ptr<PopoverView> popoverView_;
    std::shared_ptr<SKTagView> tagView_;
    std::shared_ptr<UIView> tagcontentView_;
    std::shared_ptr<UIView> lineView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIButton> confirmButton_;
    std::shared_ptr<UIView> coverView_;
    std::shared_ptr<void> allRecord_;
    QList<std::shared_ptr<RoleTypeModel>> roleTypes_;
};
