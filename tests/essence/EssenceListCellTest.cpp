/*
 * Checks how the essence list cell and the picture document work together: the member names
 * EssenceDocument writes for each record kind, that heights a document carries from one screen
 * width give way to a measure at the cell's width, how unreadable texts fall back to the record's
 * own header, the author bar, capture, the sideways flow layout and a rendered card. The fixture's
 * publishedAt sets the main screen to a width and lets an EssenceGenerateView measure the answers
 * through a small data source. It then resets the screen and writes answers and question with
 * EssenceDocument::text; picture wraps such a text in the QuestionGoodModel handed to the cell.
 */
#include "api/records/AnswerModel.h"
#include "api/records/EssenceDocument.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/RoleModel.h"
#include "essence/cells/EssenceListCollectionViewCell.h"
#include "essence/cells/EssenceListCollectionViewCellFlowLayout.h"
#include "essence/views/EssenceGenerateView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/essence/EssenceTestKit.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Splits on the exact comma-and-space separator, so every name in the lists below must be followed
// by a comma and one space, including at the ends of the concatenated literal pieces; otherwise
// two names fuse into one entry.
QStringList essenceMembers(const QString& list) {
    return list.split(QStringLiteral(", "));
}

// Member names of the published document, as its readers know them.
const QStringList kMainMembers = essenceMembers(QStringLiteral(
    "mainHonorAcquire, mainHonourType, answerSecondaryVos, mainSortNum, mainXiliNum, mainParentId, mainFlag, "
    "mainUserName, mainHfUserName, mainId, mainRoleId, mainAnswer, mainInvite, mainFkQuestionId, "
    "mainFkUnitUserId, "
    "mainLevel, mainPhotoUrl, mainMyUser, jingCount, mainIsNew, self, specialHonor, isTop, couldSettingTop, "
    "showSettingTop, options, mainAnswerTopViewType, showToolView, showChildCount, checked, viewHeight, "
    "xilied, "
    "boringed"));
// Both sides are sorted before the comparison, so the order here is free. A name listed twice
// could never match, since a JSON object holds each key once.
const QStringList kReplyMembers = essenceMembers(QStringLiteral(
    "secondaryId, secondaryXiliNum, secondaryRoleId, secondaryHonorAcquire, secondaryHonourType, "
    "secondaryHfUserName, secondaryUserName, secondaryFkQuestionId, secondaryAnswer, secondaryFlag, "
    "secondaryParentId, secondarySortNum, secondaryFkUnitUserId, secondaryPhotoUrl, secondaryInvite, "
    "secondaryLevel, secondaryMyUser, jingCount, secondaryIsNew, self, specialHonor, options, "
    "showLoadMoreText, "
    "showToolView, showLoadMore, checked, viewHeight, xilied, boringed"));
// Names in two spellings, such as photoUrl and photo_url or roleNum and rolenum, are separate keys
// and each must appear in the question's object.
const QStringList kQuestionMembers = essenceMembers(QStringLiteral(
    "currentShowOptionType, id, flag, title, newsTitle, newsid, question, webLink, number, rolenum, "
    "create_time, "
    "update_time, startDateTime, endDateTime, fk_unit_user_id, fk_virtual_role_id, userName, questionType, "
    "questionTypeName, photo_url, photo_width, photo_height, qq, weixin, sina, rolenames, answer, version, "
    "roles, "
    "mark, badCount, photoHeight, photoWidth, photoUrl, questionId, questionName, replyNumber, roleNum, "
    "typeId, "
    "typeName, userId, roleId, questionContent, property, isReplay, pass, auditState, aList, userState, "
    "conditionState, titleCanUseCount, viewHeight"));
// Checked against a lone role with only its id set, so every name here is a member written whether
// or not it has a value.
const QStringList kRoleMembers = essenceMembers(QStringLiteral(
    "sourceType, id, hotKey, roleCount, role_type_names, badge, fk_role_type_id, roleTypeName, canusecount, "
    "questionCount, attentionCount, attention, isChoosed, rolename, roleName, photourl, photoUrl, rolenum"));
// Checked against an answer with only its id set: every member is written whether set or not.
const QStringList kAnswerMembers =
    essenceMembers(QStringLiteral("id, parentid, mark, flag, vid, name, photourl, answer, createTime, "
                                  "xiliNum, fk_question_id, userid, roleId, "
                                  "userName, hf_user_name, honor_acquire, honour_type, xilied"));

// Sorted so the comparison ignores the order in which the writer emits keys.
QStringList sortedKeys(const QJsonObject& o) {
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

// Takes the list by value, so the shared constant lists stay as written.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The helpers are static and only build inputs; each test creates the cells and composers it
// checks.
class EssenceListCellTest : public EssenceScreen {
protected:
    // What a maker's screen publishes: the answers measured by a composer at
    // that screen width, written by the document writer.
    static QString publishedAt(CGFloat screenWidth, const QList<std::shared_ptr<MainAnswerModel>>& answers,
                               const std::shared_ptr<QuestionModel>& q) {
        // The measure runs while the main screen has the given width. The screen is reset before
        // the text is written, but by then the heights sit in the answer objects themselves, and
        // the document writes them out.
        UIScreen::mainScreen().setSize(CGSize(screenWidth, 667));
        // Hands the composer the answers with no question and display type 0, so only the answers
        // drive its measure.
        struct Maker : EssenceGenerateViewDataSource {
            QList<std::shared_ptr<MainAnswerModel>> list;
            std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer&) override {
                return {};
            }
            QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(
                EssencePictureComposer&) override {
                return list;
            }
            quint64 essenceGenerateViewDisplayType(EssencePictureComposer&) override { return 0; }
        };
        // Held by a shared pointer for setDataSource, and alive until this function returns, after
        // the measure that reads it.
        auto maker = std::make_shared<Maker>();
        maker->list = answers;
        auto composer = EssenceGenerateView::create(CGRect(0, 0, screenWidth, 667));
        composer->setDataSource(maker);
        // Fills viewHeight on the passed answers; the screen test reads these back from the
        // document's data array to show a 320-wide document carries a taller first answer than a
        // 375-wide one.
        composer->calculateViewHeight();
        // Built over the same answer objects that were just measured, so their heights go into the
        // text.
        auto data = std::make_shared<QuestionGoodModelCustomData>();
        data->data = answers;
        data->question = q;
        UIScreen::mainScreen().resetToDefault();
        return EssenceDocument::text(data);
    }
    // Two checked main answers, the first with two replies, the second with one. `extra` is
    // appended to both main texts, so special characters can be pushed through the writer and
    // reader.
    static QList<std::shared_ptr<MainAnswerModel>> pictureAnswers(const QString& extra = QString()) {
        auto first = mainAnswer("m1", QStringLiteral("索隆"),
                                QStringLiteral("当然是我,我会一路砍过去,迷路也没关系,反正总会到的。"
                                               "等到了那里,我要先睡一觉,再找一个最强的对手比一场。") +
                                    extra);
        // checked is one of the members the member test reads back as true.
        first->checked = true;
        first->answerSecondaryVos = {reply("s1", QStringLiteral("娜美"), QStringLiteral("索隆"),
                                           QStringLiteral("你连路都认不清,还是我来带路吧。")),
                                     reply("s2", QStringLiteral("乌索普"), QStringLiteral("娜美"),
                                           QStringLiteral("我也去!不过我要走在最后面。"))};
        auto second =
            mainAnswer("m2", QStringLiteral("山治"), QStringLiteral("冒险的路上总要有人做饭。") + extra);
        second->checked = true;
        second->answerSecondaryVos = {
            reply("s3", QStringLiteral("路飞"), QStringLiteral("山治"), QStringLiteral("肉!"))};
        return {first, second};
    }
    // userName differs from the record's user_name, so the author-bar test can tell which of the
    // two the bar shows. A null photo gives a question with no photo.
    static std::shared_ptr<QuestionModel> documentQuestion(const QString& photo) {
        auto q = question(QStringLiteral("路飞"), QStringLiteral("你最想和谁一起去冒险?"), photo);
        q->id = QStringLiteral("q1");
        q->userName = QStringLiteral("文档里的名字");
        return q;
    }
    // Each record has id g1 and the same question name and content as documentQuestion, so the
    // header reads the same whether it comes from the document or from the record.
    static std::shared_ptr<QuestionGoodModel> picture(const QString& text) {
        auto g = std::make_shared<QuestionGoodModel>();
        g->id = QStringLiteral("g1");
        g->setQuestionName(QStringLiteral("路飞"));
        g->setQuestionContent(QStringLiteral("你最想和谁一起去冒险?"));
        g->user_name = QStringLiteral("小明");
        g->setText(text);
        return g;
    }
    // Sums each main answer's viewHeight and its replies': mains of 80 and 60 with replies of 30,
    // 30 and 20 give 220. Expected card heights below are this sum plus a fixed amount.
    static double answersHeight(const QList<std::shared_ptr<MainAnswerModel>>& list) {
        double h = 0;
        for (const auto& m : list) {
            h += m->viewHeight;
            for (const auto& r : m->answerSecondaryVos) h += r->viewHeight;
        }
        return h;
    }
};

}  // namespace

// For each record kind the JSON object from EssenceDocument::source must carry exactly the listed
// members. The question gets one role and one answer, so its nested arrays are not empty and can
// be checked after the loop.
TEST_F(EssenceListCellTest, DocumentMembersOfEveryRecord) {
    auto role = std::make_shared<RoleModel>();
    role->id = QStringLiteral("r1");
    auto answer = std::make_shared<AnswerModel>();
    answer->id = QStringLiteral("a1");
    auto q = documentQuestion(QStringLiteral("http://example.com/p.png"));
    // A rolenames text of one entry becomes one element of the question's roles array, checked at
    // the end.
    q->setRolenames(QStringLiteral("7:路飞#p.png"));
    q->aList = {answer};
    auto main = pictureAnswers().front();
    auto option = std::make_shared<QuestionDetailOptionModel>();
    auto data = std::make_shared<QuestionGoodModelCustomData>();
    data->data = {main};
    data->question = q;

    struct Case {
        const char* what;
        QJsonObject object;
        QStringList members;
    };
    // Each source is read back through PrintJsonObject as a plain QJsonObject, so its keys and
    // values can be compared.
    const auto json = [](const PrintJsonObject::SourceRef& s) { return PrintJsonObject::getObjectData(*s); };
    const std::vector<Case> cases = {
        {"document",
         json(EssenceDocument::source(std::shared_ptr<const QuestionGoodModelCustomData>(data))),
         {"data", "question"}},
        {"main answer", json(EssenceDocument::source(std::shared_ptr<const MainAnswerModel>(main))),
         kMainMembers},
        {"reply",
         json(EssenceDocument::source(
             std::shared_ptr<const SecondaryAnswerModel>(main->answerSecondaryVos[0]))),
         kReplyMembers},
        {"question", json(EssenceDocument::source(std::shared_ptr<const QuestionModel>(q))),
         kQuestionMembers},
        {"role", json(EssenceDocument::source(std::shared_ptr<const RoleModel>(role))), kRoleMembers},
        {"answer", json(EssenceDocument::source(std::shared_ptr<const AnswerModel>(answer))), kAnswerMembers},
        {"option",
         json(EssenceDocument::source(std::shared_ptr<const QuestionDetailOptionModel>(option))),
         {"optionType", "disabled", "optioned"}},
    };
    for (const Case& c : cases) {
        // Names the record kind in any failure, since all cases share one EXPECT.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sortedKeys(c.object), sorted(c.members));
    }
    // Indexes follow the order of `cases`: 1 is the main answer and 3 the question. Reordering the
    // cases changes what these read.
    const QJsonObject mainJson = cases[1].object;
    EXPECT_EQ(mainJson.value("checked"), QJsonValue(true));
    EXPECT_EQ(mainJson.value("isTop"), QJsonValue(false));
    EXPECT_TRUE(mainJson.value("mainPhotoUrl").isNull());  // absent
    // value() on a missing key gives undefined, not null, and the key check above already requires
    // both keys, so unset members are written as JSON null.
    EXPECT_TRUE(mainJson.value("mainXiliNum").isNull());
    // Replies are nested as an array inside their main answer: the first main answer has two.
    EXPECT_EQ(mainJson.value("answerSecondaryVos").toArray().size(), 2);
    // options is written as an array of objects, not as a bare value.
    EXPECT_TRUE(mainJson.value("options").toArray().first().isObject());
    const QJsonObject questionJson = cases[3].object;
    EXPECT_EQ(questionJson.value("roles").toArray().size(), 1);
    // aList nests whole answer objects, keeping their id.
    EXPECT_EQ(questionJson.value("aList").toArray().first().toObject().value("id"), QJsonValue("a1"));
    EXPECT_EQ(questionJson.value("photoUrl"), QJsonValue("http://example.com/p.png"));
}

// Publishes the same answers at 320 and 375 wide. A document carries its maker's heights, yet a
// cell at 375 measures the 320 document exactly as it measures answers that never went through a
// composer.
TEST_F(EssenceListCellTest, DocumentsFromAnotherScreenAreMeasuredHere) {
    const QString narrow = publishedAt(320, pictureAnswers(), documentQuestion(QString()));
    const QString wide = publishedAt(375, pictureAnswers(), documentQuestion(QString()));
    // Both texts go to the test output folder for inspection; a file that cannot be opened is
    // skipped without failing the test.
    for (const auto& [name, text] :
         {std::pair{"essence/document_320.json", narrow}, std::pair{"essence/document_375.json", wide}}) {
        QFile f(testOutputPath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    // The maker's heights differ by screen, and the document carries them.
    const QJsonArray narrowData = QJsonDocument::fromJson(narrow.toUtf8()).object().value("data").toArray();
    const QJsonArray wideData = QJsonDocument::fromJson(wide.toUtf8()).object().value("data").toArray();
    // Narrower text wraps to more lines, so the first main answer is taller at 320 than at 375.
    EXPECT_GT(narrowData[0].toObject().value("viewHeight").toDouble(),
              wideData[0].toObject().value("viewHeight").toDouble());

    // Read at 375: the narrow document composes like fresh answers here.
    auto fromNarrow = picture(narrow);
    auto fresh = pictureAnswers();
    auto cell = EssenceListCollectionViewCell::create(CGRect(0, 0, 375, 667));
    // The fresh answers were never measured, and their document goes through the same cell at 375.
    // Equal results show that the 320 heights stored in the narrow document do not decide the
    // cell's height.
    const double narrowHeight = cell->calculateViewHeightWithQuestionGood(fromNarrow);
    const double freshHeight = [&] {
        auto g = std::make_shared<QuestionGoodModel>();
        auto data = std::make_shared<QuestionGoodModelCustomData>();
        data->data = fresh;
        g->setText(EssenceDocument::text(data));
        return cell->calculateViewHeightWithQuestionGood(g);
    }();
    EXPECT_DOUBLE_EQ(narrowHeight, freshHeight);
    // Measuring writes positive heights back onto the record's shown answers and their replies.
    for (const auto& m : fromNarrow->showAnswerList()) {
        EXPECT_GT(m->viewHeight, 0);
        for (const auto& r : m->answerSecondaryVos) EXPECT_GT(r->viewHeight, 0);
    }
    // Measured once: a second measure of the same record measures nothing.
    const int measured = cell->essenceGenerateView()->templateMeasureCount();
    EXPECT_DOUBLE_EQ(cell->calculateViewHeightWithQuestionGood(fromNarrow), narrowHeight);
    EXPECT_EQ(cell->essenceGenerateView()->templateMeasureCount(), measured);

    // Shown, the card is as tall as measured; the height answered is 5 less
    // than what the reload composes, and measuring left the cell's picture.
    auto shown = picture(wide);
    cell->setQuestionGood(shown);
    // reloadDataAndReturnHeight composes the shown record; the expected value is its answers' sum
    // plus 266.
    const double composed = cell->essenceGenerateView()->reloadDataAndReturnHeight();
    EXPECT_DOUBLE_EQ(composed, answersHeight(shown->showAnswerList()) + 266);
    const auto question = cell->question();
    const double measuredAgain = cell->calculateViewHeightWithQuestionGood(fromNarrow);
    // Measuring another record afterwards gives its answers' sum plus 261, 5 less than the
    // composed formula. For example, answers summing to 300 compose to 566 and measure to 561.
    EXPECT_DOUBLE_EQ(measuredAgain, answersHeight(fromNarrow->showAnswerList()) + 261);
    EXPECT_DOUBLE_EQ(cell->calculateViewHeightWithQuestionGood(shown), composed - 5);
    // Measuring a different record leaves the cell's question and record as those of the shown
    // picture.
    EXPECT_EQ(cell->question(), question);
    EXPECT_EQ(cell->questionGood(), shown);
}

// A newline, a quoted word, a backslash and an emoji make a round trip through the writer and the
// record's reader. Then come three texts that give no answers: cut-off JSON, an empty text and a
// document whose question is null.
TEST_F(EssenceListCellTest, TextsThatGiveNoPictureShowTheRecordsHeader) {
    const QString special =
        publishedAt(375, pictureAnswers(QStringLiteral("\n他说:\"好\" \\ 😀")), documentQuestion(QString()));
    auto readBack = picture(special);
    ASSERT_EQ(readBack->showAnswerList().size(), 2);
    EXPECT_TRUE(readBack->showAnswerList()[0]->mainAnswer.endsWith(QStringLiteral("\n他说:\"好\" \\ 😀")));

    auto cell = EssenceListCollectionViewCell::create(CGRect(0, 0, 375, 667));
    // Each text gives zero sections, a header from the record's own question name and content, no
    // photo, and a height of 261: the same fixed amount as above over an answer sum of 0.
    for (const QString& text :
         {QStringLiteral("{\"data\": [1, 2"), QString(), QStringLiteral("{\"question\":null}")}) {
        SCOPED_TRACE(text.toStdString());
        auto g = picture(text);
        cell->setQuestionGood(g);
        EssenceGenerateView* composer = cell->essenceGenerateView();
        EXPECT_EQ(composer->tableView()->numberOfSections(), 0);
        EXPECT_EQ(composer->headerView()->titleLabel()->text(), "Hi,路飞");
        EXPECT_EQ(composer->headerView()->questionLabel()->text(), "你最想和谁一起去冒险?");
        EXPECT_TRUE(cell->question()->photoUrl().isNull());
        EXPECT_DOUBLE_EQ(cell->calculateViewHeightWithQuestionGood(g), 261);
    }
    // With no record, the title keeps only its fixed prefix, with nothing after it.
    cell->setQuestionGood(nullptr);
    EXPECT_EQ(cell->essenceGenerateView()->headerView()->titleLabel()->text(), "Hi,");
}

// Covers the author bar's text and its source, the composer's sizing, the author tap block, and
// capture with and without a success block.
TEST_F(EssenceListCellTest, AuthorBarPhotoAndCapture) {
    LoopbackServer server;  // answers 404: the picture keeps no photo
    const QString photo = server.url("q.png");
    auto cell = EssenceListCollectionViewCell::create(CGRect(0, 0, 375, 667));
    auto g = picture(publishedAt(375, pictureAnswers(), documentQuestion(photo)));
    cell->setQuestionGood(g);
    EssenceGenerateView* composer = cell->essenceGenerateView();
    // The bar names the record's user_name, not the userName inside the document's question.
    EXPECT_EQ(composer->originalButton()->titleForState(UIControlState::normal), "作者: 小明");
    EXPECT_EQ(cell->question()->photoUrl(), photo);
    EXPECT_EQ(cell->direction(), 0u);
    EXPECT_EQ(composer->frame(), CGRect(0, 0, 375, 667));  // it grows inside, its frame stays
    EXPECT_GT(composer->containerView()->frame().size.height, 667 - 300);
    EXPECT_FALSE(composer->scrollView()->isUserInteractionEnabled());

    // The record's own user name wins over its underscored twin.
    g->setUserName(QStringLiteral("大明"));
    // The record is handed to the cell again after the change, so the bar is rebuilt from it.
    cell->setQuestionGood(g);
    EXPECT_EQ(composer->originalButton()->titleForState(UIControlState::normal), "作者: 大明");

    // The author tap runs the block.
    int originals = 0;
    cell->originalBlock = [&] { ++originals; };
    // Calls the composer's delegate method directly, as the author tap would; the cell passes it
    // to originalBlock once.
    cell->essenceGenerateViewDidSelectedOriginal(*composer);
    EXPECT_EQ(originals, 1);

    // No block, no capture; with one, the whole picture.
    cell->capView();
    EXPECT_EQ(composer->captureCount(), 0);
    UIImage captured;
    cell->captureSuccessBlock = [&](const UIImage& image) { captured = image; };
    cell->capView();
    EXPECT_EQ(composer->captureCount(), 1);
    // The capture covers the whole picture: the composer's full height less 50, plus the last
    // footer's container height, to within half a point. A full height of 900 with a 60-point
    // footer gives 910.
    EXPECT_NEAR(captured.size().height,
                composer->orginalHeight() - 50 +
                    composer->bottomContainerView(composer->lastFooter())->frame().size.height,
                0.5);
    EXPECT_DOUBLE_EQ(captured.size().width, 375);
}

// The sideways layout sizes its content as one collection-view width per item, at the item height,
// ignoring item width, spacing and insets. Laid out downwards, it gives the plain flow layout's
// size.
TEST_F(EssenceListCellTest, FlowLayoutIsOneScreenPerPictureSideways) {
    struct Items : UICollectionViewDataSource {
        qint64 count = 0;
        qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return count; }
        std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView&,
                                                                     const IndexPath&) override {
            return UICollectionViewCell::create();
        }
    };
    auto items = std::make_shared<Items>();
    // 0, 1 and 7 items: 0 gives content of zero width, 7 gives 7 × 375 = 2625 by 500.
    for (const qint64 n : {0, 1, 7}) {
        SCOPED_TRACE(n);
        items->count = n;
        auto layout = EssenceListCollectionViewCellFlowLayout::create();
        layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
        layout->setItemSize(CGSize(300, 500));
        layout->setMinimumLineSpacing(12);
        layout->setMinimumInteritemSpacing(7);
        layout->setSectionInset(UIEdgeInsets(3, 9, 3, 9));
        auto list = UICollectionView::create(CGRect(0, 0, 375, 600), layout);
        list->setDataSource(items);
        list->layoutIfNeeded();
        EXPECT_EQ(layout->collectionViewContentSize(), CGSize(375.0 * n, 500));

        // Downwards it is the flow layout's own size.
        auto plain = UICollectionViewFlowLayout::create();
        auto vertical = EssenceListCollectionViewCellFlowLayout::create();
        // The same item size and line spacing go to both layouts, so any difference in content
        // size comes from the subclass.
        for (UICollectionViewFlowLayout* l :
             {plain.get(), static_cast<UICollectionViewFlowLayout*>(vertical.get())}) {
            l->setItemSize(CGSize(300, 500));
            l->setMinimumLineSpacing(12);
        }
        auto a = UICollectionView::create(CGRect(0, 0, 375, 600), plain);
        auto b = UICollectionView::create(CGRect(0, 0, 375, 600), vertical);
        a->setDataSource(items);
        b->setDataSource(items);
        a->layoutIfNeeded();
        b->layoutIfNeeded();
        EXPECT_EQ(vertical->collectionViewContentSize(), plain->collectionViewContentSize());
    }
}

// Renders a cell showing a published picture, its photo served locally, and checks by pixel counts
// the photo, the two answer sections, the author bar and the reply card colours.
TEST_F(EssenceListCellTest, RendersAPublishedPicture) {
    LoopbackServer server;
    server.setReply("photo.png", pngReply(essencePhoto()));
    auto g = picture(publishedAt(375, pictureAnswers(), documentQuestion(server.url("photo.png"))));
    auto cell = EssenceListCollectionViewCell::create(CGRect(0, 0, 375, 667));
    // The measured height is 5 less than what the cell composes, so 5 is added to give the frame
    // room for the whole card.
    const double height = cell->calculateViewHeightWithQuestionGood(g) + 5;
    cell->setFrame(CGRect(0, 0, 375, height));
    cell->setQuestionGood(g);
    // Waits until the header's background image has the served photo's size, pumping the essence
    // work each round, so the render includes it.
    ASSERT_TRUE(waitUntil([&] {
        pumpEssence();
        return cell->essenceGenerateView()->headerView()->backgroundImageView()->image().cgImage().size() ==
               essencePhoto().size();
    }));
    const QImage image = view_snapshot::render(*cell, 2);
    saveTestImage(image, "essence/list_cell_picture.png");
    EssenceGenerateView* composer = cell->essenceGenerateView();
    EXPECT_GT(widget_pixels::count(image, CGRect(250, 20, 100, 60), essencePhotoColour(), 30), 5000);
    // Two answers with their replies in the card, the author bar at the bottom.
    EXPECT_EQ(composer->tableView()->numberOfSections(), 2);
    const CGRect bar = composer->originalContainerView()->frame();
    // The author bar ends 20 above the bottom of the frame.
    EXPECT_NEAR(bar.maxY() + 20, height, 0.01);
    EXPECT_GT(widget_pixels::count(image, bar, palette::secondaryText(), 0), 50);
    // Section 0 holds the first answer and its replies; its rect, shifted by 5 each way, is where
    // the reply card and mention colours are counted.
    const CGRect replies = composer->tableView()->rectForSection(0).offsetBy(5, 5);
    EXPECT_GT(widget_pixels::count(image, replies, palette::replyCard(), 0), 5000);
    EXPECT_GT(widget_pixels::count(image, replies, palette::mention(), 0), 100);
}
