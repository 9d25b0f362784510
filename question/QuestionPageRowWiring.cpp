/*
 * Gives the views of the question page their handlers, and each handler forwards to the detail
 * page. Guarded handlers capture the page's raw pointer and are wrapped by weakGuard together with
 * the shared page. Handlers that need no page, such as opening the photo browser or marking a
 * question boring, are not wrapped. Every handler reads its model from the view or cell when it
 * runs, not when it is wired, so a reused view acts on what it shows now. Deletes always go out
 * under the id of the question the page has loaded.
 */
#include "question/QuestionPageRowWiring.h"

#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/ui/UIImageView.h"
#include "question/AnswerActions.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/QuestionHeaderView.h"

namespace {

// The loaded question's id, empty before a load.
QString rowWiringLoadedQuestionId(const QuestionDetailViewController& page) {
    // Empty when nothing is loaded yet or the result has no question.
    const auto& result = page.questionDetailResult();
    return result && result->question ? result->question->questionId() : QString();
}

}  // namespace

void QuestionPageRowWiring::wireQuestionHeader(const std::shared_ptr<QuestionDetailViewController>& page,
                                               QuestionHeaderView& header) {
    // The raw pointer is dereferenced only inside blocks passed to weakGuard with `page`.
    auto* p = page.get();
    // Not guarded, since it touches only the picture: the browser gets the header's current image
    // as its single page and opens from the picture's view.
    header.headerIconImageViewBlock = [](UIImageView& picture) {
        auto browser = PhotoBrowser::create({PhotoBrowserPage{picture.image(), 0}});
        browser->show(0, picture.sharedView());
    };
    header.reportBlock = weakGuard(page, [p](QuestionHeaderView& h) {
        // Reports the question's owner, by fk_unit_user_id, under the question's own id.
        if (h.question()) p->reportWithTheUserId(h.question()->fk_unit_user_id, h.question()->questionId());
    });
    // Unguarded static call; it passes the question's userId, not the fk_unit_user_id used for
    // reporting.
    header.boringBlock = [](QuestionHeaderView& h) {
        if (h.question()) AnswerActions::markQuestionBoring(h.question()->questionId(), h.question()->userId);
    };
    header.deleteBlock = weakGuard(page, [p](QuestionHeaderView&) {
        // The id comes from the page's loaded question, not from the header's question, and the
        // check above means it is never empty here.
        if (p->questionDetailResult() && p->questionDetailResult()->question)
            p->deleteQuestionWithId(rowWiringLoadedQuestionId(*p));
    });
}

void QuestionPageRowWiring::wireMainAnswerHeader(const std::shared_ptr<QuestionDetailViewController>& page,
                                                 MainAnswerHeaderView& header) {
    auto* p = page.get();
    header.tapBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        // The toolbar is toggled by the answer's position in the page's shown list, looked up at
        // tap time, so the position is current after rows move.
        if (h.mainAnswer()) p->toggleMainAnswerToolBar(p->showAnswerList().indexOf(h.mainAnswer()));
    });
    header.toAnswerBlock =
        weakGuard(page, [p](MainAnswerHeaderView& h) { p->replyToMainAnswer(h.mainAnswer()); });
    // The header itself is passed, so the page can update the button and count it shows.
    header.xiliBlock = weakGuard(page, [p](MainAnswerHeaderView& h) { p->praiseMainAnswer(h); });
    header.boringBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        // Unlike the question header, this goes through the page's own AnswerActions instance with
        // the answer's id and author.
        if (h.mainAnswer())
            p->answerActions()->markAnswerBoring(h.mainAnswer()->mainId, h.mainAnswer()->mainFkUnitUserId);
    });
    header.reportBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        // An answer is reported under its question's id.
        if (h.mainAnswer())
            p->reportWithTheUserId(h.mainAnswer()->mainFkUnitUserId, h.mainAnswer()->mainFkQuestionId);
    });
    header.deleteBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        // Needs both the header's answer and a loaded question; the answer is deleted by mainId
        // under the loaded question's id.
        if (h.mainAnswer() && p->questionDetailResult() && p->questionDetailResult()->question)
            p->deleteAnswerWithId(rowWiringLoadedQuestionId(*p), h.mainAnswer()->mainId);
    });
    // Unguarded; it reports a wrong avatar by answer id, role id and user name, and does nothing
    // when the header has no answer.
    header.headerErrorBlock = [](MainAnswerHeaderView& h) {
        if (const auto& a = h.mainAnswer())
            AnswerActions::reportWrongHeadImage(a->mainId, a->mainRoleId, a->mainUserName);
    };
    header.headerTapBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        if (h.mainAnswer()) p->openRolePage(h.mainAnswer()->mainRoleId, h.mainAnswer()->mainUserName);
    });
    header.honorTapBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        if (!h.mainAnswer()) return;
        // The badge alert takes an AnswerModel, so a temporary one is filled with only the name
        // and honour type it needs.
        AnswerModel badge;
        badge.userName = h.mainAnswer()->mainUserName;
        badge.honour_type = h.mainAnswer()->mainHonourType;
        p->alertGuideViewWithAnswer(badge);
    });
    header.seeAuthorBlock = weakGuard(page, [p](MainAnswerHeaderView& h) {
        if (h.mainAnswer())
            p->getAttentionDataWithTheUserId(h.mainAnswer()->mainFkUnitUserId, h.mainAnswer()->mainRoleId);
    });
    header.toSetTopBlock =
        weakGuard(page, [p](MainAnswerHeaderView& h) { p->pinMainAnswer(h.mainAnswer()); });
}

void QuestionPageRowWiring::wireReplyCell(const std::shared_ptr<QuestionDetailViewController>& page,
                                          SecondaryAnswerCell& cell,
                                          const std::shared_ptr<MainAnswerModel>& answer,
                                          const std::shared_ptr<SecondaryAnswerModel>& reply,
                                          const IndexPath& indexPath) {
    auto* p = page.get();
    // Held weakly so the cell does not keep the main answer alive; if the answer has been dropped,
    // "load more" does nothing.
    std::weak_ptr<MainAnswerModel> weakAnswer = answer;
    cell.loadMoreBlock = weakGuard(page, [p, weakAnswer](SecondaryAnswerCell&) {
        if (auto main = weakAnswer.lock()) p->showMoreReplies(main);
    });
    // The row's index path is fixed when the cell is wired; this block passes the cell's own
    // reply, which may be null, and not the fallback below.
    cell.toAnswerBlock = weakGuard(
        page, [p, indexPath](SecondaryAnswerCell& c) { p->replyToReply(c.secondaryAnswer(), indexPath); });
    // Each block reads the cell's reply at call time, falling back to the
    // row's reply when the cell has none.
    auto replyOf = [reply](SecondaryAnswerCell& c) {
        // Each block that uses this copy keeps its own strong reference to the row's reply.
        return c.secondaryAnswer() ? c.secondaryAnswer() : reply;
    };
    // The cell is passed so the page can update its praise state in place.
    cell.xiliBlock = weakGuard(page, [p](SecondaryAnswerCell& c) { p->praiseReply(c); });
    cell.boringBlock = weakGuard(page, [p, replyOf](SecondaryAnswerCell& c) {
        if (const auto r = replyOf(c))
            p->answerActions()->markAnswerBoring(r->secondaryId, r->secondaryFkUnitUserId);
    });
    cell.reportBlock = weakGuard(page, [p, replyOf](SecondaryAnswerCell& c) {
        // A reply is reported under its own id.
        if (const auto r = replyOf(c)) p->reportWithTheUserId(r->secondaryFkUnitUserId, r->secondaryId);
    });
    cell.deleteBlock = weakGuard(page, [p, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        // Like the main answer's delete: a reply and a loaded question are both needed, and the
        // reply's secondaryId is deleted under the loaded question's id.
        if (r && p->questionDetailResult() && p->questionDetailResult()->question)
            p->deleteAnswerWithId(rowWiringLoadedQuestionId(*p), r->secondaryId);
    });
    cell.honorTapBlock = weakGuard(page, [p, replyOf](SecondaryAnswerCell& c) {
        const auto r = replyOf(c);
        if (!r) return;
        // Same temporary badge model as the main answer header, filled from the reply's name and
        // honour type.
        AnswerModel badge;
        badge.userName = r->secondaryUserName;
        badge.honour_type = r->secondaryHonourType;
        p->alertGuideViewWithAnswer(badge);
    });
    cell.seeAuthorBlock = weakGuard(page, [p, replyOf](SecondaryAnswerCell& c) {
        // Opens the author by unit user id and role id, the same pair used for main answers.
        if (const auto r = replyOf(c))
            p->getAttentionDataWithTheUserId(r->secondaryFkUnitUserId, r->secondaryRoleId);
    });
}
