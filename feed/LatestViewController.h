#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

class Notification;
class QuestionListParam;
class QuestionModel;
class TopQuestionListViewController;

// The page of one role-type column of the home tab: the latest questions put
// to roles of the type. It shows the list cached for the type at once, then
// loads the type's top questions and, after their reply, page 1 of the
// list; pulling up appends pages. Under the second question a link row
// ("更多脑洞>") opens the top questions once a top question was seen and
// the top list is a full page.
class LatestViewController : public ContentViewController, public SharedSelf<LatestViewController> {
public:
    using SearchQuestionByType = std::function<void(const QString& type)>;

    static std::shared_ptr<LatestViewController> create();
    ~LatestViewController() override;

    static constexpr int kCacheLimit = 40;
    static constexpr qsizetype kFullTopPage = 20;
    static constexpr CGFloat kLinkRowHeight = 28;

    // ---- State.
    QString typeId() const { return typeId_; }
    // Also the request's searchQuestionType.
    void setTypeId(const QString& typeId);
    // The page's one request: tag 2, sort 1, made at first use.
    std::shared_ptr<QuestionListParam> param();
    // The rows; at first use the list cached for the type (or none).
    QList<std::shared_ptr<QuestionModel>>& questions();
    // Made at first use with the top-list request for the type, page 1.
    std::shared_ptr<TopQuestionListViewController> topQuestionListVC();
    // A question with flag 1 was seen by a footer query; never cleared.
    bool currentPageHasJing() const { return currentPageHasJing_; }
    bool couldUpdatequestionData() const { return couldUpdatequestionData_; }
    void setCouldUpdatequestionData(bool could) { couldUpdatequestionData_ = could; }
    // Set at creation: calls searchQuestionByType on this page (held weakly).
    const SearchQuestionByType& searchQuestionByTypeCallback() const { return searchQuestionByType_; }

    // ---- Loading.
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // The top list, then after its reply page 1 of the list.
    void getTopQuestionList();
    void getQuestionsWithQuestionListParam(const std::shared_ptr<QuestionListParam>& param,
                                           RefreshType refreshType);
    // A new request from the arguments becomes the page's own and is loaded.
    void getQuestionsWithTag(quint64 tag, quint64 sort, const QString& searchTitle,
                             const QString& searchQuestionTypeId, qint64 nextPage, RefreshType refreshType);
    // Page 1 of the questions of `type` (one id, ids joined by ",", or none for all).
    void searchQuestionByType(const QString& type);
    void jingViewTap();
    void UpdatequestionDataNotification(const Notification& notification);
    // Whether the footer of the second question is the link row now.
    bool showsLinkRow();

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForFooterInSection(UITableView& table,
                                                                   qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    LatestViewController();

private:
    void noteJing(qint64 section);
    std::shared_ptr<UIView> makeLinkRow();

    QString typeId_;
    std::shared_ptr<QuestionListParam> param_;
    std::optional<QList<std::shared_ptr<QuestionModel>>> questions_;
    std::shared_ptr<TopQuestionListViewController> topQuestionListVC_;
    bool currentPageHasJing_ = false;
    bool couldUpdatequestionData_ = false;
    SearchQuestionByType searchQuestionByType_;
    Lifetime observers_;
};
