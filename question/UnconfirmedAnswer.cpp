/*
 * Keeps the fields of one sent answer and, optionally, the ids of its lookalikes on the page read
 * before sending. Call seenBeforeOn on that earlier page. Later, foundIn looks over a fresh page
 * and returns the first lookalike whose id was not in the snapshot. Matching needs exact text,
 * role name and user id, plus the question and, for replies, the parent.
 */
#include "question/UnconfirmedAnswer.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/requests/SaveAnswerParam.h"

UnconfirmedAnswer::UnconfirmedAnswer(const SaveAnswerParam& param)
    : text_(param.answer),
      qid_(param.qid),
      parentId_(param.parentid),
      roleName_(param.userName),
      userId_(param.userid) {}

UnconfirmedAnswer UnconfirmedAnswer::seenBeforeOn(const QuestionDetailResult& page) const {
    // A copy, so the receiver stays without a snapshot and foundIn on it still returns empty.
    UnconfirmedAnswer seen = *this;
    const QStringList ids = lookalikesIn(page);
    // Ids that appear more than once collapse into one entry of the set.
    seen.before_ = QSet<QString>(ids.begin(), ids.end());
    return seen;
}

bool UnconfirmedAnswer::isSameAs(const SaveAnswerParam& param) const {
    // Empty text never matches, so a default-constructed value never equals a new request.
    return !text_.isEmpty() && param.answer == text_ && param.qid == qid_ && param.parentid == parentId_ &&
           param.userName == roleName_ && param.userid == userId_;
}

bool UnconfirmedAnswer::isMainAnswer() const {
    // An empty parent or "0" means an answer to the question itself.
    return parentId_.isEmpty() || parentId_ == QLatin1String("0");
}

QString UnconfirmedAnswer::foundIn(const QuestionDetailResult& page) const {
    if (!before_) return QString();
    // The first new id in page order wins, even when more than one new lookalike exists.
    for (const QString& id : lookalikesIn(page))
        if (!before_->contains(id)) return id;
    return QString();
}

QStringList UnconfirmedAnswer::lookalikesIn(const QuestionDetailResult& page) const {
    QStringList ids;
    // With no text nothing can match, so the list is empty.
    if (text_.isEmpty()) return ids;
    // An anonymous answer is shown without an author: another user's answer
    // of the same words is not the one that was lost.
    auto byThisUser = [this](const QString& author) { return author == userId_; };
    // A record with no question id is taken as belonging to this question.
    auto ofThisQuestion = [this](const QString& question) { return question.isEmpty() || question == qid_; };
    for (const auto* group : page.answerGroups()) {
        for (const auto& main : *group) {
            if (!main) continue;
            if (isMainAnswer()) {
                if (main->mainAnswer == text_ && main->mainUserName == roleName_ &&
                    byThisUser(main->mainFkUnitUserId) && ofThisQuestion(main->mainFkQuestionId) &&
                    !main->mainId.isEmpty())
                    ids << main->mainId;
                // A main answer is compared only with main answers; their replies are skipped.
                continue;
            }
            for (const auto& reply : main->answerSecondaryVos) {
                if (!reply || reply->secondaryId.isEmpty()) continue;
                // A reply matches when it sits under the parent main answer or names the parent
                // itself, which covers replies to replies.
                const bool underParent = main->mainId == parentId_ || reply->secondaryParentId == parentId_;
                if (underParent && reply->secondaryAnswer == text_ && reply->secondaryUserName == roleName_ &&
                    byThisUser(reply->secondaryFkUnitUserId) && ofThisQuestion(reply->secondaryFkQuestionId))
                    ids << reply->secondaryId;
            }
        }
    }
    return ids;
}
