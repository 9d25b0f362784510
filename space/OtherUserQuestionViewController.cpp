#include "space/OtherUserQuestionViewController.h"

#include "shell/ListPaging.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "space/QuestionsSimpleCell.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<OtherUserQuestionViewController> OtherUserQuestionViewController::create() {
    return std::shared_ptr<OtherUserQuestionViewController>(new OtherUserQuestionViewController());
}

OtherUserQuestionViewController::OtherUserQuestionViewController() = default;
OtherUserQuestionViewController::~OtherUserQuestionViewController() = default;

QString OtherUserQuestionViewController::lastPageText() { return QStringLiteral("已到最后一页"); }
QString OtherUserQuestionViewController::underReviewText() { return QStringLiteral("他的问题正在审核中"); }
QString OtherUserQuestionViewController::rejectedText() { return QStringLiteral("他的问题未通过审核"); }

std::shared_ptr<GetOtherQuestionListParam> OtherUserQuestionViewController::otherUserQuestionListParam() {
    if (!param_) param_ = GetOtherQuestionListParam::paramWithUserId(QString(), 1);
    return param_;
}

void OtherUserQuestionViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
}

void OtherUserQuestionViewController::pullRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    getOtherQuestionListWithRefreshType(0);
}

void OtherUserQuestionViewController::pushRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getOtherQuestionListWithRefreshType(1);
}

void OtherUserQuestionViewController::getOtherQuestionListWithRefreshType(quint64 refreshType) {
    std::weak_ptr<OtherUserQuestionViewController> weak = self();
    APITools::GetOtherQuestionListWithParam(
        otherUserQuestionListParam(),
        [weak, refreshType](const std::shared_ptr<GetOtherQuestionListResult>& result) {
            auto list = weak.lock();
            if (!list) return;
            // This list shows no role strip: the held questions carry none.
            if (result->success())
                for (const auto& question : result->data)
                    if (question) question->setRoles({});
            list_paging::applyReply(*list, list->questionArray_, refreshType == 0, *result);
        },
        [weak](const Error&) {
            if (auto list = weak.lock()) list_paging::transportFailed(*list);
        });
}

std::shared_ptr<QuestionModel> OtherUserQuestionViewController::questionAt(const IndexPath& indexPath) const {
    if (indexPath.row() < 0 || indexPath.row() >= questionArray_.size()) return nullptr;
    return questionArray_[indexPath.row()];
}

DelegateAnswer<qint64> OtherUserQuestionViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

qint64 OtherUserQuestionViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questionArray_.size();
}

DelegateAnswer<CGFloat> OtherUserQuestionViewController::heightForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    const QString identifier = QuestionsSimpleCell::IdentifierWithQuestion(*question);
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsSimpleCell::create();
    cell->setQuestion(question);
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), table.bounds()).height;
}

std::shared_ptr<UITableViewCell> OtherUserQuestionViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleRow::identifierWithoutReviewState());
    auto cell = QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleCell::IdentifierWithQuestion(*question));
    cell->setQuestion(question);
    return cell;
}

Implemented OtherUserQuestionViewController::didSelectRowAtIndexPath(
    UITableView&, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return Implemented::yes;
    if (question->isUnderReview()) {
        TipLabel::showToastWithMessage(underReviewText(), 1.0, TipLabel::locationMiddle);
    } else if (question->isRejected()) {
        TipLabel::showToastWithMessage(rejectedText(), 1.0, TipLabel::locationMiddle);
    } else {
        const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                                question->title, question->questionType);
        QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
    }
    return Implemented::yes;
}
