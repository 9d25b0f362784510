#include "space/OtherUserAnserViewController.h"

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
#include "space/MineLastAnswerCell.h"
#include "widgets/UIViewExtension.h"

namespace {
const QString kAnswersListCellKey = QStringLiteral("cellKey");
constexpr quint64 kAnsweredQuestionsFlag = 2;
}  // namespace

std::shared_ptr<OtherUserAnserViewController> OtherUserAnserViewController::create() {
    return std::shared_ptr<OtherUserAnserViewController>(new OtherUserAnserViewController());
}

OtherUserAnserViewController::OtherUserAnserViewController() = default;
OtherUserAnserViewController::~OtherUserAnserViewController() = default;

QString OtherUserAnserViewController::lastPageText() { return QStringLiteral("已到最后一页"); }
QString OtherUserAnserViewController::titleFormat() { return QStringLiteral("%1的回复"); }

std::shared_ptr<GetOtherQuestionListParam> OtherUserAnserViewController::otherUserQuestionListParam() {
    if (!param_) param_ = GetOtherQuestionListParam::paramWithUserId(QString(), kAnsweredQuestionsFlag);
    return param_;
}

void OtherUserAnserViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
}

void OtherUserAnserViewController::pullRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    getOtherQuestionListWithRefreshType(0);
}

void OtherUserAnserViewController::pushRefresh(qint64 page) {
    otherUserQuestionListParam()->setStr_num(page);
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getOtherQuestionListWithRefreshType(1);
}

void OtherUserAnserViewController::getOtherQuestionListWithRefreshType(quint64 refreshType) {
    std::weak_ptr<OtherUserAnserViewController> weak = self();
    APITools::GetOtherQuestionListWithParam(
        otherUserQuestionListParam(),
        [weak, refreshType](const std::shared_ptr<GetOtherQuestionListResult>& result) {
            auto list = weak.lock();
            if (!list) return;
            // The rows show no role strip; the question page gets them so too.
            if (result->success())
                for (const auto& question : result->data)
                    if (question) question->setRoles({});
            list_paging::applyReply(*list, list->answerArray_, refreshType == 0, *result);
        },
        [weak](const Error&) {
            if (auto list = weak.lock()) list_paging::transportFailed(*list);
        });
}

std::shared_ptr<QuestionModel> OtherUserAnserViewController::questionAt(const IndexPath& indexPath) const {
    if (indexPath.row() < 0 || indexPath.row() >= answerArray_.size()) return nullptr;
    return answerArray_[indexPath.row()];
}

DelegateAnswer<qint64> OtherUserAnserViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

qint64 OtherUserAnserViewController::numberOfRowsInSection(UITableView&, qint64) { return answerArray_.size(); }

DelegateAnswer<CGFloat> OtherUserAnserViewController::heightForRowAtIndexPath(UITableView& table,
                                                                              const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    auto& cell = offscreenCells_[kAnswersListCellKey];
    if (!cell) cell = MineLastAnswerCell::loadFromNib();
    if (!cell) return 0.0;
    cell->setQuestionModel(question);
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell, table.bounds()).height;
}

std::shared_ptr<UITableViewCell> OtherUserAnserViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const IndexPath& indexPath) {
    auto cell = MineLastAnswerCell::CellWithTableView(table);
    cell->setQuestionModel(questionAt(indexPath));
    if (cell->lineView()) cell->lineView()->setHidden(indexPath.row() != 0);
    return cell;
}

Implemented OtherUserAnserViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return Implemented::yes;
    const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                            question->title, question->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
    return Implemented::yes;
}
