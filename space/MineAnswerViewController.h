/*
 * Declares the reply list built on the attend-list base. It fills that base's hooks: the
 * mineAnswer option group, popup type 2, a filter and a page that go into its lazily built
 * request, and loads that forward to getMineAnswerListWithRefreshType. Its rows live in
 * answerArray_, and their heights are measured with one cached MineAnswerCell.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "space/MineAttendListViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class MineAnswerCell;
class MineAnswerParam;
class UserAnswerToUserModel;

// The replies the user wrote in a role's voice ("我的回复"); a row opens its
// question's page. It sets no title of its own.
class MineAnswerViewController : public MineAttendListViewController,
                                 public SharedSelf<MineAnswerViewController> {
public:
    static std::shared_ptr<MineAnswerViewController> create();
    ~MineAnswerViewController() override;

    // Made on first use for the account and local ids of that moment.
    std::shared_ptr<MineAnswerParam> mineAnswerParam();
    // Returns the list by mutable reference, so callers can change rows without reloading the
    // table.
    QList<std::shared_ptr<UserAnswerToUserModel>>& answerArray() { return answerArray_; }
    // The one measuring row, under "cellKey".
    QHash<QString, std::shared_ptr<MineAnswerCell>>& offscreenCells() { return offscreenCells_; }

    void viewDidLoad() override;
    void getMineAnswerListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    MineAnswerViewController();

    MineAttendOption::Group optionGroup() const override { return MineAttendOption::Group::mineAnswer; }
    // Passed by the base's button tap to MineQuestionOrAnserOptionView::optionViewWithType to
    // choose the popup's content.
    quint64 optionViewType() const override { return 2; }
    void applyFilter(quint64 marking, const QString& start, const QString& end) override;
    void setRequestPage(qint64 page) override;
    // The base calls this on first load, on pull-down (replace) and on push-up (append).
    void loadWithRefreshType(RefreshType refreshType) override {
        getMineAnswerListWithRefreshType(refreshType);
    }

private:
    std::shared_ptr<UserAnswerToUserModel> answerAt(const IndexPath& indexPath) const;

    std::shared_ptr<MineAnswerParam> param_;
    QList<std::shared_ptr<UserAnswerToUserModel>> answerArray_;
    QHash<QString, std::shared_ptr<MineAnswerCell>> offscreenCells_;
};
