// Ticking answers and replies for an essence picture: paging of answers and
// replies, the marks and their count, the preview's chosen list, the
// question page's records left as they were, and loading from the role
// search's question results.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "essence/EssencePicturePreviewViewController.h"
#include "essence/EssenceRegistration.h"
#include "essence/SelectAnswersToCreateEssencePictureViewController.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/SelectAnswersScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

using Select = SelectAnswersToCreateEssencePictureViewController;

// The answer list endpoint, fetched only when the screen is opened from search.
const QString kDetailPath = QStringLiteral("v163/answer/answerList.htm");

// Builds a main answer in memory with id "a<id>" and replies "a<id>-r<r>". Each reply names its
// answer's author as the one replied to, so answer(1, 2) gives a1 with a1-r0 and a1-r1.
std::shared_ptr<MainAnswerModel> answer(int id, int replies) {
    auto a = std::make_shared<MainAnswerModel>();
    a->mainId = QStringLiteral("a%1").arg(id);
    a->mainUserName = QStringLiteral("答主%1").arg(id);
    a->mainAnswer = QStringLiteral("第 %1 条回答：我会一直守护大家。").arg(id);
    for (int r = 0; r < replies; ++r) {
        auto reply = std::make_shared<SecondaryAnswerModel>();
        reply->secondaryId = QStringLiteral("a%1-r%2").arg(id).arg(r);
        reply->secondaryUserName = QStringLiteral("路人%1").arg(r);
        reply->secondaryHfUserName = a->mainUserName;
        reply->secondaryAnswer = QStringLiteral("回复 %1").arg(r);
        a->answerSecondaryVos.append(reply);
    }
    return a;
}

// The ids run from 0 to count-1, so list[i] has mainId "a<i>".
QList<std::shared_ptr<MainAnswerModel>> answers(int count, int replies = 0) {
    QList<std::shared_ptr<MainAnswerModel>> list;
    for (int i = 0; i < count; ++i) list.append(answer(i, replies));
    return list;
}

// JSON answers numbered from firstId, each with `replies` children "r<id>-<r>". detailReply starts
// the groups at 100, 200 and 0, so the shown group can be told apart by its ids.
QJsonArray jsonAnswers(int count, int firstId, int replies) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        QJsonArray children;
        for (int r = 0; r < replies; ++r)
            children.append(QJsonObject{{"secondaryId", QStringLiteral("r%1-%2").arg(firstId + i).arg(r)},
                                        {"secondaryAnswer", QStringLiteral("回复 %1").arg(r)}});
        list.append(QJsonObject{{"mainId", QStringLiteral("a%1").arg(firstId + i)},
                                {"mainUserName", QStringLiteral("答主%1").arg(firstId + i)},
                                {"mainAnswer", QStringLiteral("第 %1 条回答").arg(firstId + i)},
                                {"answerSecondaryVos", children}});
    }
    return list;
}

// The counts of the three answer groups in a detail reply. info adds the "info" object, and
// success picks a success or failure sysResp code.
struct DetailShape {
    int fresh = 0, followed = 0, hot = 0;
    bool info = true;
    bool success = true;
};

// Only the "answer" group, starting at id 0 with two replies each, is expected on screen.
// detailReply({2, 3, 4}) therefore shows a0 to a3.
QByteArray detailReply(const DetailShape& shape) {
    QJsonObject base{
        {"answerNew", jsonAnswers(shape.fresh, 100, 1)},
        {"answerAttention", jsonAnswers(shape.followed, 200, 1)},
        {"answer", jsonAnswers(shape.hot, 0, 2)},
        {"question", QJsonObject{{"id", "q1"}, {"title", "路飞"}, {"question", "你最想和谁一起去冒险?"}}}};
    // An empty info object. An empty reply that carries it must not bring up the no-result view,
    // while one without it must.
    if (shape.info) base.insert("info", QJsonObject{{"recommend", QJsonArray()}});
    const QJsonObject reply{
        {"sysResp", QJsonObject{{"code", shape.success ? "000000" : "100001"}, {"msg", ""}}},
        {"baseObj", base}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

class EssenceSelectAnswers : public ListScreenTest {
protected:
    // A signed-in "u7" and a shown source controller. Every screen that open() builds names that
    // source as its source controller.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerEssenceTypes();
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
        source = BaseViewController::create();
        show(source);
    }

    // Made by name and pushed over `source`, as the question page does.
    std::shared_ptr<Select> open(const QList<std::shared_ptr<MainAnswerModel>>& list,
                                 bool fromSearch = false) {
        // The screen is created by its registered name and set up only through
        // SelectAnswersScreen, as a caller would. The cast at the end returns null if the
        // registered type is not Select.
        auto made = TypeRegistry::create<UIViewController>(
            QStringLiteral("SelectAnswersToCreateEssencePictureViewController"));
        auto* screen = dynamic_cast<SelectAnswersScreen*>(made.get());
        EXPECT_TRUE(screen);
        auto q = std::make_shared<QuestionModel>();
        q->setQuestionName(QStringLiteral("路飞"));
        q->setQuestionContent(QStringLiteral("你最想和谁一起去冒险?"));
        screen->setQuestion(q);
        screen->setParam(QuestionDetailParam::paramWithUserId(QStringLiteral("u7"), QStringLiteral("q1"),
                                                              QStringLiteral("路飞"), QStringLiteral("t1")));
        screen->setSourceController(source);
        // From search the list is left empty so the screen loads its own answers. Otherwise the
        // given records are handed over.
        if (fromSearch)
            screen->setFromSearch(true);
        else
            screen->appendShowAnswers(list);
        nav->pushViewController(made, false);
        driver.settle();
        return std::dynamic_pointer_cast<Select>(made);
    }
    bool settle(Select& s) {
        // Waits until the table's pull header is absent or no longer refreshing.
        return settleWhen([&] {
            auto header = UIScrollViewPullwick::header(*s.tableView());
            return !(header && header->isRefreshing());
        });
    }

    static QString title(const Select& s) {
        const auto t = s.centerButton()->attributedTitleForState(UIControlState::normal);
        // The centre button's attributed title as text, or an empty string when it has none.
        return t ? t->string() : QString();
    }
    EssenceSecondaryAnswerCell* row(Select& s, qint64 section, qint64 r) {
        UITableView& table = *s.tableView();
        // Scrolls the row to the middle first, because the table hands back cells only for rows on
        // screen. The cast yields null for a row of another cell type.
        table.scrollToRowAtIndexPath(IndexPath::forRow(r, section), UITableViewScrollPosition::middle, false);
        driver.settle();
        return dynamic_cast<EssenceSecondaryAnswerCell*>(
            table.cellForRowAtIndexPath(IndexPath::forRow(r, section)).get());
    }
    EssenceMainAnswerHeaderView* header(Select& s, qint64 section) {
        UITableView& table = *s.tableView();
        // A section with no rows has nothing to scroll to, so the header is read where it stands.
        if (table.numberOfRowsInSection(section) > 0)
            table.scrollToRowAtIndexPath(IndexPath::forRow(0, section), UITableViewScrollPosition::middle,
                                         false);
        driver.settle();
        return dynamic_cast<EssenceMainAnswerHeaderView*>(table.headerViewForSection(section).get());
    }
    // Heights come in as rows are shown: the end moves until all are known.
    void toEnd(Select& s) {
        UITableView& table = *s.tableView();
        // Four passes of jumping to the current end. If heights still change after the fourth, the
        // table may stop short of the true end.
        for (int i = 0; i < 4; ++i) {
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        }
    }
    void tapLoadMore(Select& s) {
        // Scrolls to the end first so the answers' load-more footer is on screen before it is
        // tapped.
        toEnd(s);
        driver.tapView(*s.loadMoreView());
        driver.settle();
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get()); tip && !tip->isHidden())
                texts << tip->text();
        return texts;
    }

    std::shared_ptr<BaseViewController> source;
};

}  // namespace

// Ten answers at a time, the strip counting the answers still hidden.
TEST_F(EssenceSelectAnswers, MainAnswersShowTenMoreAtATap) {
    auto s = open(answers(25));
    UITableView& table = *s->tableView();
    EXPECT_EQ(s->tableView()->tableHeaderView().get(), static_cast<UIView*>(s->headerView()));
    auto* titleLabel = dynamic_cast<UILabel*>(s->navigationItem()->titleView().get());
    ASSERT_TRUE(titleLabel);
    EXPECT_EQ(titleLabel->text(), QStringLiteral("选择精华帖"));
    struct Step {
        qint64 sections;
        QString strip;  // null: hidden
    };
    // Starting from 25 answers, 10 are shown and the strip counts the 15 still hidden. The next
    // tap shows 20 and leaves 5, and the last shows all 25 with the strip hidden.
    const Step steps[] = {
        {10, QStringLiteral("更多 15 条回复")}, {20, QStringLiteral("更多 5 条回复")}, {25, QString()}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sections);
        EXPECT_EQ(table.numberOfSections(), step.sections);
        EXPECT_EQ(s->mainShowCount(), step.sections);
        LoadMoreView& more = *s->loadMoreView();
        table.setContentOffset(table.maxContentOffset());
        driver.settle();
        if (step.strip.isNull()) {
            EXPECT_TRUE(more.tipLabel()->isHidden());
            EXPECT_FALSE(more.isUserInteractionEnabled());
            // With nothing left, the last section's footer shrinks to 0.1 rather than 0. It also
            // stops taking touches.
            EXPECT_NEAR(s->heightForFooterInSection(table, step.sections - 1).value_or(0), 0.1, 1e-9);
        } else {
            EXPECT_FALSE(more.tipLabel()->isHidden());
            EXPECT_EQ(more.tipLabel()->text(), step.strip);
            EXPECT_EQ(s->heightForFooterInSection(table, step.sections - 1).value_or(0), 40);
            // Only the last shown section carries the 40-point strip footer, while earlier
            // sections keep 0.1.
            EXPECT_NEAR(s->heightForFooterInSection(table, 0).value_or(0), 0.1, 1e-9);
            tapLoadMore(*s);
        }
    }
}

// Three replies first; the strip on the second-to-last shown one counts
// every reply not shown; a tap shows ten more.
TEST_F(EssenceSelectAnswers, RepliesShowThreeThenMoreFromTheStrip) {
    struct Case {
        int replies;
        qint64 rows;
        QString strip;  // on row 1, null for none
        qint64 rowsAfterTap;
    };
    // Three replies show first, and the strip on row 1 counts replies minus 3. A tap shows up to
    // ten more: 30 replies go from 3 to 13 rows, while 5 go straight to 5. Three or fewer replies
    // get no strip.
    const Case cases[] = {{5, 3, QStringLiteral("更多 2 条回复"), 5},
                          {30, 3, QStringLiteral("更多 27 条回复"), 13},
                          {3, 3, QString(), 3},
                          {2, 2, QString(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replies);
        auto s = open({answer(1, c.replies)});
        UITableView& table = *s->tableView();
        EXPECT_EQ(table.numberOfRowsInSection(0), c.rows);
        for (qint64 r = 0; r < c.rows; ++r) {
            auto* cell = row(*s, 0, r);
            ASSERT_TRUE(cell);
            const bool strip = r == 1 && !c.strip.isNull();
            EXPECT_EQ(!cell->loadMoreView()->isHidden(), strip) << r;
            if (strip) {
                EXPECT_EQ(cell->loadMoreView()->tipLabel()->text(), c.strip);
            }
        }
        if (!c.strip.isNull()) {
            driver.tapView(*row(*s, 0, 1)->loadMoreView());
            driver.settle();
            EXPECT_EQ(table.numberOfRowsInSection(0), c.rowsAfterTap);
            if (c.replies == 5) {
                // Once all five replies show, no row keeps a strip.
                for (qint64 r = 0; r < c.rowsAfterTap; ++r)
                    EXPECT_TRUE(row(*s, 0, r)->loadMoreView()->isHidden());
            }
        }
        // Pops back to the source so each case opens a fresh screen.
        nav->popToViewController(source.get(), false);
        driver.settle();
    }
}

// A reply's tick ticks its answer; the answer's untick clears its replies;
// a tap on the row is a tap on its box; the title follows every change.
TEST_F(EssenceSelectAnswers, TogglesKeepAnswersAndRepliesTogether) {
    auto list = answers(2, 5);
    auto s = open(list);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 0"));

    // Ticking reply 1 also ticks its answer, so the title counts 2: the answer and the reply.
    driver.tapView(*row(*s, 0, 1)->checkButton());
    EXPECT_TRUE(list[0]->checked);
    EXPECT_TRUE(list[0]->answerSecondaryVos[1]->checked);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 2"));
    EXPECT_TRUE(header(*s, 0)->checkButton()->isSelected());

    // A row tap ticks its reply; unticking a reply leaves the answer.
    driver.tapView(*row(*s, 0, 0)->answerLabel());
    // A tap on row 0's text ticks reply 0, bringing the count to 3.
    EXPECT_EQ(s->getSelectedCount(), 3);
    // Unticking reply 0 brings the count back to 2 and leaves the answer ticked.
    driver.tapView(*row(*s, 0, 0)->checkButton());
    EXPECT_TRUE(list[0]->checked);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 2"));

    // A hidden reply ticked earlier goes with its answer too.
    list[0]->answerSecondaryVos[4]->checked = true;
    // Reply 4 is beyond the three rows shown. Unticking the answer clears it along with the shown
    // replies.
    driver.tapView(*header(*s, 0)->checkButton());
    EXPECT_FALSE(list[0]->checked);
    for (const auto& reply : list[0]->answerSecondaryVos) EXPECT_FALSE(reply->checked);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 0"));
    EXPECT_FALSE(row(*s, 0, 1)->checkButton()->isSelected());

    // Ticking is never refused on the list itself.
    for (int i = 0; i < 2; ++i) {
        // Each answer and its three shown replies give 4 marks, so two answers give 8. The
        // six-mark limit is enforced only when the preview opens, not here.
        driver.tapView(*header(*s, i)->checkButton());
        for (int r = 0; r < 3; ++r) driver.tapView(*row(*s, i, r)->checkButton());
    }
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 8"));
}

TEST_F(EssenceSelectAnswers, ATapOnAnAnswersTextTicksItAsItsBoxDoes) {
    auto list = answers(2, 0);
    auto s = open(list);
    // The answer's text ticks it, and its name label then unticks it, just as the box would.
    driver.tapView(*header(*s, 0)->answerLabel());
    EXPECT_TRUE(list[0]->checked);
    EXPECT_TRUE(header(*s, 0)->checkButton()->isSelected());
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 1"));
    driver.tapView(*header(*s, 0)->nameLabel());
    EXPECT_FALSE(list[0]->checked);
    // The box itself still ticks once per tap.
    driver.tapView(*header(*s, 1)->checkButton());
    EXPECT_TRUE(list[1]->checked);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 1"));
}

// The preview gets copies of the ticked answers with only their ticked
// replies, in order; marks left on hidden records count; seven are refused.
TEST_F(EssenceSelectAnswers, PreviewTakesTheTickedCopiesUpToSix) {
    struct Case {
        const char* name;
        QList<QPair<int, QList<int>>> ticks;  // answer, its ticked replies
        bool pushed;
    };
    // Marks count answers plus replies. "six" is 3 + 1 + 2, including answer 14 and its reply 4,
    // which are not on screen. "seven" is 4 + 3 and is refused.
    const Case cases[] = {
        {"none", {}, true},
        {"six", {{0, {0, 2}}, {3, {}}, {14, {4}}}, true},  // answer 14 and reply 4 are not shown
        {"seven", {{0, {0, 1, 2}}, {1, {0, 1}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = answers(15, 5);
        for (const auto& [a, replies] : c.ticks) {
            list[a]->checked = true;
            for (int r : replies) list[a]->answerSecondaryVos[r]->checked = true;
        }
        auto s = open(list);
        driver.tapView(*s->centerButton());
        driver.advance(0.1);
        auto preview =
            std::dynamic_pointer_cast<EssencePicturePreviewViewController>(nav->topViewController());
        // A refused preview stays on this screen, shows one toast that clears within two seconds
        // and leaves the marks in place.
        if (!c.pushed) {
            EXPECT_FALSE(preview);
            EXPECT_EQ(nav->topViewController(), s);
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("最多选择6个")});
            driver.advance(2);
            EXPECT_TRUE(toasts().isEmpty());
            EXPECT_TRUE(list[0]->checked);
            continue;
        }
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->question, s->question());
        EXPECT_EQ(preview->sourceController.lock(), source);
        // The preview holds one copy per ticked answer, in list order, which matches the ascending
        // order of the cases.
        ASSERT_EQ(preview->showAnswerList.size(), c.ticks.size());
        for (int i = 0; i < c.ticks.size(); ++i) {
            const auto& chosen = preview->showAnswerList[i];
            const auto& original = list[c.ticks[i].first];
            // Each preview entry is a distinct record with the same id. It keeps only the ticked
            // replies, unticked, and the original still has all five.
            EXPECT_NE(chosen, original);
            EXPECT_EQ(chosen->mainId, original->mainId);
            QStringList ids;
            for (const auto& reply : chosen->answerSecondaryVos) {
                EXPECT_FALSE(reply->checked);  // the copy rule
                ids << reply->secondaryId;
            }
            QStringList wanted;
            for (int r : c.ticks[i].second) wanted << original->answerSecondaryVos[r]->secondaryId;
            EXPECT_EQ(ids, wanted);
            EXPECT_EQ(original->answerSecondaryVos.size(), 5);
        }
        nav->popToViewController(source.get(), false);
        driver.settle();
    }
}

// The question page's records keep their own display state; only the ticks
// stay, and show again on the next opening.
TEST_F(EssenceSelectAnswers, QuestionPageRecordsKeepAllButTheirMarks) {
    auto list = answers(12, 6);
    struct Snapshot {
        qint64 showChildCount;
        double viewHeight;
        QList<std::tuple<double, bool, QString>> replies;
    };
    for (int i = 0; i < list.size(); ++i) {
        // Display state is set to unusual values so that any overwrite by the screen shows up.
        // showChildCount cycles 4, 5, 6, and heights are 80 + i and 40 + r.
        list[i]->showChildCount = 4 + i % 3;
        list[i]->viewHeight = 80 + i;
        for (int r = 0; r < 6; ++r) {
            auto& reply = *list[i]->answerSecondaryVos[r];
            reply.viewHeight = 40 + r;
            reply.showLoadMore = r == 3;
            reply.showLoadMoreText = r == 3 ? QStringLiteral("查看更多回复") : QString();
        }
    }
    // Captures each record's display fields so the values before and after the screen can be
    // compared.
    auto snapshot = [&] {
        QList<Snapshot> all;
        for (const auto& a : list) {
            Snapshot shot{a->showChildCount, a->viewHeight, {}};
            for (const auto& r : a->answerSecondaryVos)
                shot.replies.append({r->viewHeight, r->showLoadMore, r->showLoadMoreText});
            all.append(shot);
        }
        return all;
    };
    const auto before = snapshot();

    auto s = open(list);
    driver.tapView(*row(*s, 0, 1)->checkButton());
    // The strip on row 1 reveals more replies, so row 5 exists for the next tap.
    driver.tapView(*row(*s, 0, 1)->loadMoreView());
    driver.tapView(*row(*s, 0, 5)->checkButton());
    tapLoadMore(*s);
    driver.tapView(*s->centerButton());
    driver.advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<EssencePicturePreviewViewController>(nav->topViewController()));
    nav->popViewControllerAnimated(false);
    driver.settle();
    nav->popToViewController(source.get(), false);
    driver.settle();
    // The screen is released before the second snapshot, so anything done to the records on
    // teardown is counted too.
    s.reset();

    const auto after = snapshot();
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].showChildCount, before[i].showChildCount);
        EXPECT_EQ(after[i].viewHeight, before[i].viewHeight);
        EXPECT_EQ(after[i].replies, before[i].replies);
    }
    // Only the marks survive: answer 0 and its replies 1 and 5.
    EXPECT_TRUE(list[0]->checked);
    EXPECT_TRUE(list[0]->answerSecondaryVos[1]->checked);
    EXPECT_TRUE(list[0]->answerSecondaryVos[5]->checked);

    auto again = open(list);
    // Reopening counts the three marks again. The rows start at 3 even though the record's
    // showChildCount is 4, so the screen keeps its own display count.
    EXPECT_EQ(title(*again), QStringLiteral("预览 x 3"));
    EXPECT_TRUE(header(*again, 0)->checkButton()->isSelected());
    EXPECT_TRUE(row(*again, 0, 1)->checkButton()->isSelected());
    EXPECT_EQ(again->tableView()->numberOfRowsInSection(0), 3);
}

// Each record is measured once in the check-box layout, at the screen's width.
TEST_F(EssenceSelectAnswers, HeightsAreMeasuredOncePerRecord) {
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        UIScreen::mainScreen().setSize(CGSize(width, 568));
        auto list = answers(3, 2);
        // 120 copies of one character, so answer 1's header wraps over several lines and measures
        // taller than the rest.
        list[1]->mainAnswer = QString(120, QChar(0x5B57));
        auto s = open(list);
        UITableView& table = *s->tableView();
        auto scrollThrough = [&] {
            table.setContentOffset(table.minContentOffset());
            driver.settle();
            // Visiting row 1 of each section brings every header and both replies on screen at
            // least once.
            for (qint64 section = 0; section < 3; ++section) row(*s, section, 1);
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        };
        scrollThrough();
        const int first = s->measureCount();
        // 3 answers and 3 × 2 replies give 9 measurements. A reload and a tick must not add any,
        // so heights are kept per record.
        EXPECT_EQ(first, 3 + 3 * 2);
        table.reloadData();
        driver.tapView(*header(*s, 0)->checkButton());
        scrollThrough();
        EXPECT_EQ(s->measureCount(), first);

        // A plain header set to option type 1 gives the reference height for answer 1.
        auto probe = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, width, 10));
        probe->setOptionType(1);
        probe->setMainAnswer(list[1]);
        EXPECT_EQ(s->heightForHeaderInSection(table, 1).value_or(0), probe->frame().size.height);
        // The off-screen measuring cells are sized to the screen width in force for that round.
        EXPECT_EQ(s->offscreenCells().value(QStringLiteral("MainAnswerKey"))->bounds().size.width, width);
        EXPECT_EQ(s->offscreenCells().value(QStringLiteral("SecondaryCellKey"))->bounds().size.width, width);
        nav->popToViewController(source.get(), false);
        driver.settle();
    }
}

// From the question results: only the "answer" group, the no-result picture
// only after a successful empty reply, and failures keep what is shown.
TEST_F(EssenceSelectAnswers, FromSearchLoadsTheAnswerGroup) {
    // The reply holds 2 fresh, 3 followed and 4 hot answers. Only the hot group, a0 to a3, is
    // expected.
    server.setReply(kDetailPath, LoopbackServer::Reply::json(detailReply({2, 3, 4})));
    auto s = open({}, true);
    ASSERT_TRUE(settle(*s));
    UITableView& table = *s->tableView();
    ASSERT_EQ(s->showAnswerList().size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->showAnswerList()[i]->mainId, QStringLiteral("a%1").arg(i));
    EXPECT_EQ(table.numberOfSections(), 4);
    EXPECT_EQ(table.tableHeaderView().get(), static_cast<UIView*>(s->headerView()));
    EXPECT_NE(table.tableFooterView(), s->noResultBackgroundView());
    const auto request = server.requests(kDetailPath).value(0);
    // The question id "q1" must travel in either the body or the query.
    EXPECT_TRUE(request.body.contains("q1") || request.query.contains("q1"));

    // A pull-down replaces the records and their marks.
    s->showAnswerList()[0]->checked = true;
    // A pull-down replaces the records, so the mark set on the old first record is gone.
    pullDown(table);
    ASSERT_TRUE(settle(*s));
    EXPECT_FALSE(s->showAnswerList()[0]->checked);
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 0"));

    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        qint64 sections;
        bool noResult;
    };
    // The cases run in order on one screen, and each starts from the state the previous one left.
    // Failures keep the 4 sections, and an empty reply with info clears them without the no-result
    // view. An empty reply without info shows that view, and a later failure keeps it.
    const Case cases[] = {
        {"failed reply, no answers", LoopbackServer::Reply::json(detailReply({0, 0, 0, false, false})), 4,
         false},
        {"transport failure", LoopbackServer::Reply::close(), 4, false},
        {"empty with info", LoopbackServer::Reply::json(detailReply({0, 0, 0, true})), 0, false},
        {"empty without info", LoopbackServer::Reply::json(detailReply({0, 0, 0, false})), 0, true},
        {"failed reply after the empty one",
         LoopbackServer::Reply::json(detailReply({0, 0, 0, false, false})), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(kDetailPath, c.reply);
        pullDown(table);
        ASSERT_TRUE(settle(*s));
        EXPECT_EQ(table.numberOfSections(), c.sections);
        EXPECT_EQ(table.tableFooterView() == s->noResultBackgroundView(), c.noResult);
    }
    table.setContentOffset(table.minContentOffset());
    driver.advance(1);
    auto picture = s->noResultBackgroundView();
    // The no-result view holds one image, 10 points from the top and centred within half a point.
    // The view's height is the image's plus 20.
    ASSERT_EQ(picture->subviews().size(), 1u);
    const CGRect image = picture->subviews()[0]->frame();
    EXPECT_EQ(image.minY(), 10);
    EXPECT_EQ(picture->frame().size.height, image.size.height + 20);
    EXPECT_NEAR(image.midX(), window->bounds().size.width / 2, 0.5);
    saveTestImage(driver.screenshot(), QStringLiteral("essence-select/no-result.png"));
}

// The screen drawn with ticks, the strip and the footer.
TEST_F(EssenceSelectAnswers, RendersTicksStripAndFooter) {
    auto list = answers(12, 5);
    list[0]->mainAnswer = QStringLiteral("要和伙伴们一起去找到 ONE PIECE，成为海贼王！");
    auto s = open(list);
    // Ticking replies 0 and 2 also ticks answer 0, so the title reads 3.
    driver.tapView(*row(*s, 0, 0)->checkButton());
    driver.tapView(*row(*s, 0, 2)->checkButton());
    UITableView& table = *s->tableView();
    table.setContentOffset(CGPoint(0, 150));
    driver.settle();
    EXPECT_EQ(title(*s), QStringLiteral("预览 x 3"));
    EXPECT_TRUE(header(*s, 0)->checkButton()->isSelected());
    // The offset is set again because the header() call above scrolled the table.
    table.setContentOffset(CGPoint(0, 150));
    driver.settle();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("essence-select/ticked.png"));
    // The bar's button in the accent colour, across the bottom.
    const qreal scale = shot.width() / window->bounds().size.width;
    const CGRect button = s->centerButton()->convertRectToView(s->centerButton()->bounds(), nullptr);
    // Samples the screenshot 5 points inside the button's top-left corner, scaled from points to
    // pixels, to stay off the edge.
    const QColor c = shot.pixelColor(int((button.minX() + 5) * scale), int((button.minY() + 5) * scale));
    EXPECT_EQ(c, palette::accent().toQColor());
    EXPECT_EQ(button.size.width, window->bounds().size.width - 80 + 2);

    toEnd(*s);
    // With 12 answers and ten shown, the strip counts the 2 remaining.
    EXPECT_EQ(s->loadMoreView()->tipLabel()->text(), QStringLiteral("更多 2 条回复"));
    // New and reused rows alike are laid out for the full width.
    for (const auto& cell : table.visibleCells())
        if (auto* reply = dynamic_cast<EssenceSecondaryAnswerCell*>(cell.get())) {
            // Reply content spans the window width minus 63, whether the cell is new or reused.
            EXPECT_EQ(reply->rigthContentView()->frame().size.width, window->bounds().size.width - 63);
        }
    const CGRect more = s->loadMoreView()->convertRectToView(s->loadMoreView()->bounds(), nullptr);
    // The strip must end above the bottom button and start below y = 64.
    EXPECT_LE(more.maxY(), button.minY());
    EXPECT_GT(more.minY(), 64);
    saveTestImage(driver.screenshot(), QStringLiteral("essence-select/footer.png"));
}
