/*
 * Tests FaultPlan, the seeded fault picker the sample server uses. A plan built from a seed and a
 * rate hands out one fault per next() call. forRequest picks a fault from a seed, a rate and a
 * request key without any plan object. apply turns a normal reply into the faulty one. The tests
 * pin down four things: the same inputs repeat, another seed gives another sequence, the share of
 * faults follows the rate, and each fault kind reshapes the reply in its own way.
 */
#include "sample/server/FaultPlan.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

namespace {

// Draws n faults in order from a fresh plan. Two calls with equal arguments share no state, so
// equal lists show that the sequence depends on seed and rate alone.
QList<FaultPlan::Fault> faultRun(quint64 seed, double rate, int n) {
    FaultPlan plan(seed, rate);
    QList<FaultPlan::Fault> out;
    for (int i = 0; i < n; ++i) out.append(plan.next());
    return out;
}

}  // namespace

TEST(FaultPlan, TheSameSeedGivesTheSameFaults) {
    const auto first = faultRun(42, 0.2, 500);
    EXPECT_EQ(faultRun(42, 0.2, 500), first);
    EXPECT_NE(faultRun(43, 0.2, 500), first);
    const qsizetype faulty = first.size() - first.count(FaultPlan::Fault::None);
    // At rate 0.2, 500 draws give about 100 faults. The bounds 60 and 140 leave room for chance,
    // yet still fail a rate of 0 or one doubled to 0.4.
    EXPECT_GT(faulty, 60);  // about a fifth of 500
    EXPECT_LT(faulty, 140);
}

// Per request: a request's fault follows from the seed and its key alone, so
// the order of arrival changes nothing; the share and the kinds still hold.
TEST(FaultPlan, PerRequestFaultsDependOnTheKeyNotTheOrder) {
    QList<QByteArray> keys;
    for (int i = 0; i < 600; ++i) keys << "/v159/question/questionList.htm#" + QByteArray::number(i);
    QList<FaultPlan::Fault> forward, backward;
    for (const QByteArray& key : keys) forward << FaultPlan::forRequest(42, 0.2, key);
    // Walking the keys backwards while prepending puts each result back at its key's index, so the
    // two lists can be compared key by key.
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        backward.prepend(FaultPlan::forRequest(42, 0.2, *it));
    EXPECT_EQ(forward, backward);
    QList<FaultPlan::Fault> otherSeed;
    for (const QByteArray& key : keys) otherSeed << FaultPlan::forRequest(43, 0.2, key);
    EXPECT_NE(otherSeed, forward);
    const qsizetype faulty = forward.size() - forward.count(FaultPlan::Fault::None);
    EXPECT_GT(faulty, 80);  // about a fifth of 600
    EXPECT_LT(faulty, 160);
    QSet<FaultPlan::Fault> kinds(forward.begin(), forward.end());
    // Over 600 keys at rate 0.2, every fault kind turns up as well as None, giving kFaultKinds + 1
    // distinct values.
    EXPECT_EQ(kinds.size(), FaultPlan::kFaultKinds + 1);
    EXPECT_EQ(FaultPlan::forRequest(42, 0.0, keys.front()), FaultPlan::Fault::None);
}

TEST(FaultPlan, TheRateDecidesHowManyAndEveryKindAppears) {
    const struct {
        double rate;
        int faulty;  // -1: some but not all
    } rows[] = {{0.0, 0}, {1.0, 300}, {0.5, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rate);
        const auto run = faultRun(7, r.rate, 300);
        const qsizetype faulty = run.size() - run.count(FaultPlan::Fault::None);
        if (r.faulty >= 0) {
            EXPECT_EQ(faulty, r.faulty);
        } else {
            EXPECT_TRUE(faulty > 0 && faulty < 300);
        }
        if (r.rate == 1.0) {
            // At rate 1.0 no draw is None, so the 300 draws hold exactly kFaultKinds distinct
            // kinds.
            EXPECT_EQ(QSet<FaultPlan::Fault>(run.begin(), run.end()).size(), FaultPlan::kFaultKinds);
        }
    }
}

TEST(FaultPlan, EachFaultChangesTheReplyItsWay) {
    const QByteArray body =
        R"({"sysResp":{"code":"000000"},"page":{"num":1},"data":[{"id":"1"}],"popup":true,"n":3})";
    const LoopbackServer::Reply normal = LoopbackServer::Reply::json(body);
    using F = FaultPlan::Fault;
    const LoopbackServer::Reply none = FaultPlan::apply(F::None, normal, 9000);
    EXPECT_EQ(none.body, body);
    EXPECT_EQ(FaultPlan::apply(F::Status500, normal, 9000).status, 500);
    const auto notJson = FaultPlan::apply(F::NotJson, normal, 9000);
    EXPECT_EQ(notJson.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(notJson.body).isNull());
    // CutHalf marks the cut at half the body's length, rounded down by integer division.
    EXPECT_EQ(FaultPlan::apply(F::CutHalf, normal, 9000).cutAfter, body.size() / 2);
    EXPECT_EQ(FaultPlan::apply(F::Delay, normal, 9000).delayMs, 9000);
    EXPECT_EQ(FaultPlan::apply(F::Reset, normal, 9000).action, LoopbackServer::Reply::Action::Reset);

    const QJsonObject wrong =
        QJsonDocument::fromJson(FaultPlan::apply(F::WrongTypes, normal, 9000).body).object();
    EXPECT_EQ(wrong.value("sysResp").toObject().value("code").toString(), "000000");
    EXPECT_TRUE(wrong.value("page").isArray());    // array for object
    EXPECT_TRUE(wrong.value("data").isNull());     // null for array
    EXPECT_TRUE(wrong.value("popup").isString());  // string for boolean
    EXPECT_TRUE(wrong.value("n").isString());      // string for number
    // wrongTypes also accepts bytes that do not parse as JSON and still returns something
    // non-empty.
    EXPECT_FALSE(FaultPlan::wrongTypes("\x89PNG").isEmpty());
}
