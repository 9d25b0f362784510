#pragma once
#include "feed/RoleTypeList.h"
#include "feed/views/SelectedViewDelegate.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/UIView.h"

class NSAttributedString;
class SelectedView;
class UIButton;
class UIGestureRecognizer;
class UITableView;

class SelectedCategoryStateViewDataSource {
public:
    virtual ~SelectedCategoryStateViewDataSource() = default;
    // The category key of the store the bar shows; read on every use.
    virtual QString selectedCategoryStateViewDispalyType() { return {}; }
};

// The bar at the foot of a picking screen: how many categories the store
// holds; a tap opens a panel of the chosen ones over a grey cover, where
// they are reordered and removed. It posts selection messages, never saves.
class SelectedCategoryStateView : public UIView, public SelectedViewDetegate {
public:
    static std::shared_ptr<SelectedCategoryStateView> create();
    ~SelectedCategoryStateView() override;
    // A bar pinned full width over the foot of a picking screen's list, the
    // list inset by the bar's height so its last row clears it.
    static std::shared_ptr<SelectedCategoryStateView> pinnedUnder(
        UIView& root, UITableView& list, std::weak_ptr<SelectedCategoryStateViewDataSource> dataSource);

    static constexpr CGFloat barHeight = 40;
    static constexpr double slideDuration = 0.25;

    std::shared_ptr<SelectedCategoryStateViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<SelectedCategoryStateViewDataSource> s) { dataSource_ = std::move(s); }
    QString displayType() const;

    UIButton* hasSelectedButton() const { return hasSelectedButton_.get(); }
    SelectedView* selectedView() const { return selectedView_.get(); }
    UIView* coverView() const { return coverView_.get(); }
    // The panel's own list: the grid shows this very list.
    const SharedRoleTypeList& panelList() const { return panelList_; }

    // "已选中n个": the number at 20 pt, the rest at 16, all white.
    NSAttributedString selectedCountAttr() const;
    // Opens the panel (the name is historical).
    void dismissSelectedView();
    void coverTap(UIGestureRecognizer& recognizer);

    void layoutSubviews() override;

    bool answersSelectedViewDidDeletedButtonIndex() const override { return true; }
    Implemented selectedViewDidDeletedButtonIndex(qint64 index) override;
    Implemented selectedViewDidMovedFromIndex(qint64 from, qint64 to) override;

protected:
    SelectedCategoryStateView();

private:
    void build();
    void refreshTitle();
    // The top at which the panel sits on the bar.
    CGFloat seatedPanelTop() const;

    std::weak_ptr<SelectedCategoryStateViewDataSource> dataSource_;
    std::shared_ptr<UIButton> hasSelectedButton_;
    std::shared_ptr<SelectedView> selectedView_;
    std::shared_ptr<UIView> coverView_;
    SharedRoleTypeList panelList_;
    Lifetime lifetime_;
};
