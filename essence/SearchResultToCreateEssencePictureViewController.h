/*
 * Declares a table screen that lists the questions found for the role name it is given, one
 * question per section, loaded a page at a time through pull and push refreshes.
 * getQuestionsWithQuestionListParam sends the request described by param(), and applyReply takes
 * each reply together with the refresh type that asked for it. Instances come only from create(),
 * since the constructor is protected and SharedSelf supplies self() for callbacks. offscreenCells_
 * holds cells keyed by string for measuring rows, and noResultBackgroundView_ is built once and
 * reused.
 */
#pragma once

#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class QuestionListParam;
class QuestionListResult;
class QuestionModel;
class UITableViewCell;

// The questions put to the role typed for a new essence picture, one per
// section, page by page; a tap opens the answer selection for that question.
class SearchResultToCreateEssencePictureViewController
    : public BaseTableViewController,
      public SharedSelf<SearchResultToCreateEssencePictureViewController> {
public:
    // The only way to get an instance, because the constructor is protected; the shared_ptr owner
    // is what lets SharedSelf hand out self().
    static std::shared_ptr<SearchResultToCreateEssencePictureViewController> create();
    ~SearchResultToCreateEssencePictureViewController() override;
    static void registerTypes();  // "SearchResultToCreateEssencePictureViewController"

    static constexpr CGFloat kEstimatedRowHeight = 175;
    static QString lastPageText();  // "已到最后一页"

    // As typed: blanks stay.
    QString roleName;

    // Made on first use.
    std::shared_ptr<QuestionListParam> param();
    const QList<std::shared_ptr<QuestionModel>>& questions() const { return questions_; }
    const QHash<QString, std::shared_ptr<UITableViewCell>>& offscreenCells() const { return offscreenCells_; }
    // Made once.
    std::shared_ptr<UIView> noResultBackgroundView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getQuestionsWithQuestionListParam(const std::shared_ptr<QuestionListParam>& param,
                                           RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    SearchResultToCreateEssencePictureViewController();

private:
    // Sections map to questions one to one, so the section index picks the question.
    std::shared_ptr<QuestionModel> questionAt(qint64 section) const;
    void applyReply(const QuestionListResult& result, RefreshType refreshType);
    // A refused or lost page: the rows stay, the page is asked again later.
    void loadFailed();

    std::shared_ptr<QuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> questions_;
    // Cells here are used for measuring only and are never put into the table.
    QHash<QString, std::shared_ptr<UITableViewCell>> offscreenCells_;
    std::shared_ptr<UIView> noResultBackgroundView_;
};
