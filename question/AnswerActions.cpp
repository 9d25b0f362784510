/*
 * Carries out what a user can do to an answer or question from a screen: praise it, mark it
 * boring, report it, delete it, pin it, report a wrong head image, show a badge guide, open a role
 * page or show the author's card. Each method builds a request parameter, sends it through
 * APITools, and turns the reply into a toast or a caller's callback. The object holds its host
 * screen only weakly and keeps the report alert and a UserCardFlow that is made on first use. It
 * must be made through create, because its callbacks use weak_from_this. Praise changes the count,
 * the cache and the view before its request is sent.
 */
#include "question/AnswerActions.h"

#include "api/client/APITools.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/Number.h"
#include "api/records/UserModel.h"
#include "api/replies/ErrorPhotoResult.h"
#include "api/replies/FeedbackAddResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/SaveXiLiResult.h"
#include "api/requests/AddAnswerBadParam.h"
#include "api/requests/AddQuestionBadParam.h"
#include "api/requests/AnswerDeleteParam.h"
#include "api/requests/AnswerStickParam.h"
#include "api/requests/ErrorPhotoParam.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/ReportAddParam.h"
#include "api/requests/SaveXiLiParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "question/views/ReportView.h"
#include "shell/AppDelegate.h"
#include "shell/UserCardFlow.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/PraiseTapGate.h"
#include "widgets/TipLabel.h"

namespace {

void answerActionToast(const QString& text, float seconds, qint64 place = TipLabel::locationMiddle) {
    TipLabel::showToastWithMessage(text, seconds, place);
}

// With no signed-in user, requests carry an empty user id.
QString answerActionUserId() {
    auto user = AppDelegate::user();
    return user ? user->userid : QString();
}

// An answer already marked praised (another view of it, one not drawn again
// yet) is told so and drawn again; nothing is counted or sent.
bool refusedAsPraised(const QString& answerId, const AnswerActions::Block& redraw) {
    // Nothing else happens once the store marks the answer praised: no count, no cache write, no
    // request.
    if (!AnswerMarksStore::current()->isXilied(answerId)) return false;
    if (redraw) redraw();
    PraiseTapGate::sayPraised();
    return true;
}

}  // namespace

std::shared_ptr<AnswerActions> AnswerActions::create(const std::shared_ptr<BaseViewController>& host) {
    // Being owned by a shared_ptr from the start is what lets weak_from_this in cardFlow and
    // showAuthor return a usable pointer.
    std::shared_ptr<AnswerActions> actions(new AnswerActions());
    actions->host_ = host;
    return actions;
}

AnswerActions::~AnswerActions() = default;

// ---- Praise

void AnswerActions::praise(const QString& answerId, Number& count, const QString& authorName,
                           const Block& redraw) {
    if (refusedAsPraised(answerId, redraw)) return;
    // The caller's count is raised in place before any reply (7 becomes 8), and nothing here
    // lowers it if the request fails.
    count = Number(count.toInt64() + 1);
    HomeCacheTool::saveXili(XiliCacheModel::initWithId(answerId, true, count));
    if (redraw) redraw();
    APITools::saveXiLiWithParam(
        SaveXiLiParam::paramWithAid(answerId, answerActionUserId()),
        whileUp([authorName](const std::shared_ptr<SaveXiLiResult>& result) {
            const bool raised = result && result->success();
            // The toast names the author and shows 1 when the server reports success and 0
            // otherwise, including on a null reply.
            answerActionToast(QStringLiteral("和%1亲密度+%2，每天最多15").arg(authorName, raised ? "1" : "0"),
                              1.0f);
        }),
        APITools::ignoreFailure());
}

// Like praise, but the request carries no user id and no toast is shown.
void AnswerActions::praiseQuietly(const QString& answerId, Number& count, const Block& redraw) {
    if (refusedAsPraised(answerId, redraw)) return;
    count = Number(count.toInt64() + 1);
    HomeCacheTool::saveXili(XiliCacheModel::initWithId(answerId, true, count));
    if (redraw) redraw();
    APITools::saveXiLiWithParam(
        SaveXiLiParam::paramWithAid(answerId), [](const std::shared_ptr<SaveXiLiResult>&) {},
        APITools::ignoreFailure());
}

// ---- Boring

void AnswerActions::markAnswerBoring(const QString& answerId, const QString& authorUserId) {
    // Only a successful reply shows a toast; a failure is silent.
    APITools::AddAnswerBadWithParam(
        AddAnswerBadParam::paramWithAnswerId(answerId, authorUserId, answerActionUserId()),
        whileUp([](const std::shared_ptr<MessageResult>& result) {
            if (result && result->success()) answerActionToast(QStringLiteral("提交成功"), 1.0f);
        }),
        APITools::ignoreFailure());
}

// The same request as markAnswerBoring, with the reply ignored.
void AnswerActions::markAnswerBoringQuietly(const QString& answerId, const QString& authorUserId) {
    APITools::AddAnswerBadWithParam(
        AddAnswerBadParam::paramWithAnswerId(answerId, authorUserId, answerActionUserId()),
        [](const std::shared_ptr<MessageResult>&) {}, APITools::ignoreFailure());
}

// Sends without any toast and ignores the reply.
void AnswerActions::markQuestionBoring(const QString& questionId, const QString& askerUserId) {
    APITools::AddQuestionBadWithParam(
        AddQuestionBadParam::paramWithQuestionId(questionId, askerUserId, answerActionUserId()),
        [](const std::shared_ptr<MessageResult>&) {}, APITools::ignoreFailure());
}

// ---- Report

void AnswerActions::report(const QString& reportedUserId, const QString& qid) {
    auto sheet = ReportView::reportView();
    // With no sheet to show, nothing is reported.
    if (!sheet) return;
    // One reply handler is shared by every choice made on the sheet.
    auto reported = whileUp([](const std::shared_ptr<FeedbackAddResult>& result) {
        if (result && result->success())
            answerActionToast(QStringLiteral("举报成功"), 0.2f, TipLabel::locationBottom);
    });
    // reportAlert_ keeps the alert; the sheet's choice callback is set inside show, where the
    // close function is available.
    reportAlert_ = AlertCard::show(sheet, [&](const AlertCard::Close& close) {
        // The index of the choice is ignored; only the reason text is sent, along with the
        // signed-in user, the reported user and qid.
        sheet->clickBlockAtIndex = [reported, close, reportedUserId, qid](qint64, const QString& reason) {
            APITools::ReportAddWithParam(
                ReportAddParam::paramWithUserId(answerActionUserId(), reportedUserId, qid, reason), reported,
                APITools::ignoreFailure());
            // The alert closes as soon as the request is sent, without waiting for the reply.
            close();
        };
    });
}

// ---- Delete

void AnswerActions::deleteAnswer(const QString& questionId, const QString& answerId, const Block& reloaded) {
    // The shorter overload runs nothing after the toast.
    deleteAnswer(questionId, answerId, reloaded, nullptr);
}

void AnswerActions::deleteAnswer(const QString& questionId, const QString& answerId, const Block& reloaded,
                                 const Block& afterToast) {
    auto user = AppDelegate::user();
    // With no signed-in user, both the user id and the key are sent empty.
    APITools::AnswerDeleteWithParam(
        AnswerDeleteParam::paramWithUserId(user ? user->userid : QString(),
                                           user ? user->userKey() : QString(), questionId, answerId),
        whileUp([reloaded, afterToast](const std::shared_ptr<MessageResult>& result) {
            // A failed or null reply leaves the list as it is and shows nothing.
            if (!result || !result->success()) return;
            // The reload runs before the toast, and afterToast is handed to the toast.
            if (reloaded) reloaded();
            TipLabel::showToastWithMessage(QStringLiteral("删除成功"), 0.5f, TipLabel::locationMiddle,
                                           afterToast);
        }),
        APITools::ignoreFailure());
}

// ---- Wrong head image

void AnswerActions::reportWrongHeadImage(const QString& answerId, const QString& roleId,
                                         const QString& roleName) {
    auto cache = KeyValueCache::shared();
    // The cache holds one map keyed by answer id; an id already in it is refused locally and sent
    // no second time.
    if (cache && cache->get(errorPhotoKey()).toMap().contains(answerId)) {
        answerActionToast(QStringLiteral("已反馈过"), 0.3f);
        return;
    }
    APITools::errorPhotoWithParam(
        ErrorPhotoParam::paramWithAnswerId(answerId, roleId, roleName),
        [answerId](const std::shared_ptr<ErrorPhotoResult>& result) {
            // Only a report the server took is remembered: a refused one may
            // be sent again.
            if (!result || !result->success()) {
                // A refusal and a transport error both show the same failure toast.
                answerActionToast(QStringLiteral("反馈失败"), 0.3f);
                return;
            }
            // With no cache available, the report is still sent but not remembered, so it can be
            // sent again.
            if (auto store = KeyValueCache::shared()) {
                auto marks = store->get(errorPhotoKey()).toMap();
                marks.insert(answerId, answerId);
                store->set(errorPhotoKey(), marks, KeyValueCache::kDefaultLifetime);
            }
            answerActionToast(QStringLiteral("反馈成功"), 0.3f);
        },
        [](const Error&) { answerActionToast(QStringLiteral("反馈失败"), 0.3f); });
}

// ---- Pin

void AnswerActions::pin(bool isTop, const QString& answerId, const std::function<void()>& pinned) {
    // An answer already pinned gets a toast and no request.
    if (isTop) {
        answerActionToast(QStringLiteral("已经顶置过了"), 0.3f);
        return;
    }
    APITools::answerStickWithParam(
        AnswerStickParam::paramWithAnswerId(answerId),
        whileUp([pinned](const std::shared_ptr<MessageResult>& result) {
            if (!result || !result->success()) return;
            // The toast comes before pinned, and pinned runs only on success.
            answerActionToast(QStringLiteral("顶置成功"), 0.3f);
            if (pinned) pinned();
        }),
        whileUp([](const Error&) { answerActionToast(QStringLiteral("顶置失败"), 0.3f); }));
}

// ---- Badge guide

void AnswerActions::alertGuide(const QString& userName, qint64 honourType, bool emptyForOtherTypes) {
    // Types 0 and 1 use different guide keys and titles with the two colours swapped; any other
    // type shows an empty guide only when emptyForOtherTypes is set, and otherwise nothing.
    if (honourType == 0)
        HonourGuideScreen::alertGuide(QStringLiteral("honour_about"),
                                      QStringLiteral("获得【%1】徽章指南").arg(userName), palette::darkInk(),
                                      palette::background());
    else if (honourType == 1)
        HonourGuideScreen::alertGuide(QStringLiteral("honour_about02"),
                                      QStringLiteral("获得【%1】特殊徽章指南").arg(userName),
                                      palette::background(), palette::darkInk());
    else if (emptyForOtherTypes)
        HonourGuideScreen::alertGuide(QString(), QString(), palette::darkInk(), palette::clear());
}

// ---- Role page

void AnswerActions::openRolePage(const QString& roleId, const QString& roleName) {
    auto host = host_.lock();
    // When the host screen is gone, the page is pushed with a null navigation controller.
    VirtualRoleInfoScreen::pushOn(host ? host->navigationController() : nullptr, roleId, roleName);
}

// ---- Author card

UserCardFlow& AnswerActions::cardFlow() {
    // The flow is made once and reused by every later showAuthor call.
    if (!cardFlow_) {
        cardFlow_ = UserCardFlow::create(host_.lock(), weakGuard(weak_from_this(), [this]() -> QString {
                                             // The id given to the flow is that of its current
                                             // attention result, or empty when it has none yet.
                                             if (!cardFlow_ || !cardFlow_->attentionResult())
                                                 return QString();
                                             return cardFlow_->attentionResult()->id;
                                         }));
    }
    return *cardFlow_;
}

void AnswerActions::showAuthor(const QString& authorUserId, const QString& roleId) {
    APITools::GetAttentionWithParam(
        GetAttentionParam::paramWithUserId(answerActionUserId(), authorUserId, roleId),
        weakGuard(weak_from_this(),
                  [this](const std::shared_ptr<GetAttentionResult>& result) {
                      // A null reply is dropped; any other reply is shown in the flow, which is
                      // presented only when the reply reports success.
                      if (!result) return;
                      auto& flow = cardFlow();
                      flow.showResult(result);
                      if (result->success()) flow.present();
                  }),
        APITools::ignoreFailure());
}
