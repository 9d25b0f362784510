#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class NewsRoleCorrelationQuestionListParam;
class QuestionListParam;
class QuestionModel;

// The questions put to one role about one news item, in the news page's
// sheet: one request when it loads, a pull-down asks again; rows 60 high.
// A tap opens the question page with the news item attached.
class RoleCorrelationQuestionViewController : public BaseTableViewController,
                                              public SharedSelf<RoleCorrelationQuestionViewController> {
public:
    static std::shared_ptr<RoleCorrelationQuestionViewController> create();
    ~RoleCorrelationQuestionViewController() override;

    static constexpr CGFloat kRowHeight = 60;

    // The request; the opener fills `newsid` and `rolename`.
    std::shared_ptr<NewsRoleCorrelationQuestionListParam> param();
    QString newsId() const { return newsId_; }
    void setNewsId(const QString& newsId) { newsId_ = newsId; }
    QString newsTitle() const { return newsTitle_; }
    void setNewsTitle(const QString& newsTitle) { newsTitle_ = newsTitle; }
    QString webLink() const { return webLink_; }
    void setWebLink(const QString& webLink) { webLink_ = webLink; }
    QList<std::shared_ptr<QuestionModel>>& questions();

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getNewsRoleCorrelationQuestionListRefreshType(RefreshType refreshType);
    // The same rows through the paged question list: it sends this list's
    // own request whatever it is given, and a successful reply also tells
    // the last page. Nothing calls it.
    void getQuestionsWithQuestionListParam(const std::shared_ptr<QuestionListParam>& param,
                                           RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    RoleCorrelationQuestionViewController();

private:
    std::shared_ptr<NewsRoleCorrelationQuestionListParam> param_;
    QString newsId_;
    QString newsTitle_;
    QString webLink_;
    std::optional<QList<std::shared_ptr<QuestionModel>>> questions_;
};
