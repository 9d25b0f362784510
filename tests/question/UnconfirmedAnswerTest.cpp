// An answer sent without a word back is matched twice before it goes out
// again: against the draft sent now, and against the question page's
// answers. Each of text, role, author (a user or nobody, for an anonymous
// answer), parent and question tells two answers apart on its own; an
// answer taken for the lost one is never posted. Only an answer that was
// not on the page read before the lost one went out can be it.
#include "question/UnconfirmedAnswer.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/requests/SaveAnswerParam.h"

#include <gtest/gtest.h>

namespace {

struct Answer {
    QString text = QStringLiteral("断了也要说");
    QString role = QStringLiteral("路飞");
    QString user = QStringLiteral("u1");   // empty: anonymous
    QString parent = QStringLiteral("0");  // "0": a main answer
    QString question = QStringLiteral("q1");
};

SaveAnswerParam sendOf(const Answer& a) {
    SaveAnswerParam p;
    p.answer = a.text;
    p.userName = a.role;
    p.userid = a.user;
    p.parentid = a.parent;
    p.qid = a.question;
    return p;
}

// The page as the server shows it with `a` saved under the id "saved": a
// main answer, or a reply under its parent among the main answers.
QuestionDetailResult pageWith(const Answer& a) {
    QuestionDetailResult page;
    if (a.parent == QLatin1String("0")) {
        auto main = std::make_shared<MainAnswerModel>();
        main->mainId = QStringLiteral("saved");
        main->mainAnswer = a.text;
        main->mainUserName = a.role;
        main->mainFkUnitUserId = a.user;
        main->mainFkQuestionId = a.question;
        page.answerNew << main;
        return page;
    }
    auto main = std::make_shared<MainAnswerModel>();
    main->mainId = a.parent;
    main->mainAnswer = QStringLiteral("当然是索隆");
    main->mainUserName = QStringLiteral("娜美");
    main->mainFkUnitUserId = QStringLiteral("u-other");
    main->mainFkQuestionId = a.question;
    auto reply = std::make_shared<SecondaryAnswerModel>();
    reply->secondaryId = QStringLiteral("saved");
    reply->secondaryParentId = a.parent;
    reply->secondaryAnswer = a.text;
    reply->secondaryUserName = a.role;
    reply->secondaryFkUnitUserId = a.user;
    reply->secondaryFkQuestionId = a.question;
    main->answerSecondaryVos << reply;
    page.answer << main;
    return page;
}

Answer mainAnswer() {
    return Answer{};
}
Answer reply() {
    Answer a;
    a.parent = QStringLiteral("a9");
    return a;
}
Answer anonymous(Answer a) {
    a.user.clear();
    return a;
}

}  // namespace

// One answer lost on its way, and another: the same answer only when every
// field agrees. Not the same, the draft is posted.
TEST(UnconfirmedAnswer, IsTheSameAnswerOnlyWhenEveryFieldAgrees) {
    struct Case {
        const char* label;
        Answer lost;
        Answer other;
        bool same;
    };
    auto with = [](Answer a, QString Answer::*field, const char* value) {
        a.*field = QString::fromUtf8(value);
        return a;
    };
    const Case cases[] = {
        {"the same main answer", mainAnswer(), mainAnswer(), true},
        {"the same reply", reply(), reply(), true},
        {"the same anonymous answer", anonymous(mainAnswer()), anonymous(mainAnswer()), true},
        {"another text", mainAnswer(), with(mainAnswer(), &Answer::text, "改了再发"), false},
        {"another role", mainAnswer(), with(mainAnswer(), &Answer::role, "乔巴"), false},
        {"a reply in another role", reply(), with(reply(), &Answer::role, "乔巴"), false},
        {"by a user, then anonymous", mainAnswer(), anonymous(mainAnswer()), false},
        {"anonymous, then by a user", anonymous(mainAnswer()), mainAnswer(), false},
        {"an anonymous reply, then by a user", anonymous(reply()), reply(), false},
        {"another user", mainAnswer(), with(mainAnswer(), &Answer::user, "u2"), false},
        {"a reply by another user", reply(), with(reply(), &Answer::user, "u2"), false},
        {"a main answer, then a reply", mainAnswer(), reply(), false},
        {"a reply, then a main answer", reply(), mainAnswer(), false},
        {"a reply under another answer", reply(), with(reply(), &Answer::parent, "a8"), false},
        {"another question", mainAnswer(), with(mainAnswer(), &Answer::question, "q2"), false},
        {"a reply in another question", reply(), with(reply(), &Answer::question, "q2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The page held nothing like it before it went out.
        const UnconfirmedAnswer lost = UnconfirmedAnswer(sendOf(c.lost)).seenBeforeOn(QuestionDetailResult());
        EXPECT_EQ(lost.isSameAs(sendOf(c.other)), c.same) << "against the draft sent again";
        EXPECT_EQ(lost.foundIn(pageWith(c.other)), c.same ? QStringLiteral("saved") : QString())
            << "against the question page";
    }
}

namespace {

// `page` with a second copy of its one answer (main or reply) under `id`,
// listed after the first as the server lists a newer one.
QuestionDetailResult withAnotherCopy(QuestionDetailResult page, const QString& id) {
    if (!page.answerNew.isEmpty()) {
        auto copy = std::make_shared<MainAnswerModel>(*page.answerNew.first());
        copy->mainId = id;
        page.answerNew << copy;
        return page;
    }
    auto parent = std::make_shared<MainAnswerModel>(*page.answer.first());
    auto reply = std::make_shared<SecondaryAnswerModel>(*parent->answerSecondaryVos.first());
    reply->secondaryId = id;
    parent->answerSecondaryVos << reply;
    page.answer.first() = parent;
    return page;
}

}  // namespace

// The same words may be on the page before the answer went out: an earlier
// answer by the same user, or anyone's anonymous one. Only an answer that
// was not there then is taken for the lost one; with no page read before,
// none is, and the draft goes out again.
TEST(UnconfirmedAnswer, IsFoundOnlyAmongAnswersNewToThePage) {
    struct Case {
        const char* label;
        Answer lost;
        bool readBefore;  // the page was read before it went out
        bool earlierOne;  // that page held an answer like it, "saved"
        bool landed;      // the page now holds it too: "new", or "saved" when none was there
        QString found;
    };
    const Case cases[] = {
        {"landed, nothing like it before", mainAnswer(), true, false, true, "saved"},
        {"an earlier one before, not landed", mainAnswer(), true, true, false, {}},
        {"an earlier one before, landed", mainAnswer(), true, true, true, "new"},
        {"an earlier reply before, not landed", reply(), true, true, false, {}},
        {"an earlier reply before, landed", reply(), true, true, true, "new"},
        {"anonymous, someone's before, not landed", anonymous(mainAnswer()), true, true, false, {}},
        {"anonymous, someone's before, landed", anonymous(mainAnswer()), true, true, true, "new"},
        {"anonymous reply, someone's before, not landed", anonymous(reply()), true, true, false, {}},
        {"page not read before, one like it now", mainAnswer(), false, false, true, {}},
        {"page not read before, two like it now", mainAnswer(), false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionDetailResult one = pageWith(c.lost);
        UnconfirmedAnswer lost(sendOf(c.lost));
        if (c.readBefore) lost = lost.seenBeforeOn(c.earlierOne ? one : QuestionDetailResult());
        QuestionDetailResult now;
        if (c.earlierOne || c.landed) now = one;
        if (c.earlierOne && c.landed) now = withAnotherCopy(one, QStringLiteral("new"));
        EXPECT_EQ(lost.foundIn(now), c.found);
    }
}
