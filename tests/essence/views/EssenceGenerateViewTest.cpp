/*
 * Tests the essence picture composer (EssenceGenerateView) through a ComposerHost that acts as
 * both its data source and its delegate, answering from plain fields. Each test builds a composer
 * with makeComposer, drives reloadDataAndReturnHeight, calculateViewHeight or capView, and checks
 * frames, heights, measure counts or rendered pixels. A capture picks its footer from
 * Random::shared, so tests seed it with seedDrawing to fix which of the three footers appears, and
 * fittedFooter gives the height that footer should take. Photo tests serve images from a
 * LoopbackServer and pump the essence queues until the downloads settle.
 */
#include "essence/EssenceRegistration.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceGenerateView.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Random.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/ui/LayerRasterization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"
#include "shell/contracts/EssenceGenerateViewDelegate.h"
#include "tests/essence/EssenceTestKit.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

#include <functional>
#include <optional>
#include <set>

namespace {

// A host: answers the composer from its fields and counts author taps.
class ComposerHost : public EssenceGenerateViewDataSource, public EssenceGenerateViewDelegate {
public:
    // Runs onAsk before answering, so a test can act at the moment the composer asks for its
    // question, for example in the middle of a capture.
    std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer&) override {
        if (onAsk) onAsk();
        return question;
    }
    QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(EssencePictureComposer&) override {
        return answers;
    }
    quint64 essenceGenerateViewDisplayType(EssencePictureComposer&) override { return type; }
    // An empty optional is the host giving no direction answer; the last step of the direction
    // test relies on this.
    DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer&) override {
        return direction;
    }
    // Answers Implemented::yes so the tap counts as handled, and counts it so the direction test
    // can see taps reach the host.
    Implemented essenceGenerateViewDidSelectedOriginal(EssencePictureComposer&) override {
        ++authorTaps;
        return Implemented::yes;
    }

    std::shared_ptr<QuestionModel> question;
    QList<std::shared_ptr<MainAnswerModel>> answers;
    quint64 type = 0;
    std::optional<quint64> direction;
    std::function<void()> onAsk;
    int authorTaps = 0;
};

// Mixes CJK text, Latin words and digits and is long enough to wrap over several lines, so its
// measured heights exceed those of a one-line answer.
const QString kComposerLongText = QStringLiteral(
    "这是一条很长的回答,说了很多很多的话,从早上说到晚上,从山里说到海边,"
    "还夹着几个 English words 和数字 2024,最后以一个感叹号结束!");

// SetUp gives each test a fresh host whose question has a user name, so the author bar shows a
// name unless a test clears it.
class EssenceGenerateViewTest : public EssenceScreen {
protected:
    void SetUp() override {
        EssenceScreen::SetUp();
        // Registers the essence types before any composer or cell is made.
        registerEssenceTypes();
        host = std::make_shared<ComposerHost>();
        host->question = question(QStringLiteral("路飞"), QStringLiteral("你最想和谁一起去冒险?"), QString());
        host->question->userName = QStringLiteral("小明");
    }
    // The frame is 375 wide and 667 tall unless a test asks for another height. The composer does
    // not keep the host alive: once the host is reset, dataSource() and delegate() read as null.
    std::shared_ptr<EssenceGenerateView> makeComposer(CGFloat height = 667) {
        auto composer = EssenceGenerateView::create(CGRect(0, 0, 375, height));
        composer->setDataSource(host);
        composer->setDelegate(host);
        return composer;
    }
    // Builds main answer i with `replies` secondary replies, each addressed to the main answer's
    // user. Ids follow m<i> and s<i>-<k>, so records stay distinct across sections and rows.
    static std::shared_ptr<MainAnswerModel> answerWithReplies(int i, int replies, const QString& text) {
        auto a = mainAnswer(QStringLiteral("m%1").arg(i), QStringLiteral("答主%1").arg(i), text);
        for (int k = 0; k < replies; ++k)
            a->answerSecondaryVos.append(reply(QStringLiteral("s%1-%2").arg(i).arg(k),
                                               QStringLiteral("回复者%1").arg(k), a->mainUserName, text));
        return a;
    }
    // The first seed whose draws from Random(seed) start with `draws`.
    static quint64 seedDrawing(std::initializer_list<qint64> draws) {
        // Counts seeds up from 1 with no bound, so each wanted draw must lie in 0..2 because
        // uniform(3) gives only those values. The && stops drawing at the first mismatch, and that
        // seed is rejected anyway. For example, {0, 2} returns the first seed whose first draw is
        // 0 and whose second is 2.
        for (quint64 seed = 1;; ++seed) {
            Random r(seed);
            bool all = true;
            for (qint64 d : draws) all = all && r.uniform(3) == d;
            if (all) return seed;
        }
    }
    // Gives the height footer `index` should take once fitted. Footer 1 is a fixed 78. Footer 2 is
    // 15 plus the screen width times the height/width ratio of the logo2 image. Any other index
    // uses the logo3 ratio with no extra. A draw of d selects footer d+1.
    static CGFloat fittedFooter(int index) {
        const CGFloat s = UIScreen::mainScreen().bounds().size.width;
        auto aspect = [](const char* name) {
            const CGSize size = UIImage::imageNamed(QString::fromLatin1(name)).size();
            return size.height / size.width;
        };
        if (index == 1) return 78;
        if (index == 2) return 15 + s * aspect("EssenceShare-logo2");
        return s * aspect("EssenceShare-logo3");
    }

    std::shared_ptr<ComposerHost> host;
};

}  // namespace

TEST_F(EssenceGenerateViewTest, HeightsOfTheCardAndTheEstimate) {
    // `composed` is orginalHeight after a reload with no answers, and `estimate` is
    // calculateViewHeight with none.
    struct Case {
        quint64 type;
        double composed;
        double estimate;
    };
    // For types 0 and 2, 216 is 5 + 206 + 5 (table top margin, empty table, bottom margin). Type 1
    // adds the author bar: 211 - 5 + 40 + 20 = 266.
    for (const Case c : {Case{0, 216, 211}, Case{1, 266, 261}, Case{2, 216, 211}}) {
        SCOPED_TRACE(c.type);
        host->type = c.type;
        host->answers.clear();
        auto composer = makeComposer();
        composer->reloadDataAndReturnHeight();
        // An empty table is 206 tall and inset 5 from the top-left.
        EXPECT_DOUBLE_EQ(composer->tableView()->frame().size.height, 206);
        EXPECT_EQ(composer->tableView()->frame().origin, CGPoint(5, 5));
        EXPECT_DOUBLE_EQ(composer->orginalHeight(), c.composed);
        EXPECT_DOUBLE_EQ(composer->calculateViewHeight(), c.estimate);

        // With answers: the estimate is 5 less than what a reload composes.
        host->answers = {answerWithReplies(0, 2, kComposerLongText),
                         answerWithReplies(1, 0, QStringLiteral("短"))};
        // The estimate is taken before the reload, from records not yet laid out, and must still
        // agree with what the reload composes.
        const double estimate = composer->calculateViewHeight();
        composer->reloadDataAndReturnHeight();
        EXPECT_DOUBLE_EQ(estimate, composer->orginalHeight() - 5);
        double answers = 0;
        for (const auto& a : host->answers) {
            answers += a->viewHeight;
            for (const auto& r : a->answerSecondaryVos) answers += r->viewHeight;
        }
        // calculateViewHeight writes each record's viewHeight. Their sum plus the empty estimate
        // (211 for type 0) must equal the whole estimate.
        EXPECT_DOUBLE_EQ(estimate, answers + c.estimate);
    }
}

// The composer loads only once it is added to a window. A single settle is enough to give one
// section and a measured viewHeight.
TEST_F(EssenceGenerateViewTest, AHostThatOnlyAddsItGetsOneReload) {
    host->answers = {answerWithReplies(0, 1, QStringLiteral("回答"))};
    auto composer = makeComposer();
    EXPECT_FALSE(composer->didLoad());
    EXPECT_FALSE(composer->containerView());
    window->addSubview(composer);
    driver.settle();
    EXPECT_TRUE(composer->didLoad());
    EXPECT_EQ(composer->tableView()->numberOfSections(), 1);
    EXPECT_GT(host->answers[0]->viewHeight, 0);
}

// Checks that the base type's factory returns an EssenceGenerateView with the given frame. With
// only a data source and no answers, the estimate is the empty 211.
TEST_F(EssenceGenerateViewTest, OtherFoldersMakeItByName) {
    auto made = EssencePictureComposer::create(CGRect(0, 0, 375, 400));
    ASSERT_TRUE(std::dynamic_pointer_cast<EssenceGenerateView>(made));
    EXPECT_EQ(made->frame(), CGRect(0, 0, 375, 400));
    made->setDataSource(host);
    EXPECT_DOUBLE_EQ(made->calculateViewHeight(), 211);
}

// Five records need heights: 2 main answers and 3 replies. Answer 1 comes with a preset height, so
// 4 are measured: answer 0, its 2 replies, and answer 1's reply.
TEST_F(EssenceGenerateViewTest, MeasuredHeightsAreKeptInTheRecords) {
    host->answers = {answerWithReplies(0, 2, kComposerLongText),
                     answerWithReplies(1, 1, QStringLiteral("短"))};
    host->answers[1]->viewHeight = 123;  // measured elsewhere: used as it is
    auto composer = makeComposer();
    composer->calculateViewHeight();
    EXPECT_EQ(composer->templateMeasureCount(), 4);
    EXPECT_DOUBLE_EQ(host->answers[1]->viewHeight, 123);
    // A record whose viewHeight is already set keeps it. Changing its text and reloading leaves
    // the count at 4.
    host->answers[0]->mainAnswer = QStringLiteral("改过的文字");  // not measured again
    composer->reloadDataAndReturnHeight();
    composer->calculateViewHeight();
    composer->containerView()->layoutIfNeeded();
    EXPECT_EQ(composer->templateMeasureCount(), 4);
    // Section 1's header takes the preset 123 unchanged.
    EXPECT_DOUBLE_EQ(composer->tableView()->rectForHeaderInSection(1).size.height, 123);
}

TEST_F(EssenceGenerateViewTest, EachCaptureTakesASeededFooter) {
    auto composer = makeComposer();
    composer->reloadDataAndReturnHeight();
    // Fitting a footer breaks none of its constraints.
    const int brokenBefore = LayoutEngine::brokenConstraintCount();
    // For each footer, seeds so the first draw is footer-1, captures, and checks the fitted footer
    // view, the picture size and the restored screen form.
    for (int footer = 1; footer <= 3; ++footer) {
        SCOPED_TRACE(footer);
        Random::shared().seed(seedDrawing({footer - 1}));
        const UIImage picture = composer->capView();
        EXPECT_EQ(composer->lastFooter(), footer);
        UIView* chosen = composer->bottomContainerView(footer);
        ASSERT_TRUE(chosen);
        EXPECT_NEAR(chosen->frame().size.height, fittedFooter(footer), 0.01);
        EXPECT_EQ(LayoutEngine::brokenConstraintCount(), brokenBefore);
        // The empty card of 216 plus the footer. For footer 1, 216 + 78 = 294 points, which is 588
        // pixel rows at scale 2.
        const double captured = 216 + fittedFooter(footer);
        EXPECT_NEAR(picture.size().height, captured, 0.01);
        EXPECT_EQ(picture.cgImage().height(), qRound(captured * 2));
        // The screen form is back: no footer, the plain height.
        EXPECT_FALSE(composer->tableView()->tableFooterView());
        EXPECT_DOUBLE_EQ(composer->orginalHeight(), 216);
        EXPECT_FALSE(composer->capture());
    }
    // Two captures in a row may differ.
    Random::shared().seed(seedDrawing({0, 2}));
    composer->capView();
    EXPECT_EQ(composer->lastFooter(), 1);
    composer->capView();
    EXPECT_EQ(composer->lastFooter(), 3);
    EXPECT_EQ(composer->captureCount(), 5);
}

TEST_F(EssenceGenerateViewTest, AuthorBarDirectionAndTouches) {
    host->answers = {answerWithReplies(0, 1, kComposerLongText)};
    host->type = 1;

    // Direction 0: full height, the bar under the card, no touches.
    host->direction = 0;
    // The 300 pt frame is shorter than the content; direction 0 makes the reload return the full
    // composed height instead.
    auto grown = makeComposer(300);
    const double height = grown->reloadDataAndReturnHeight();
    EXPECT_DOUBLE_EQ(height, grown->orginalHeight());
    EXPECT_DOUBLE_EQ(grown->scrollView()->frame().size.height, height);
    // With direction 0 the scroll view is as tall as its content and takes no touches.
    EXPECT_FALSE(grown->scrollView()->isUserInteractionEnabled());
    UIView* bar = grown->originalContainerView();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden());
    // It overlaps the card's last 5 pt, and 20 pt follow it.
    EXPECT_EQ(bar->frame(), CGRect(5, grown->tableView()->frame().maxY() - 5, 365, 40));
    EXPECT_DOUBLE_EQ(grown->orginalHeight(), bar->frame().maxY() + 20);
    EXPECT_EQ(grown->originalButton()->titleForState(UIControlState::normal), "作者: 小明");

    // A capture hides the bar and leaves it out of the picture's height.
    Random::shared().seed(seedDrawing({2}));
    // Draw 2 selects footer 3.
    const UIImage picture = grown->capView();
    // The picture drops the 50 the bar adds, the same gap as 266 against 216 in the first test,
    // and adds the footer.
    EXPECT_NEAR(picture.size().height, height - 50 + fittedFooter(3), 0.5);
    EXPECT_FALSE(bar->isHidden());  // shown again by the reload after it

    // An empty user name reads as anonymous.
    host->question->userName = QString();
    grown->reloadDataAndReturnHeight();
    EXPECT_EQ(grown->originalButton()->titleForState(UIControlState::normal), "作者: 佚名");

    // Direction 1: the composer's own height, scrolled back to the top at
    // every reload, taking touches; taps on the bar reach the host.
    host->direction = 1;
    // With direction 1 the reload returns the frame's 300 whatever the content, and the scroll
    // view's content size holds the full composed height.
    auto scrolling = makeComposer(300);
    window->addSubview(scrolling);
    EXPECT_DOUBLE_EQ(scrolling->reloadDataAndReturnHeight(), 300);
    EXPECT_TRUE(scrolling->scrollView()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(scrolling->scrollView()->contentSize().height, scrolling->orginalHeight());
    scrolling->scrollView()->setContentOffset(CGPoint(0, 120));
    // The reload resets the 120 offset to the top.
    scrolling->reloadDataAndReturnHeight();
    EXPECT_DOUBLE_EQ(scrolling->scrollView()->contentOffset().y, 0);
    // Scrolls to the bottom so the bar lies inside the 300 pt frame before the tap.
    scrolling->scrollView()->setContentOffset(
        CGPoint(0, scrolling->scrollView()->contentSize().height - 300));
    driver.settle();
    driver.tapView(*scrolling->originalButton());
    EXPECT_EQ(host->authorTaps, 1);

    // Without a direction answer the heights stay the composer's.
    host->direction.reset();
    // With no direction answer, the frame height is returned, as with direction 1.
    EXPECT_DOUBLE_EQ(scrolling->reloadDataAndReturnHeight(), 300);
}

TEST_F(EssenceGenerateViewTest, SevenMainAnswersShowSevenHeaders) {
    // Seven main answers with one reply each give seven sections.
    for (int i = 0; i < 7; ++i)
        host->answers.append(answerWithReplies(i, 1, QStringLiteral("第%1条回答").arg(i)));
    host->direction = 0;
    auto composer = makeComposer();
    composer->reloadDataAndReturnHeight();
    // Lays out the container so the table has created its section headers before they are looked
    // up.
    composer->containerView()->layoutIfNeeded();
    UITableView* table = composer->tableView();
    std::set<UIView*> distinct;
    for (int s = 0; s < 7; ++s) {
        SCOPED_TRACE(s);
        // Each header must be a distinct EssenceMainAnswerHeaderView held by the table and bound
        // to its section's answer.
        auto header = std::dynamic_pointer_cast<EssenceMainAnswerHeaderView>(table->headerViewForSection(s));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->mainAnswer(), host->answers[s]);
        EXPECT_EQ(header->superview(), table);
        distinct.insert(header.get());
    }
    EXPECT_EQ(distinct.size(), 7u);
    // Reloading again keeps one view per section.
    composer->reloadDataAndReturnHeight();
    composer->containerView()->layoutIfNeeded();
    distinct.clear();
    for (int s = 0; s < 7; ++s) distinct.insert(table->headerViewForSection(s).get());
    EXPECT_EQ(distinct.size(), 7u);
}

TEST_F(EssenceGenerateViewTest, ARealeasedHostReadsAsEmpty) {
    host->answers = {answerWithReplies(0, 2, kComposerLongText)};
    auto composer = makeComposer();
    composer->reloadDataAndReturnHeight();
    EXPECT_EQ(composer->tableView()->numberOfSections(), 1);
    host.reset();
    EXPECT_FALSE(composer->dataSource());
    EXPECT_FALSE(composer->delegate());
    // Without a data source there is no direction answer, so the reload returns the frame's 667
    // while orginalHeight stays at the empty 216.
    EXPECT_DOUBLE_EQ(composer->reloadDataAndReturnHeight(), 667);
    EXPECT_DOUBLE_EQ(composer->orginalHeight(), 216);
    EXPECT_EQ(composer->tableView()->numberOfSections(), 0);
    EXPECT_DOUBLE_EQ(composer->calculateViewHeight(), 211);
    // A capture still produces a picture with nothing to show.
    EXPECT_TRUE(composer->capView().size().height > 0);
}

TEST_F(EssenceGenerateViewTest, ACaptureHoldsEveryLineInsideTheCard) {
    // Three answers with two doubled long replies each make a card much taller than the screen.
    for (int i = 0; i < 3; ++i)
        host->answers.append(answerWithReplies(i, 2, kComposerLongText + kComposerLongText));
    host->direction = 0;
    auto composer = makeComposer();
    composer->reloadDataAndReturnHeight();
    // Draw 0 selects footer 1.
    Random::shared().seed(seedDrawing({0}));
    const UIImage picture = composer->capView();
    const QImage image = picture.cgImage();
    saveTestImage(image, "essence/composer_long_capture.png");
    const double full = composer->orginalHeight() + fittedFooter(composer->lastFooter());
    // At scale 2, the picture rows are twice the composed height plus the chosen footer.
    EXPECT_EQ(image.height(), qRound(full * 2));

    // Where the last reply's text lies in the screen form: the same place.
    composer->containerView()->layoutIfNeeded();
    auto last = std::dynamic_pointer_cast<EssenceSecondaryAnswerCell>(
        composer->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 2)));
    ASSERT_TRUE(last);
    const CGRect text =
        last->answerLabel()->convertRectToView(last->answerLabel()->bounds(), composer->containerView());
    const CGRect panel = last->rigthContentView()->convertRectToView(last->rigthContentView()->bounds(),
                                                                     composer->containerView());
    // The table sits 5 below the container's top, so section 2's end in table coordinates is
    // shifted by 5.
    const CGFloat footerTop = 5 + composer->tableView()->rectForSection(2).maxY();
    EXPECT_LE(text.maxY(), footerTop);
    // At least 20 inked pixels must appear in the last 12 points of the text, so the final line is
    // drawn in the capture.
    EXPECT_GT(widget_pixels::ink(image, CGRect(text.minX(), text.maxY() - 12, text.size.width, 12)), 20);
    // Below the text: the panel's grey to its end, then white card; no ink.
    EXPECT_EQ(widget_pixels::ink(image, CGRect(panel.minX(), text.maxY() + 1, panel.size.width,
                                               panel.maxY() - text.maxY() - 1)),
              0);
    // The white card ends 5 above the picture's bottom edge.
    EXPECT_TRUE(widget_pixels::near(image.pixelColor(375, int((full - 6) * 2)), QColor(255, 255, 255), 2));
    // Column 375 is the picture's middle at scale 2, and the 5 pt margin under the card is not
    // white.
    EXPECT_NE(image.pixelColor(375, int((full - 2) * 2)), QColor(255, 255, 255));
}

TEST_F(EssenceGenerateViewTest, PhotoOfTheHeaderAndOfTheBackground) {
    LoopbackServer server;
    int served = 0;
    const auto photo = pngReply(essencePhoto());
    // The first request is answered; later ones hang, so the composer's own
    // download never ends in this test.
    server.setHandler("photo.png", [&served, photo](const LoopbackServer::Request&) {
        // served++ answers only the first request with the photo; later requests hang.
        return served++ == 0 ? photo : LoopbackServer::Reply::hang();
    });
    host->question->setPhotoUrl(server.url("photo.png"));
    host->direction = 0;

    // The header loads the photo into the loader's cache first.
    auto warm = UIImageView::create();
    // Takes the one real reply through the shared ImageLoader, so its cache holds the photo before
    // the composer exists.
    ImageLoader::shared()->load(warm, host->question->photoUrl());
    ASSERT_TRUE(waitUntil([&] {
        pumpEssence();
        return !warm->image().isNull();
    }));

    auto composer = makeComposer();
    composer->reloadDataAndReturnHeight();
    pumpEssence();
    // The composer's own request hangs, so orginImage stays null while the header already shows
    // the cached photo.
    EXPECT_TRUE(composer->orginImage().isNull());
    ASSERT_EQ(composer->headerView()->backgroundImageView()->image().cgImage().size(), essencePhoto().size());
    // A capture before the composer's download ends keeps the header's photo.
    const QImage capture = composer->capView().cgImage();
    saveTestImage(capture, "essence/composer_capture_header_photo.png");
    // More than 5000 pixels within 30 of the photo's colour in the header region show that the
    // photo is in the capture.
    EXPECT_GT(widget_pixels::count(capture, CGRect(250, 20, 100, 60), essencePhotoColour(), 30), 5000);
    EXPECT_EQ(composer->headerView()->backgroundImageView()->image().cgImage().size(), essencePhoto().size());

    // The composer's own photo, then a failed download: the photo stays.
    composer->photoDownloaded(UIImage(essencePhoto()));
    EXPECT_EQ(composer->orginImage().cgImage(), essencePhoto());
    EXPECT_EQ(composer->blurImage().cgImage(), essencePhoto());
    composer->photoDownloaded(UIImage());
    EXPECT_EQ(composer->orginImage().cgImage(), essencePhoto());

    // A photo arriving during a capture is re-encoded and blurred off the main
    // thread and set on main afterwards.
    QImage arriving = essencePhoto();
    arriving.fill(QColor(200, 60, 60));
    bool setDuringCapture = false;
    bool delivered = false;
    // Acts only while capture() is set and only once. It delivers a red photo mid-capture and
    // records whether orginImage changed at once.
    host->onAsk = [&] {
        if (!composer->capture() || delivered) return;
        delivered = true;
        composer->photoDownloaded(UIImage(arriving));
        setDuringCapture = composer->orginImage().cgImage() == arriving;
    };
    composer->capView();
    host->onAsk = nullptr;
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(setDuringCapture);
    // Lets the off-main re-encode and blur finish and the result be set on the main thread.
    pumpEssence();
    EXPECT_EQ(composer->orginImage().cgImage().convertToFormat(QImage::Format_RGB32), arriving);
    const QColor blurred = composer->blurImage().cgImage().pixelColor(150, 80);
    // The red photo has green 60, so green above 80 shows white mixed into the blur.
    EXPECT_GT(blurred.green(), 60 + 20);  // veiled in white
    EXPECT_TRUE(MainQueue::isMainThread());
    // The next capture's background is the blurred photo.
    const QImage background = composer->capView().cgImage();
    // After a capture, the background and the header's image view layers are marked to rasterize.
    EXPECT_TRUE(LayerRasterization::shouldRasterize(*composer->backgroundView()->layer()));
    EXPECT_TRUE(LayerRasterization::shouldRasterize(*composer->headerView()->backgroundImageView()->layer()));
    // Its left margin shows the veiled red photo.
    const QColor margin = background.pixelColor(4, background.height() / 2);
    // The 4 pt left margin shows the background, and red well above blue means the veiled red
    // photo.
    EXPECT_GT(margin.red(), margin.blue() + 40);
}

TEST_F(EssenceGenerateViewTest, RendersScrollingGrownAndCapturedPictures) {
    LoopbackServer server;
    server.setReply("photo.png", pngReply(essencePhoto()));
    host->question->setPhotoUrl(server.url("photo.png"));
    host->answers = {answerWithReplies(0, 2, QStringLiteral("当然是我,我会一路砍过去,迷路也没关系。")),
                     answerWithReplies(1, 1, kComposerLongText)};

    // Scrolling inside the composer's own frame.
    host->direction = 1;
    // A 500 pt frame with direction 1 keeps the composer at its own height, so the scale-2
    // snapshot is 1000 rows.
    auto scrolling = makeComposer(500);
    scrolling->reloadDataAndReturnHeight();
    ASSERT_TRUE(waitUntil([&] {
        pumpEssence();
        return !scrolling->orginImage().isNull() &&
               scrolling->headerView()->backgroundImageView()->image().cgImage().size() ==
                   essencePhoto().size();
    }));
    // Reloads again once the photo has arrived, so the snapshot uses it.
    scrolling->reloadDataAndReturnHeight();
    const QImage scrolled = view_snapshot::render(*scrolling, 2);
    saveTestImage(scrolled, "essence/composer_scrolling.png");
    EXPECT_EQ(scrolled.height(), 1000);
    // The white card fills most of the region from 200 to 400 points.
    EXPECT_GT(widget_pixels::count(scrolled, CGRect(5, 200, 365, 200), UIColor::whiteColor(), 2), 20000);
    // The top 5 points are the page background above the card.
    EXPECT_GT(widget_pixels::count(scrolled, CGRect(0, 0, 375, 5), palette::pageBackground(), 0), 500);

    // Full height with the author bar.
    host->type = 1;
    host->direction = 0;
    auto grown = makeComposer(300);
    // Sets the photo directly, so this composer needs no download.
    grown->photoDownloaded(UIImage(essencePhoto()));
    const double height = grown->reloadDataAndReturnHeight();
    pumpEssence();
    // The reload returns the full height but leaves the frame at 300, so the frame is widened in
    // height here to render everything.
    grown->setFrame(CGRect(0, 0, 375, height));
    const QImage full = view_snapshot::render(*grown, 2);
    saveTestImage(full, "essence/composer_author_bar.png");
    const CGRect bar = grown->originalContainerView()->frame();
    EXPECT_GT(widget_pixels::count(full, bar, palette::secondaryText(), 0), 50);
    EXPECT_GT(widget_pixels::count(full, CGRect(250, 20, 100, 60), essencePhotoColour(), 30), 5000);

    // The captured picture with each footer.
    for (int footer = 1; footer <= 3; ++footer) {
        SCOPED_TRACE(footer);
        Random::shared().seed(seedDrawing({footer - 1}));
        const QImage picture = grown->capView().cgImage();
        saveTestImage(picture, QStringLiteral("essence/composer_capture_footer%1.png").arg(footer));
        // Converts pixel rows back to points at scale 2.
        const double h = picture.height() / 2.0;
        // Expects each footer to end 10 points above the picture's bottom, inset 5 and 365 wide.
        const CGRect footerRect(5, h - 10 - fittedFooter(footer), 365, fittedFooter(footer));
        EXPECT_GT(widget_pixels::ink(picture, footerRect), 100);
        // The card inset 5 over the photo background, rounded at its corners.
        EXPECT_GT(widget_pixels::count(picture, CGRect(0, 300, 5, 40), essencePhotoColour(), 40), 50);
        // "Hi," in white over the gradient.
        EXPECT_GT(widget_pixels::count(picture, grown->headerView()->titleLabel()->frame().offsetBy(5, 5),
                                       UIColor::whiteColor(), 30),
                  50);
    }
}
