/*
 * Tests the answer record models. It covers the options main answers and replies offer for each
 * kind of viewer and pin state, the marks read from the installed mark store, isParent, what
 * copy() keeps and resets, and decoding of the answer fixtures. ScopedAccount and ScopedMarks
 * install an account or a mark store for one scope. The tests expect every read to use whatever is
 * installed at that moment, not a value cached earlier.
 */
#include "api/records/AnswerModel.h"
#include "api/records/AnswerPraiseModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/OtherUserAnswerModel.h"
#include "api/records/PraiseInfoModel.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/SecondaryAnswerModel.h"
#include "tests/api/records/RecordFixtures.h"
#include "tests/api/records/ScopedProviders.h"

#include <gtest/gtest.h>

namespace {

// Reads one top-level key of the shared answers fixture.
QJsonValue fixture(const char* key) { return fixtureJson("api/answers.json").toObject().value(key); }

// Options as "1 2 4 5 6-" (a trailing "-" marks a disabled option).
QString describe(const QList<std::shared_ptr<QuestionDetailOptionModel>>& options) {
    QStringList parts;
    // For example, option types 1 and 2 followed by a disabled 6 give "1 2 6-".
    for (const auto& o : options) parts << QString::number(o->optionType) + (o->disabled ? "-" : "");
    return parts.join(' ');
}

// Which account signIn installs; EmptyId differs from Nobody by using empty instead of null
// strings for id and name.
enum class Viewer { Owner, Administrator, OwnerAndAdministrator, Other, Nobody, EmptyId };

const char* kOwner = "u1";

// Each account has an id, a name and an administrator id list. Owner is the answer's user but is
// missing from its own list, Administrator lists its own id, OwnerAndAdministrator is both, and
// Other is neither.
std::unique_ptr<ScopedAccount> signIn(Viewer v) {
    switch (v) {
    case Viewer::Owner: return std::make_unique<ScopedAccount>(kOwner, "owner", QStringList{"admin"});
    case Viewer::Administrator: return std::make_unique<ScopedAccount>("admin", "admin", QStringList{"x", "admin"});
    case Viewer::OwnerAndAdministrator: return std::make_unique<ScopedAccount>(kOwner, "owner", QStringList{kOwner});
    case Viewer::Other: return std::make_unique<ScopedAccount>("u9", "other", QStringList{"admin"});
    // An administrator list holding an empty id must not make "nobody" one.
    case Viewer::Nobody: return std::make_unique<ScopedAccount>(QString(), QString(), QStringList{"admin", ""});
    case Viewer::EmptyId: return std::make_unique<ScopedAccount>("", "", QStringList{""});
    }
    // Reached only for a value outside the listed enumerators.
    return nullptr;
}

}  // namespace

TEST(AnswerRecordsTest, MainAnswerOptionsByViewerAndPinState) {
    struct Case {
        Viewer viewer;
        QString answerUser;  // null: the answer carries no user id
        bool showSettingTop, couldSettingTop;
        const char* options;
    };
    // Owner or administrator gets option 2 in place of 3. Option 6 appears only for them and only
    // with showSettingTop, and it is disabled unless couldSettingTop is set. An administrator
    // keeps 2 and 6 even for an answer with no user id.
    const QList<Case> cases = {
        {Viewer::Owner, kOwner, false, false, "1 2 4 5"},
        {Viewer::Owner, kOwner, true, false, "1 2 4 5 6-"},
        {Viewer::Owner, kOwner, true, true, "1 2 4 5 6"},
        {Viewer::OwnerAndAdministrator, kOwner, true, true, "1 2 4 5 6"},
        {Viewer::Administrator, kOwner, false, true, "1 2 4 5"},
        {Viewer::Administrator, kOwner, true, true, "1 2 4 5 6"},
        {Viewer::Administrator, kOwner, true, false, "1 2 4 5 6-"},
        {Viewer::Other, kOwner, false, false, "1 3 4 5"},
        {Viewer::Other, kOwner, true, true, "1 3 4 5"},
        {Viewer::Nobody, kOwner, true, true, "1 3 4 5"},
        // An answer without a user id belongs to nobody, whoever is asking.
        {Viewer::Nobody, QString(), true, true, "1 3 4 5"},
        {Viewer::Nobody, QStringLiteral(""), true, true, "1 3 4 5"},
        {Viewer::EmptyId, QStringLiteral(""), true, true, "1 3 4 5"},
        {Viewer::Other, QString(), true, true, "1 3 4 5"},
        {Viewer::Administrator, QString(), true, true, "1 2 4 5 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewer " << int(c.viewer) << " answer by '"
                                        << c.answerUser.toStdString() << "' pin " << c.showSettingTop
                                        << c.couldSettingTop);
        // The account stays installed until the end of this iteration and covers both reads.
        auto account = signIn(c.viewer);
        MainAnswerModel a;
        a.mainFkUnitUserId = c.answerUser;
        a.showSettingTop = c.showSettingTop;
        a.couldSettingTop = c.couldSettingTop;
        EXPECT_EQ(describe(a.options()), QString::fromLatin1(c.options));

        SecondaryAnswerModel r;
        r.secondaryFkUnitUserId = c.answerUser;
        // A reply never offers options 1 or 6.
        const QString mainOptions = QString::fromLatin1(c.options);
        // The reply's expected options follow the main answer's, e.g. "1 2 4 5 6" gives "2 4 5"
        // and "1 3 4 5" gives "3 4 5"; the spaces around 2 keep it from matching other digits.
        EXPECT_EQ(describe(r.options()), mainOptions.contains(" 2 ") ? "2 4 5" : "3 4 5");
    }
}

// The same two records are read before, during and after an owner login; each result must match
// the account present at that read.
TEST(AnswerRecordsTest, OptionsFollowTheAccountOnEveryRead) {
    MainAnswerModel a;
    a.mainFkUnitUserId = kOwner;
    SecondaryAnswerModel r;
    r.secondaryFkUnitUserId = kOwner;
    // With no owner signed in, option 3 is offered instead of 2.
    EXPECT_EQ(describe(a.options()), "1 3 4 5");
    EXPECT_EQ(describe(r.options()), "3 4 5");
    {
        ScopedAccount login(kOwner, "owner");
        EXPECT_EQ(describe(a.options()), "1 2 4 5");
        // A reply read before login must not keep its old tool bar.
        EXPECT_EQ(describe(r.options()), "2 4 5");
    }
    EXPECT_EQ(describe(a.options()), "1 3 4 5");
    EXPECT_EQ(describe(r.options()), "3 4 5");
}

TEST(AnswerRecordsTest, OptionLabelsAndIcons) {
    // Built disabled, then enabled, so both icon names of one option are checked; an unknown type
    // such as 9 yields a null label.
    QuestionDetailOptionModel pin(QuestionDetailOptionModel::Pin, true);
    EXPECT_EQ(pin.label(), "设为置顶");
    EXPECT_EQ(pin.iconName(), "set_top_back_disable");
    pin.disabled = false;
    EXPECT_EQ(pin.iconName(), "set_top_back_enable");
    QuestionDetailOptionModel boring(QuestionDetailOptionModel::Boring);
    EXPECT_EQ(boring.label(), "没劲");
    EXPECT_EQ(boring.highlightedIconName(), "icon_boring_hl");
    EXPECT_TRUE(QuestionDetailOptionModel(9).label().isNull());
}

TEST(AnswerRecordsTest, MarksReadFromTheInstalledStoreOnEveryRead) {
    MainAnswerModel m;
    m.mainId = "m1";
    SecondaryAnswerModel s;
    s.secondaryId = "s1";
    AnswerModel a;
    a.id = "m1";
    MainAnswerModel noId;

    // Before the scoped store exists, neither mark is set.
    EXPECT_FALSE(m.xilied());
    EXPECT_FALSE(m.boringed());
    {
        // The entry's own flag is false: main answers and replies count any
        // entry, the answer-list record takes the flag.
        ScopedMarks marks({{"m1", false}, {"s1", true}, {"", true}}, {"s1", ""});
        EXPECT_TRUE(m.xilied());
        EXPECT_FALSE(m.boringed());
        EXPECT_TRUE(s.xilied());
        EXPECT_TRUE(s.boringed());
        EXPECT_FALSE(a.xilied());
        // An empty id matches neither the empty praise entry nor the empty boring entry.
        EXPECT_FALSE(noId.xilied());
        EXPECT_FALSE(noId.boringed());
    }
    // Store replaced: the marks go with it.
    EXPECT_FALSE(m.xilied());
    EXPECT_FALSE(s.boringed());
}

TEST(AnswerRecordsTest, AnswerListPraiseCopiesTheEntryFlag) {
    AnswerModel a;
    a.id = "a1";
    // setXilied writes the model's own flag, which stands while no store entry names this id.
    a.setXilied(true);
    EXPECT_TRUE(a.xilied());  // no entry: the value set stands
    {
        ScopedMarks marks({{"a1", false}, {"a1", true}}, {});
        EXPECT_FALSE(a.xilied());  // the first entry wins
    }
    // The read inside the scope stored false into the model, so without an entry it stays false
    // instead of going back to true.
    EXPECT_FALSE(a.xilied());  // the copied flag was kept
    {
        ScopedMarks marks({{"a1", true}}, {});
        EXPECT_TRUE(a.xilied());
    }
}

TEST(AnswerRecordsTest, IsParentOnlyForExactlyZero) {
    struct Case {
        QString parentid;
        bool isParent;
    };
    for (const Case& c : {Case{"0", true}, Case{"00", false}, Case{"0 ", false}, Case{" 0", false},
                          Case{"a1", false}, Case{"", false}, Case{QString(), false}}) {
        AnswerModel a;
        a.parentid = c.parentid;
        // The quoted value in the message shows leading or trailing spaces in a failing case.
        EXPECT_EQ(a.isParent(), c.isParent) << '"' << c.parentid.toStdString() << '"';
    }
}

TEST(AnswerRecordsTest, CopiesTakeContentNotDisplayState) {
    MainAnswerModel m;
    m.mainId = "m1";
    m.mainAnswer = "a";
    m.mainFkUnitUserId = "u1";
    m.mainXiliNum = Number(3);
    m.mainLevel = 4;
    m.showChildCount = 2;
    m.checked = true;
    m.isTop = true;
    m.viewHeight = 88;
    m.specialHonor = "s";
    m.jingCount = 5;
    m.showSettingTop = true;
    auto reply = std::make_shared<SecondaryAnswerModel>();
    m.answerSecondaryVos = {reply};

    // Content fields and checked carry over. isTop, specialHonor, jingCount and showSettingTop
    // reset, and viewHeight goes back to -0.1, the same value a decoded record keeps when no
    // height is sent.
    auto c = m.copy();
    EXPECT_EQ(c->mainId, "m1");
    EXPECT_EQ(c->mainAnswer, "a");
    EXPECT_EQ(c->mainFkUnitUserId, "u1");
    EXPECT_EQ(c->mainXiliNum.toInt64(), 3);
    EXPECT_EQ(c->mainLevel, 4);
    EXPECT_EQ(c->showChildCount, 2);
    EXPECT_TRUE(c->checked);
    ASSERT_EQ(c->answerSecondaryVos.size(), 1);
    EXPECT_EQ(c->answerSecondaryVos[0], reply);  // the same reply, not a copy
    EXPECT_FALSE(c->isTop);
    EXPECT_DOUBLE_EQ(c->viewHeight, -0.1);
    EXPECT_TRUE(c->specialHonor.isNull());
    EXPECT_EQ(c->jingCount, 0);
    EXPECT_FALSE(c->showSettingTop);

    SecondaryAnswerModel s;
    s.secondaryId = "s1";
    s.showLoadMore = true;
    s.showLoadMoreText = "更多 3 条回复";
    s.checked = true;
    s.viewHeight = 20;
    // For a reply, the load-more fields carry over but checked is reset, unlike a main answer.
    auto sc = s.copy();
    EXPECT_EQ(sc->secondaryId, "s1");
    EXPECT_TRUE(sc->showLoadMore);
    EXPECT_EQ(sc->showLoadMoreText, s.showLoadMoreText);
    EXPECT_FALSE(sc->checked);
    EXPECT_DOUBLE_EQ(sc->viewHeight, -0.1);
}

TEST(AnswerRecordsTest, DecodesAnswerFixtures) {
    const QJsonArray mains = fixture("main").toArray();
    auto m = RecordMapper::decode<MainAnswerModel>(mains[0]);
    EXPECT_EQ(m->mainId, "m1");
    EXPECT_EQ(m->mainXiliNum.toInt64(), 12);
    EXPECT_TRUE(m->mainHonorAcquire);
    EXPECT_EQ(m->mainHonourType, 1);
    EXPECT_EQ(m->mainLevel, 4);
    EXPECT_TRUE(m->mainInvite);
    EXPECT_EQ(m->jingCount, 2);
    EXPECT_TRUE(m->isTop);
    EXPECT_EQ(m->self, "1");
    EXPECT_DOUBLE_EQ(m->viewHeight, -0.1);  // not sent: the initial value stays
    ASSERT_EQ(m->answerSecondaryVos.size(), 2);
    const auto& s = m->answerSecondaryVos[0];
    EXPECT_EQ(s->secondaryId, "s1");
    EXPECT_EQ(s->secondaryXiliNum.toInt64(), 3);
    EXPECT_EQ(s->secondaryLevel, 2);
    EXPECT_TRUE(s->secondaryIsNew);
    EXPECT_DOUBLE_EQ(s->viewHeight, -0.1);

    // The second fixture entry has no user id, so the field decodes null, and a viewer with a null
    // id gets the non-owner options.
    auto noUser = RecordMapper::decode<MainAnswerModel>(mains[1]);
    EXPECT_TRUE(noUser->mainFkUnitUserId.isNull());
    {
        ScopedAccount nobody{QString()};
        EXPECT_EQ(describe(noUser->options()), "1 3 4 5");
    }

    const QJsonArray list = fixture("answerList").toArray();
    auto a = RecordMapper::decode<AnswerModel>(list[0]);
    EXPECT_EQ(a->vid, "r42");
    EXPECT_EQ(a->xiliNum.toInt64(), 8);
    EXPECT_EQ(a->hf_user_name, "");
    EXPECT_TRUE(a->isParent());
    // Not marked here, while the second entry below is marked only by the flag the server sent.
    EXPECT_FALSE(a->xilied());
    auto b = RecordMapper::decode<AnswerModel>(list[1]);
    EXPECT_TRUE(b->xilied());  // sent by the server, no local entry

    auto p = RecordMapper::decode<PraiseInfoModel>(fixture("praiseInfo"));
    EXPECT_EQ(p->simulationCount, 6);
    EXPECT_EQ(p->praiseCount, 40);
    auto r = RecordMapper::decode<AnswerPraiseModel>(fixture("answerPraise"));
    EXPECT_EQ(r->praise_num.toInt64(), 9);
    auto o = RecordMapper::decode<OtherUserAnswerModel>(fixture("otherUserAnswer"));
    EXPECT_EQ(o->xiliNum, 5);
    EXPECT_TRUE(o->mark);
}
