// A new essence picture from a role's name: the role search's button, the
// questions put to the role page by page, the no-result view, and the
// answer selection opened for a question.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "essence/EssenceRegistration.h"
#include "essence/SearchResultToCreateEssencePictureViewController.h"
#include "essence/SearchToCreateEssencePictureViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "shell/contracts/SelectAnswersScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIScrollViewPullwick.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

const QString kListPath = QStringLiteral("v159/question/questionList.htm");

QJsonObject roleQuestion(int n) {
    QJsonObject q{{"id", QStringLiteral("q%1").arg(n)},
                  {"title", QStringLiteral("夜神月")},
                  {"question", QStringLiteral("第%1问：你的笔记本还在吗？").arg(n)},
                  {"questionType", QStringLiteral("t%1").arg(n % 3)},
                  {"number", n}};
    // Every other question names roles: the rows come in both layouts.
    if (n % 2) q.insert("rolenames", QStringLiteral("r1:夜神月#http://img.test/r1.png"));
    return q;
}

class SelectDouble : public UIViewController, public SelectAnswersScreen {
public:
    static std::shared_ptr<SelectDouble> create() {
        auto d = std::shared_ptr<SelectDouble>(new SelectDouble());
        last = d;
        return d;
    }
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }
    void setSourceController(const std::weak_ptr<UIViewController>& s) override { source = s; }
    void appendShowAnswers(const QList<std::shared_ptr<MainAnswerModel>>&) override {}
    void setFromSearch(bool v) override { fromSearch = v; }
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;
    std::weak_ptr<UIViewController> source;
    bool fromSearch = false;
    static inline std::weak_ptr<SelectDouble> last;
};

class EssenceSearchToCreate : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerEssenceTypes();
        registerType<SelectDouble, UIViewController>("SelectAnswersToCreateEssencePictureViewController",
                                                     "UIViewController");
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }

    std::shared_ptr<SearchToCreateEssencePictureViewController> openSearch() {
        auto made = TypeRegistry::create<UIViewController>(
            QStringLiteral("SearchToCreateEssencePictureViewController"));
        auto search = std::dynamic_pointer_cast<SearchToCreateEssencePictureViewController>(made);
        EXPECT_TRUE(search);
        show(search);
        driver.advance(0.5);
        return search;
    }
    std::shared_ptr<SearchResultToCreateEssencePictureViewController> openResults(const QString& name) {
        auto list = SearchResultToCreateEssencePictureViewController::create();
        list->roleName = name;
        show(list);
        settle(*list);
        return list;
    }
    bool settle(SearchResultToCreateEssencePictureViewController& list) {
        return settleWhen([&] { return pullsClosed(*list.tableView()); });
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    bool buttonShows(const SearchToCreateEssencePictureViewController& s, const char* name) const {
        const UIImage shown = s.searchButton()->backgroundImageForState(UIControlState::normal);
        const UIImage wanted = UIImageExtension::imageWithName(QString::fromUtf8(name));
        return shown.cgImage() == wanted.cgImage();
    }

    PagedReplies pages{server, kListPath, roleQuestion, 30, 2};
};

}  // namespace

// The button takes touches only over a non-empty name (blanks count), the
// name goes on as typed, and the field has the keyboard on every appearance.
TEST_F(EssenceSearchToCreate, RoleSearchButtonFollowsTheName) {
    auto search = openSearch();
    EXPECT_TRUE(search->searchTextFiled()->isFirstResponder());
    EXPECT_FALSE(search->searchButton()->isUserInteractionEnabled());
    EXPECT_TRUE(buttonShows(*search, "search_essence_statedisabled"));
    saveTestImage(driver.screenshot(), QStringLiteral("essence-search/disabled.png"));

    // Another field's typing leaves the button alone (fix).
    auto other = UITextField::create(CGRect(10, 500, 200, 30));
    window->addSubview(other);
    driver.tapView(*other);
    driver.typeText(QStringLiteral("别处"));
    EXPECT_FALSE(search->searchButton()->isUserInteractionEnabled());
    other->removeFromSuperview();

    driver.tapView(*search->searchTextFiled());
    driver.typeText(QStringLiteral("夜"));
    EXPECT_TRUE(search->searchButton()->isUserInteractionEnabled());
    EXPECT_TRUE(buttonShows(*search, "search_essence_stateable"));
    driver.pressDelete();
    EXPECT_FALSE(search->searchButton()->isUserInteractionEnabled());
    EXPECT_TRUE(buttonShows(*search, "search_essence_statedisabled"));
    driver.typeText(QStringLiteral("  夜神月 "));
    EXPECT_TRUE(search->searchButton()->isUserInteractionEnabled());
    saveTestImage(driver.screenshot(), QStringLiteral("essence-search/enabled.png"));

    // A touch outside ends editing.
    driver.tapPoint(CGPoint(160, 400));
    EXPECT_FALSE(search->searchTextFiled()->isFirstResponder());

    driver.tapView(*search->searchButton());
    driver.advance(0.5);
    auto results =
        std::dynamic_pointer_cast<SearchResultToCreateEssencePictureViewController>(nav->topViewController());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->roleName, QStringLiteral("  夜神月 "));
    settle(*results);

    // Back: the name stays and the field has the keyboard again.
    nav->popViewControllerAnimated(false);
    driver.advance(0.5);
    EXPECT_EQ(search->searchTextFiled()->text(), QStringLiteral("  夜神月 "));
    EXPECT_TRUE(search->searchTextFiled()->isFirstResponder());
}

// The request, the pages of 30 in 2, the count after pull-downs only, and the
// last page refused without a request.
TEST_F(EssenceSearchToCreate, QuestionsPageByPage) {
    auto list = openResults(QStringLiteral("夜神月"));
    ASSERT_EQ(server.requests(kListPath).size(), 1);
    const auto form = server.requests(kListPath).first().form();
    EXPECT_EQ(form.value("tag"), QStringLiteral("0"));
    EXPECT_EQ(form.value("searchTitle"), QStringLiteral("夜神月"));
    EXPECT_EQ(form.value("sort"), QStringLiteral("1"));
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(list->questions().size(), 30);
    EXPECT_EQ(list->numberOfSectionsInTableView(*list->tableView()).value_or(0), 30);
    EXPECT_FALSE(list->isLastPage());
    driver.advance(0.7);
    EXPECT_TRUE(toasts().contains(QStringLiteral("总共30条")));
    driver.advance(2);
    ASSERT_TRUE(list->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    saveTestImage(driver.screenshot(), QStringLiteral("essence-search/results.png"));

    // 10 more: 40 + 30 > 60, the last page; no count after a pull-up.
    pages.queue(LoopbackServer::Reply::json(pagedReplyBody(
        [] {
            QJsonArray more;
            for (int n = 31; n <= 40; ++n) more.append(roleQuestion(n));
            return more;
        }(),
        30, 2)));
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(list->questions().size(), 40);
    EXPECT_TRUE(list->isLastPage());
    driver.advance(1);
    EXPECT_TRUE(toasts().filter(QStringLiteral("总共")).isEmpty());

    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(pages.askedPages(), (QStringList{"1", "2"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
}

// Nothing for the name: the no-result view with the name in the accent. An
// empty further page, a refused reply and a transport failure leave what is
// shown; a failed page is asked again (fixes).
TEST_F(EssenceSearchToCreate, NoResultAndFailures) {
    pages.setPages(30, 0);
    auto empty = openResults(QStringLiteral("无名氏"));
    ASSERT_EQ(empty->tableView()->tableFooterView(), empty->noResultBackgroundView());
    driver.advance(2);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("essence-search/no-result.png"));
    bool named = false;
    for (const QString& t : driver.visibleTexts()) named |= t == QStringLiteral("没有关于 [ 无名氏 ] 话题");
    EXPECT_TRUE(named);
    EXPECT_TRUE(
        driver.visibleTexts().contains(QStringLiteral("换一个角色试试吧，你可以对Ta提问创建Ta的话题")));
    // The name's accent between the grey parts.
    const qreal scale = qreal(shot.width()) / window->bounds().size.width;
    int accent = 0;
    const CGRect titleRow = empty->noResultBackgroundView()->convertRectToView(
        CGRect(0, 0, empty->noResultBackgroundView()->bounds().size.width, 200), nullptr);
    for (int y = int(titleRow.origin.y * scale); y < int(titleRow.maxY() * scale) && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120) ++accent;
        }
    EXPECT_GT(accent, 20);

    pages.setPages(30, 2);
    auto list = openResults(QStringLiteral("夜神月"));
    ASSERT_EQ(list->questions().size(), 30);
    auto footer = list->tableView()->tableFooterView();
    EXPECT_NE(footer, list->noResultBackgroundView());

    // A refused page 2: rows and footer stay, and the page is asked again.
    pages.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 30, 2, QStringLiteral("100001"))));
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(list->questions().size(), 30);
    EXPECT_EQ(list->tableView()->tableFooterView(), footer);
    // A transport failure: the same.
    pages.queue(LoopbackServer::Reply::close());
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(list->questions().size(), 30);
    // An empty further page: an empty footer under the rows.
    pages.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 30, 3)));
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(pages.askedPages(), (QStringList{"1", "1", "2", "2", "2"}));  // the empty list's page first
    EXPECT_EQ(list->questions().size(), 30);
    EXPECT_NE(list->tableView()->tableFooterView(), list->noResultBackgroundView());
}

// A first page that fails (refused, or no reply) leaves nothing to show: the
// list says the load failed, never reads as a blank page, and a pull-down
// asks again. An earlier answer of no questions keeps its view alone.
TEST_F(EssenceSearchToCreate, AFirstPageThatFailsSaysSo) {
    const struct {
        const char* what;
        LoopbackServer::Reply reply;
    } failures[] = {
        {"refused", LoopbackServer::Reply::json(pagedReplyBody({}, 30, 2, QStringLiteral("100001")))},
        {"no reply", LoopbackServer::Reply::close()},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        pages.setPages(30, 2);
        pages.queue(failure.reply);
        auto list = openResults(QStringLiteral("夜神月"));
        driver.advance(2);
        EXPECT_TRUE(list->questions().isEmpty());
        EXPECT_TRUE(list->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        EXPECT_NE(list->tableView()->tableFooterView(), list->noResultBackgroundView());
        saveTestImage(driver.screenshot(), QStringLiteral("essence-search/first-page-%1.png")
                                               .arg(QString::fromUtf8(failure.what).replace(' ', '-')));
        pullDown(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(list->questions().size(), 30);
        EXPECT_FALSE(list->showsLoadFailed());

        // No questions at all, then a pull-down that fails: the answer stands.
        pages.setPages(30, 0);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle(*list));
        ASSERT_EQ(list->tableView()->tableFooterView(), list->noResultBackgroundView());
        pages.queue(failure.reply);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(list->tableView()->tableFooterView(), list->noResultBackgroundView());
        EXPECT_FALSE(list->showsLoadFailed());
    }
}

// A first page that failed, then a pull-up the server answers: the
// questions show from the first at the top with no failed-load line over
// them, and an answer of no questions shows its view alone.
TEST_F(EssenceSearchToCreate, APullUpAfterAFailedFirstPageShowsItsAnswerWithoutTheLine) {
    const struct {
        const char* what;
        int pages;
    } answers[] = {{"questions", 2}, {"no questions", 0}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        server.clearRequests();
        pages.setPages(30, answer.pages);
        pages.queue(LoopbackServer::Reply::close());
        auto list = openResults(QStringLiteral("夜神月"));
        driver.advance(2);
        ASSERT_TRUE(list->showsLoadFailed());

        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        driver.advance(2);
        EXPECT_EQ(pages.askedPages(), (QStringList{"1", "1"})) << "the failed page asked again";
        EXPECT_FALSE(list->showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        UITableView& table = *list->tableView();
        if (answer.pages > 0) {
            ASSERT_EQ(list->questions().size(), 30);
            EXPECT_EQ(list->questions().first()->id, QStringLiteral("q1"));
            EXPECT_EQ(table.contentOffset(), table.minContentOffset());
            auto first = table.cellForRowAtIndexPath(IndexPath(0, 0));
            ASSERT_TRUE(first);
            EXPECT_EQ(first->frame().minY(), 0) << "the first question at the top";
            EXPECT_TRUE(driver.isVisible(*first));
        } else {
            EXPECT_TRUE(list->questions().isEmpty());
            EXPECT_EQ(table.tableFooterView(), list->noResultBackgroundView());
        }
        saveTestImage(driver.screenshot(),
                      QStringLiteral("essence-search/pull-up-after-failure-%1.png").arg(answer.pages));
    }
}

// A tap opens the answer selection for the question, from the search.
TEST_F(EssenceSearchToCreate, TapOpensTheAnswerSelection) {
    auto list = openResults(QStringLiteral("夜神月"));
    ASSERT_GE(list->questions().size(), 2);
    auto cell = list->tableView()->cellForRowAtIndexPath(IndexPath(1, 0));
    ASSERT_TRUE(cell);
    // Nothing registered for the row: a plain row with the question.
    EXPECT_EQ(cell->textLabel()->text(), list->questions()[1]->question);
    driver.tapView(*cell);
    driver.advance(0.5);
    auto select = SelectDouble::last.lock();
    ASSERT_TRUE(select);
    EXPECT_EQ(nav->topViewController(), select);
    EXPECT_TRUE(select->fromSearch);
    EXPECT_EQ(select->question, list->questions()[1]);
    EXPECT_EQ(select->source.lock(), list);
    ASSERT_TRUE(select->param);
    EXPECT_EQ(select->param->userid, QStringLiteral("u7"));
    EXPECT_EQ(select->param->qid, QStringLiteral("q2"));
    EXPECT_EQ(select->param->title, QStringLiteral("夜神月"));
    EXPECT_EQ(select->param->typeId, QStringLiteral("t2"));
}
