#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"
#include "shell/contracts/SearchResultContentScreen.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>

class QuestionListParam;
class QuestionListResult;
class QuestionModel;
class UIButton;

// The questions the server finds for one searched name under one tag, page
// by page: tag 1 the questions put to the role, tag 2 those with outstanding
// answers in its voice. Hosted by the search result pager, or pushed alone.
// When nothing is found it offers a way on: asking the role (tag 1) or
// answering as it (tag 2).
class SearchResultContentViewController : public ContentViewController,
                                          public SearchResultContentScreen,
                                          public SharedSelf<SearchResultContentViewController> {
public:
    static std::shared_ptr<SearchResultContentViewController> create();
    ~SearchResultContentViewController() override;
    static void registerTypes();  // "SearchResultContentViewController"

    static constexpr CGFloat kEstimatedRowHeight = 170;
    static constexpr qint64 kFoundQuestionsSize = 5;

    // ---- Properties.
    std::shared_ptr<QuestionListParam> param() override;
    // Called with the reply's `attention` after every successful page.
    std::function<void(bool attention)> attentionResultBlock;
    const QHash<QString, std::shared_ptr<UITableViewCell>>& offscreenCells() const { return offscreenCells_; }
    const QList<std::shared_ptr<QuestionModel>>& questions() const { return questions_; }
    // Built once, for the tag of that moment.
    std::shared_ptr<UIView> noResultBackgroundView();
    UIButton* noResultButton() const { return noResultButton_.get(); }

    // ---- Loading.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getQuestionsWithQuestionListParam(const std::shared_ptr<QuestionListParam>& param,
                                           RefreshType refreshType);
    void noResultButtonClick();

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    SearchResultContentViewController();

private:
    void replyArrived(const std::shared_ptr<QuestionListResult>& result, RefreshType refreshType);
    // The feeds' question row made by name, kept per identifier; null while
    // none is registered.
    std::shared_ptr<UITableViewCell> measuringCell(const QString& identifier);
    QString identifierOf(const QuestionModel& question);

    std::shared_ptr<QuestionListParam> param_;
    QHash<QString, std::shared_ptr<UITableViewCell>> offscreenCells_;
    QList<std::shared_ptr<QuestionModel>> questions_;
    std::shared_ptr<UIView> noResultBackgroundView_;
    std::shared_ptr<UIButton> noResultButton_;
    // The tag-2 button's search for a question is on its way.
    bool findingQuestion_ = false;
};
