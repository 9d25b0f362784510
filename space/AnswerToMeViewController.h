#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class AnswerToMeCell;
class AnswerToMeParam;
class FDAlertView;
class UIButton;
class UserAnswerToUserModel;

// The answers and replies others gave to the signed-in user, page by page,
// with a floating button that opens the filter popup and shows the chosen
// time range. The participation page hosts it; it has no title of its own.
// A row opens its question whatever the question's review state.
class AnswerToMeViewController : public BaseTableViewController, public SharedSelf<AnswerToMeViewController> {
public:
    static std::shared_ptr<AnswerToMeViewController> create();
    ~AnswerToMeViewController() override;

    static QString lastPageText();  // "已到最后一页"

    // Made on first use for the signed-in user; kept for the screen's life.
    std::shared_ptr<AnswerToMeParam> answerToMeParam();
    QList<std::shared_ptr<UserAnswerToUserModel>>& answerArray() { return answerArray_; }
    // The one measuring row, under "cellKey".
    QHash<QString, std::shared_ptr<AnswerToMeCell>>& offscreenCells() { return offscreenCells_; }
    std::shared_ptr<UIButton> optionButton() const { return optionButton_; }
    // The popup while it is shown.
    std::shared_ptr<FDAlertView> optionAlert() const { return optionAlert_.lock(); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void initToolBar();
    // Reads the stored choices into the request's range and the button's title.
    void initOptionData();
    void optionButtonClick(UIButton& sender);
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties the rows only on success.
    void getAnswerToMeListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    AnswerToMeViewController();

private:
    std::shared_ptr<UserAnswerToUserModel> answerAt(const IndexPath& indexPath) const;
    void layOutOptionButton();

    std::shared_ptr<AnswerToMeParam> param_;
    QList<std::shared_ptr<UserAnswerToUserModel>> answerArray_;
    QHash<QString, std::shared_ptr<AnswerToMeCell>> offscreenCells_;
    std::shared_ptr<UIButton> optionButton_;
    std::weak_ptr<FDAlertView> optionAlert_;
};
