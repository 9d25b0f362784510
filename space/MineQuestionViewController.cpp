#include "space/MineQuestionViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/MyQuestionListParam.h"
#include "api/requests/QuestionDeleteParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/ListPaging.h"
#include "shell/HomeCacheTool.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/QuestionsSimpleRow.h"
#include "space/QuestionsSimpleCell.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/StringExtension.h"

std::shared_ptr<MineQuestionViewController> MineQuestionViewController::create() {
    return std::shared_ptr<MineQuestionViewController>(new MineQuestionViewController());
}

MineQuestionViewController::MineQuestionViewController() = default;
MineQuestionViewController::~MineQuestionViewController() = default;

QString MineQuestionViewController::underReviewText() { return QStringLiteral("问题正在审核中,不能回复"); }
QString MineQuestionViewController::rejectedText() { return QStringLiteral("问题未通过审核,不能回复"); }
QString MineQuestionViewController::deletedText() { return QStringLiteral("删除成功"); }
QString MineQuestionViewController::updateQuestionDataNotification() {
    return QStringLiteral("KUpdatequestionDataNotification");
}
QString MineQuestionViewController::sendQuestionSuccessNotification() {
    return QStringLiteral("KSendQuestionSusccessNotification");
}

std::shared_ptr<MyQuestionListParam> MineQuestionViewController::myQuestionListParam() {
    if (!param_) {
        const QString me = AppDelegate::user()->userid;
        param_ = MyQuestionListParam::paramWithFlag(
            1, me, StringExtension::AppendString(HomeCacheTool::questionIds(), QStringLiteral(",")), 1);
    }
    return param_;
}

void MineQuestionViewController::viewDidLoad() {
    myQuestionListParam();
    MineAttendListViewController::viewDidLoad();
    setTitle(QStringLiteral("我的提问"));
}

void MineQuestionViewController::applyFilter(quint64 marking, const QString& start, const QString& end) {
    auto param = myQuestionListParam();
    param->marking = marking;
    if (!start.isNull()) param->startTime = start;
    if (!end.isNull()) param->terminalTime = end;
}

void MineQuestionViewController::setRequestPage(qint64 page) { myQuestionListParam()->setStr_num(page); }

void MineQuestionViewController::getMyQuestionListWithRefreshType(quint64 refreshType) {
    std::weak_ptr<MineQuestionViewController> weak = self();
    APITools::MyQuestionListWithParam(
        myQuestionListParam(),
        [weak, refreshType](const std::shared_ptr<QuestionListResult>& result) {
            if (auto list = weak.lock())
                list_paging::applyRecords(*list, list->questionArray_, refreshType == 0, result->success(),
                                          result->questions(), result->page);
        },
        [weak](const Error&) {
            if (auto list = weak.lock()) list_paging::transportFailed(*list);
        });
}

void MineQuestionViewController::deleteQuestionWithId(const QString& questionId, std::function<void()> success) {
    const auto me = AppDelegate::user();
    APITools::QuestionDeleteWithParam(
        QuestionDeleteParam::paramWithUserId(me->userid, me->userKey(), questionId),
        [success](const std::shared_ptr<MessageResult>& result) {
            if (!result->success()) return;
            auto& center = NotificationCenter::defaultCenter();
            center.post(updateQuestionDataNotification());
            center.post(sendQuestionSuccessNotification());
            TipLabel::showToastWithMessage(deletedText(), 0.5, TipLabel::locationMiddle);
            if (success) success();
        },
        {});
}

void MineQuestionViewController::deleteRow(QuestionsSimpleCell& row) {
    const auto question = row.question();
    if (!question) return;
    std::weak_ptr<MineQuestionViewController> weak = self();
    // The record is held until the callback ran; it goes wherever it now stands.
    deleteQuestionWithId(question->questionId(), [weak, question] {
        auto list = weak.lock();
        if (!list) return;
        list->questionArray_.removeOne(question);
        list->tableView()->reloadData();
    });
}

std::shared_ptr<QuestionModel> MineQuestionViewController::questionAt(const IndexPath& indexPath) const {
    if (indexPath.row() < 0 || indexPath.row() >= questionArray_.size()) return nullptr;
    return questionArray_[indexPath.row()];
}

DelegateAnswer<qint64> MineQuestionViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

qint64 MineQuestionViewController::numberOfRowsInSection(UITableView&, qint64) { return questionArray_.size(); }

DelegateAnswer<CGFloat> MineQuestionViewController::heightForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    question->currentShowOptionType = 1;
    const QString identifier = QuestionsSimpleCell::IdentifierWithQuestion(*question);
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsSimpleCell::create();
    cell->setQuestion(question);
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), table.bounds()).height;
}

std::shared_ptr<UITableViewCell> MineQuestionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question)
        return QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleRow::identifierWithoutReviewState());
    question->currentShowOptionType = 1;
    auto cell = QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleCell::IdentifierWithQuestion(*question));
    cell->setQuestion(question);
    std::weak_ptr<MineQuestionViewController> weak = self();
    cell->setOptionBlock([weak](QuestionsSimpleCell& row) {
        if (auto list = weak.lock()) list->deleteRow(row);
    });
    return cell;
}

Implemented MineQuestionViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return Implemented::yes;
    if (question->isUnderReview()) {
        TipLabel::showToastWithMessage(underReviewText(), 1.0, TipLabel::locationBottom);
    } else if (question->isRejected()) {
        TipLabel::showToastWithMessage(rejectedText(), 1.0, TipLabel::locationBottom);
    } else {
        const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                                question->title, question->questionType);
        QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
    }
    return Implemented::yes;
}
