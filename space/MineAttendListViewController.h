#pragma once
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"
#include "space/MineAttendOption.h"

class FDAlertView;
class UIButton;

// What the user's own question and reply lists share: the floating filter
// button at the bottom left, the date-range popup it opens, the stored
// choice applied to the request, and paging (page 1 asked at once and again
// by the header's first pull-down).
class MineAttendListViewController : public BaseTableViewController {
public:
    ~MineAttendListViewController() override;

    static QString lastPageText();  // "已到最后一页"

    std::shared_ptr<UIButton> optionButton() const { return optionButton_; }
    // The popup while it is shown.
    std::shared_ptr<FDAlertView> optionAlert() const { return optionAlert_.lock(); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void initToolBar();
    // The same button as the bar's right item instead (a 100 × 40 holder,
    // the button at its right edge); the lists keep the floating one.
    void initNavgationBar();
    // The stored choice into the request's marking and dates and the button.
    void initOptionData();
    void optionButtonClick(UIButton& sender);
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;

protected:
    MineAttendListViewController();

    // The list's group of stored choices and the popup's type for it.
    virtual MineAttendOption::Group optionGroup() const = 0;
    virtual quint64 optionViewType() const = 0;
    // `start` and `end` are null when the choice leaves the dates as they were.
    virtual void applyFilter(quint64 marking, const QString& start, const QString& end) = 0;
    virtual void setRequestPage(qint64 page) = 0;
    virtual void loadWithRefreshType(RefreshType refreshType) = 0;

private:
    void layOutOptionButton();
    std::shared_ptr<UIButton> makeOptionButton();

    std::shared_ptr<UIButton> optionButton_;
    std::weak_ptr<FDAlertView> optionAlert_;
};
