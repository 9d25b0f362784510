/*
 * Declares a sheet controller that is its own table data source and delegate, and the delegate of
 * its tap recognizer. The presenter sets the role info and the two handlers before presenting, and
 * panelHeight is known only after loadView.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QHash>

class UIScrollView;
class UITableView;
class VirtualDescriptionCell;
class VirtualRoleInfoModel;

// The role's category and introduction on a dark panel at the bottom, the
// role page visible above it. The category row closes it and lets the page
// open the category; a tap above the panel closes it.
class VirtualDescriptionViewController : public BaseViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate,
                                         public SharedSelf<VirtualDescriptionViewController> {
public:
    static std::shared_ptr<VirtualDescriptionViewController> create();
    ~VirtualDescriptionViewController() override;

    // This caps the panel's height; taller content scrolls inside it.
    static constexpr CGFloat kMaxPanelHeight = 300;
    static constexpr CGFloat kCategoryHeaderHeight = 35;
    static constexpr CGFloat kIntroductionHeaderHeight = 15;
    // The delay in seconds between starting the dismissal and calling categorySelectedHandler.
    static constexpr double kCategoryDelay = 0.2;

    // Called from viewDidDisappear. Either handler may be left empty, and then nothing runs.
    std::function<void()> dismissHandler;
    std::function<void()> categorySelectedHandler;

    const std::shared_ptr<VirtualRoleInfoModel>& virtualInfo() const { return virtualInfo_; }
    void setVirtualInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) { virtualInfo_ = info; }
    std::shared_ptr<UITableView> tableView();
    std::shared_ptr<UIScrollView> scrollView();
    // Zero until loadView has measured the rows.
    CGFloat panelHeight() const { return panelHeight_; }

    void viewTap();

    void loadView() override;
    void viewDidDisappear(bool animated) override;

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 2; }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView&, qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // The background tap goes with the table's own touches.
    DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
        // Answers yes for any pair of recognizers.
        return true;
    }

protected:
    VirtualDescriptionViewController();

private:
    std::shared_ptr<VirtualDescriptionCell> sizingCell();
    void fill(VirtualDescriptionCell& cell, qint64 section) const;

    std::shared_ptr<VirtualRoleInfoModel> virtualInfo_;
    std::shared_ptr<UITableView> tableView_;
    // Holds the single sizing cell, which is never added to the table.
    QHash<QString, std::shared_ptr<VirtualDescriptionCell>> offscreenCells_;
    CGFloat panelHeight_ = 0;
};
