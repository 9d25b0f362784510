// One frame of each feed list at 2x: a screen of rows laid out and painted
// while scrolling (so rows are reused and fitted heights come from the
// cache), against a bare QPainter fill of the same image. The top-line list
// measures each record once, on its first screen.
#include "api/records/DynamicModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RoleModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "feed/FeedRegistration.h"
#include "feed/cells/NewQuestionRows.h"
#include "feed/cells/QuestionsListCell.h"
#include "feed/cells/RecommendRoleCell.h"
#include "feed/cells/RecommentAnswerCell.h"
#include "feed/cells/RecommentQuestionCell.h"
#include "feed/earlier/TopLineViewController.h"
#include "feed/earlier/cells/LoginDynamicCell.h"
#include "platform/foundation/IndexPath.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "widgets/UITableViewCellExtension.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <map>

namespace {

// Every list has 60 records, more than one screen holds, so scrolling down a screen shows other
// rows.
constexpr int kFrbRows = 60;
constexpr int kFrbWidth = 375;
constexpr int kFrbHeight = 667;

// Fields vary with n so that the rows differ: number is n % 7 unless n is a multiple of 3 (n=3
// gives 0, n=4 gives 4), every fifth question is flagged, and odd n carry role names.
std::shared_ptr<QuestionModel> frbQuestion(int n) {
    auto q = std::make_shared<QuestionModel>();
    q->id = QString::number(n);
    q->title = QStringLiteral("路飞");
    q->question = QStringLiteral("第%1个问题：如果可以拥有一种超能力，你想要什么？为什么？").arg(n);
    q->number = qint64(n % 3 ? n % 7 : 0);
    q->flag = n % 5 == 0 ? 1 : 0;
    if (n % 2)
        q->setRolenames(QStringLiteral("1:路飞#http://img.test/1.png,2:索隆#http://img.test/2.png,3:娜美#"));
    return q;
}

// Rows with n % 7 == 5 (5, 12, 19, …) are roles; all the others are question items with a nested
// answer.
std::shared_ptr<Record> frbRecommended(int n) {
    if (n % 7 == 5) {
        auto role = std::make_shared<RoleModel>();
        role->id = QString::number(n);
        role->setRolename(QStringLiteral("角色%1").arg(n));
        role->role_type_names = QStringLiteral("动漫");
        role->questionCount = n;
        role->attentionCount = 100 + n;
        return role;
    }
    auto item = std::make_shared<RecommentQuestionModel>();
    item->id = QString::number(n);
    item->title = QStringLiteral("路飞");
    item->question = QStringLiteral("第%1个问题：你最想去哪里冒险？").arg(n);
    item->userName = QStringLiteral("小明");
    // activeType runs 1 to 6: n=0 gives 1, n=5 gives 6.
    item->activeType = quint64(n % 6 + 1);
    auto answer = std::make_shared<RecommentAnswerModel>();
    answer->id = QStringLiteral("a%1").arg(n);
    answer->answer = QStringLiteral("当然是去找大秘宝啦！伙伴们一起出发！");
    answer->hf_user_name = QStringLiteral("路飞");
    answer->user_name = QStringLiteral("小红");
    answer->xili_num = n;
    item->answerObj = answer;
    return item;
}

// Even rows are focused, and rows not divisible by 3 carry three role names.
std::shared_ptr<DynamicModel> frbDynamic(int n) {
    auto d = std::make_shared<DynamicModel>();
    d->id = QStringLiteral("d%1").arg(n);
    d->title = QStringLiteral("漩涡鸣人");
    d->question = QStringLiteral("第%1个问题：你会不会有一天放弃成为火影的梦想？如果有人阻止你呢？").arg(n);
    d->number = qint64(n % 9);
    d->focus = n % 2 == 0;
    d->userName = QStringLiteral("关注的人%1").arg(n);
    if (n % 3)
        d->setRolenames(
            QStringLiteral("1:鸣人#http://img.test/1.png,2:佐助#http://img.test/2.png,3:卡卡西老师#"));
    return d;
}

// Chooses which of the four lists one FrbSource serves.
enum class FrbList { questionsList, newQuestions, recommended, activity };

struct FrbSource : UITableViewDataSource, UITableViewDelegate {
    // All three record vectors are filled whatever the kind, so any row index below 60 is valid in
    // each.
    explicit FrbSource(FrbList kind) : kind(kind) {
        for (int i = 0; i < kFrbRows; ++i) {
            questions.push_back(frbQuestion(i));
            items.push_back(frbRecommended(i));
            dynamics.push_back(frbDynamic(i));
        }
    }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return kFrbRows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        const int n = int(p.row());
        switch (kind) {
            case FrbList::questionsList: {
                // The identifier is chosen per question, so rows of different variants come from
                // separate reuse queues.
                auto cell = QuestionsListCell::cellWithTableView(
                    t, QuestionsListCell::IdentifierWithQuestion(*questions[n]));
                cell->setQuestion(questions[n]);
                return cell;
            }
            case FrbList::newQuestions:
                return NewQuestionRows::cellForQuestion(t, questions[n]);
            case FrbList::activity: {
                auto cell = LoginDynamicCell::cellWithTableView(
                    t, LoginDynamicCell::IdentifierWithDynamicModel(*dynamics[n]));
                cell->setDynamicModel(dynamics[n]);
                return cell;
            }
            case FrbList::recommended:
                // Roles are told apart by a dynamic cast; every other entry was built as a
                // RecommentQuestionModel, which is what makes the static cast below hold.
                if (auto role = std::dynamic_pointer_cast<RoleModel>(items[n])) {
                    auto cell = t.dequeueReusableCellAs<RecommendRoleCell>(RecommendRoleCell::nibName());
                    cell->setRole(role);
                    return cell;
                }
                auto item = std::static_pointer_cast<RecommentQuestionModel>(items[n]);
                // The same record type is shown by either a question cell or an answer cell,
                // chosen by isQuestionItem.
                if (RecommentQuestionCell::isQuestionItem(*item)) {
                    auto cell =
                        t.dequeueReusableCellAs<RecommentQuestionCell>(RecommentQuestionCell::className());
                    cell->setRecommentQuestionModel(item);
                    return cell;
                }
                auto cell = t.dequeueReusableCellAs<RecommentAnswerCell>(RecommentAnswerCell::className());
                cell->setRecommentQuestionModel(item);
                return cell;
        }
        // Reached only if kind holds a value outside the four listed.
        return nullptr;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        const int n = int(p.row());
        switch (kind) {
            case FrbList::questionsList: {
                const auto q = questions[n];
                // The lambda keeps its own shared_ptr to the question and fills the template cell
                // that the table fits under that identifier.
                return t.heightForCellWithIdentifier(
                    QuestionsListCell::IdentifierWithQuestion(*q), p,
                    [q](UITableViewCell& c) { static_cast<QuestionsListCell&>(c).setQuestion(q); });
            }
            case FrbList::newQuestions:
                return NewQuestionRows::heightForQuestion(t, p, questions[n]);
            case FrbList::activity: {
                // Measured once per row on a template of its layout, as the attention feeds do.
                auto& height = activityHeights[n];
                if (height <= 0) {
                    const QString id = LoginDynamicCell::IdentifierWithDynamicModel(*dynamics[n]);
                    // One template cell per identifier, created on first use and reused for later
                    // rows.
                    auto& cell = templates[id];
                    if (!cell) cell = LoginDynamicCell::create(id);
                    cell->setDynamicModel(dynamics[n]);
                    // Fitted at the table's width with no height limit, plus 1 point.
                    height = UITableViewCellExtension::getHeightWithBounds(
                                 *cell, CGRect(0, 0, t.bounds().width(), 0)) +
                             1;
                }
                return height;
            }
            case FrbList::recommended:
                // Role rows always use the fixed row height.
                if (std::dynamic_pointer_cast<RoleModel>(items[n])) return RecommendRoleCell::kRowHeight;
                auto item = std::static_pointer_cast<RecommentQuestionModel>(items[n]);
                const QString id = RecommentQuestionCell::isQuestionItem(*item)
                                       ? RecommentQuestionCell::className()
                                       : RecommentAnswerCell::className();
                // The template may be of either cell class, so each cast checks which one it got
                // before setting the model.
                return t.heightForCellWithIdentifier(id, p, [item](UITableViewCell& c) {
                    if (auto* q = dynamic_cast<RecommentQuestionCell*>(&c))
                        q->setRecommentQuestionModel(item);
                    if (auto* a = dynamic_cast<RecommentAnswerCell*>(&c)) a->setRecommentQuestionModel(item);
                });
        }
        // Fallback height for a kind outside the enum.
        return 44.0;
    }
    FrbList kind;
    std::vector<std::shared_ptr<QuestionModel>> questions;
    std::vector<std::shared_ptr<Record>> items;
    std::vector<std::shared_ptr<DynamicModel>> dynamics;
    // Fitted heights of the activity rows, keyed by row index.
    std::map<int, CGFloat> activityHeights;
    // Activity template cells, keyed by reuse identifier.
    std::map<QString, std::shared_ptr<LoginDynamicCell>> templates;
};

// Declared ahead, because both frbFrame and BM_TopLineFrame call it.
void frbPaintFrames(benchmark::State& state, UITableView& table);

void frbFrame(benchmark::State& state, FrbList kind) {
    auto source = std::make_shared<FrbSource>(kind);
    // Every cell type is registered whatever the kind, so one setup serves all four lists.
    auto table = UITableView::create(CGRect(0, 0, kFrbWidth, kFrbHeight), UITableViewStyle::grouped);
    NewQuestionRows::registerCells(*table);
    table->registerCellClass<QuestionsListCell>(QuestionsListCell::identifierWithHeaderIcon());
    table->registerCellClass<QuestionsListCell>(QuestionsListCell::identifierWithNoHeaderIcon());
    table->registerCellClass<RecommentQuestionCell>(RecommentQuestionCell::className());
    table->registerCellClass<RecommentAnswerCell>(RecommentAnswerCell::className());
    table->registerCellNib(RecommendRoleCell::nibName(), RecommendRoleCell::nibName());
    // Without an estimated height, rows past the first screen would need a fitted height before
    // the first layout.
    table->setEstimatedRowHeight(120);
    table->setDataSource(source);
    table->setTableDelegate(source);
    frbPaintFrames(state, *table);
}

// A screen further on, then back, each iteration: every shown row is a reused one.
void frbPaintFrames(benchmark::State& state, UITableView& table) {
    table.layoutIfNeeded();
    // Skipping stops the timed loop from running on a table that shows almost nothing.
    if (table.visibleCells().size() < 4) state.SkipWithError("the screen shows too few rows");
    // 750×1334 pixels at a device pixel ratio of 2, so painting in 375×667 points covers the whole
    // image.
    QImage image(kFrbWidth * 2, kFrbHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool down = false;
    for (auto _ : state) {
        down = !down;
        // The offset alternates between 667 and 0, one screen height, on every iteration.
        table.setContentOffset(CGPoint(0, down ? kFrbHeight : 0));
        table.layoutIfNeeded();
        QPainter painter(&image);
        // Only the table's view tree is painted; no window is involved here.
        table.paintTree(painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_QuestionsListFrame(benchmark::State& state) {
    frbFrame(state, FrbList::questionsList);
}
BENCHMARK(BM_QuestionsListFrame)->Unit(benchmark::kMillisecond);
void BM_NewQuestionsFrame(benchmark::State& state) {
    frbFrame(state, FrbList::newQuestions);
}
BENCHMARK(BM_NewQuestionsFrame)->Unit(benchmark::kMillisecond);
void BM_RecommendedFrame(benchmark::State& state) {
    frbFrame(state, FrbList::recommended);
}
BENCHMARK(BM_RecommendedFrame)->Unit(benchmark::kMillisecond);

void BM_AttentionActivityFrame(benchmark::State& state) {
    frbFrame(state, FrbList::activity);
}
BENCHMARK(BM_AttentionActivityFrame)->Unit(benchmark::kMillisecond);

// The 300 sample headlines with their strips, icons and counts.
void BM_TopLineFrame(benchmark::State& state) {
    // The screen creates its own table and sample data; setting the frame gives it the same
    // viewport as the other lists.
    auto screen = TopLineViewController::create();
    screen->loadViewIfNeeded();
    auto table = screen->tableView();
    table->setFrame(CGRect(0, 0, kFrbWidth, kFrbHeight));
    frbPaintFrames(state, *table);
}
BENCHMARK(BM_TopLineFrame)->Unit(benchmark::kMillisecond);

void BM_FeedBareFill(benchmark::State& state) {
    QImage image(kFrbWidth * 2, kFrbHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        QPainter painter(&image);
        // At ratio 2 this point-sized rectangle fills every pixel of the image, which makes it the
        // baseline cost per frame.
        painter.fillRect(QRectF(0, 0, kFrbWidth, kFrbHeight), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_FeedBareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Runs once before any benchmark: it loads the fonts, installs a fake image source so no image
    // is fetched from the network, and registers the feed types.
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
        registerFeedTypes();
    });
}
