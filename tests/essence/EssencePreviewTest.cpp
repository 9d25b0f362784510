/*
 * Exercises the essence picture preview screen, which turns a question and its chosen answers into
 * an album picture, a publish request and a share popup. SetUp builds a navigation stack of a root
 * controller, a source controller, a filler controller and the preview on top. It also replaces
 * the album, share kit and signed-in user with fakes and points the API at a loopback server.
 * make() taps the create button and waits until every queued reply is served and no request is in
 * flight. The tests then check the toasts, the posted form, the popup, each platform's share data,
 * the popup's grid height and the local honour.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/UserModel.h"
#include "essence/EssencePicturePreviewViewController.h"
#include "essence/EssenceRegistration.h"
#include "essence/EssenceShare.h"
#include "essence/views/CreateEssenceSuccessView.h"
#include "essence/views/EssenceGenerateView.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonorCard.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/essence/EssenceTestKit.h"
#include "tests/support/TestOutput.h"
#include "widgets/TipLabel.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// The publish endpoint, relative to the api.baseUrl that SetUp sets. Tests use it both to queue
// the reply and to read the posted form back.
const QString kPreviewPublishPath = QStringLiteral("questionGood/saveQuestionGood.htm");

// The honour card, counting the honours it is given.
class PreviewHonorCard : public HonorCard {
public:
    // The constructor is private, so this factory is the only way to build the card. The honour
    // test hands it out through a registered nib.
    static std::shared_ptr<PreviewHonorCard> create() {
        return std::shared_ptr<PreviewHonorCard>(new PreviewHonorCard());
    }
    // A function-local static, so the log is shared by every card and outlives each test. The
    // honour test clears it before use.
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    // Logs the role name and honor_share of the model it is given. A null model logs two empty
    // fields, which gives "honour" followed by two spaces.
    void setHonorModel(const std::shared_ptr<HonorModel>& model) override {
        model_ = model;
        log() << QStringLiteral("honour %1 %2")
                     .arg(model ? model->rolename : QString(), model ? model->honor_share : QString());
    }
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    // Runs the completion at once, with no animation, so anything waiting on the card carries on
    // in the same turn.
    void showInview(const std::shared_ptr<UIView>&, Block completion) override {
        if (completion) completion();
    }
    void selectStartType(quint64 type) override { log() << QStringLiteral("star %1").arg(type); }

private:
    PreviewHonorCard() : HonorCard(CGRect(0, 0, 200, 200)) {}
    std::shared_ptr<HonorModel> model_;
};

class EssencePreviewTest : public EssenceScreen {
protected:
    // Types are registered before anything is created by name. The settings and the account are in
    // place before the preview is pushed, and settle() lets it lay out.
    void SetUp() override {
        EssenceScreen::SetUp();
        UIApplication::sharedApplication().resetForTesting();
        BaseViewController::registerTypes();
        registerEssenceTypes();
        registerSocialTypes();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("http://share.example"));
        auto me = std::make_shared<UserModel>();
        // The id "u7" is what the publish form's userId is checked against.
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
        library = std::make_shared<FakeAssetsLibrary>();
        // Album and share kit singletons are swapped for fakes here, and TearDown sets them back
        // to null.
        ALAssetsLibrary::setShared(library);
        kit = std::make_shared<FakeShareKit>();
        ShareKit::setShared(kit);
        source = BaseViewController::create();
        nav = UINavigationController::create(BaseViewController::create());
        window->setRootViewController(nav);
        nav->pushViewController(source, false);
        // A filler controller sits between the source and the preview. The "完成" check that
        // topViewController equals source therefore proves a pop to the source, not a single pop.
        nav->pushViewController(BaseViewController::create(), false);
        preview = EssencePicturePreviewViewController::create();
        // The name and content come back as questionName and questionContent in the form.
        // questionType "3" becomes categoryId, and the id "q5" becomes questionId.
        auto q = question(QStringLiteral("路飞"), QStringLiteral("你最想吃什么?"), QString());
        q->questionType = QStringLiteral("3");
        q->setQuestionId(QStringLiteral("q5"));
        preview->question = q;
        auto a = mainAnswer(QStringLiteral("m1"), QStringLiteral("甲"),
                            QStringLiteral("说 \"肉\" \\ / \n\t &=+% 😀"));
        a->answerSecondaryVos << reply(QStringLiteral("r1"), QStringLiteral("乙"), QStringLiteral("甲"),
                                       QStringLiteral("还有酒"));
        preview->showAnswerList << a;
        preview->sourceController = source;
        nav->pushViewController(preview, false);
        driver.settle();
    }
    void TearDown() override {
        // The root is detached first and the fakes and account are cleared next. Advancing two
        // seconds lets pending toasts and timers run out before the settings are reset.
        window->setRootViewController(nullptr);
        ShareKit::setShared(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        UserAccountTool::clearAccount();
        driver.advance(2);
        Settings::reset();
        EssenceScreen::TearDown();
    }
    // Polls the event loop and virtual time until the server has answered every queued reply and
    // nothing is in flight. If that never happens, the ASSERT ends the test.
    void make() {
        preview->createOrShareButtonClick();
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        driver.settle();
    }
    // Collects toasts as TipLabels that are direct subviews of the window, whether hidden or not.
    QStringList toasts() const {
        QStringList out;
        for (const auto& v : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(v.get())) out << tip->text();
        return out;
    }

    LoopbackServer server;
    std::shared_ptr<FakeAssetsLibrary> library;
    std::shared_ptr<FakeShareKit> kit;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<BaseViewController> source;
    std::shared_ptr<EssencePicturePreviewViewController> preview;
};

}  // namespace

TEST_F(EssencePreviewTest, ARefusedAlbumPublishesNothing) {
    library->setDenied(true);
    library->setWriteError(ALAssetsLibrary::deniedError());
    preview->createOrShareButtonClick();
    driver.settle();
    // When the album refuses the write, the screen shows exactly one toast and sends nothing. It
    // shows no popup and keeps the navigation bar.
    EXPECT_EQ(toasts(), QStringList{"保存失败"});
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(preview->shareView()->superview());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    driver.advance(1);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(EssencePreviewTest, AMadePictureIsPublishedAndOffered) {
    // The code "000000" in sysResp is the reply shape treated as success.
    server.setReply(kPreviewPublishPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"));
    make();
    ASSERT_EQ(server.requests(kPreviewPublishPath).size(), 1);
    const auto form = server.requests(kPreviewPublishPath).front().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
    // roleId is compared with an empty string, so the field must be present but empty.
    EXPECT_EQ(form.value("roleId"), QString(""));
    EXPECT_EQ(form.value("categoryId"), QStringLiteral("3"));
    EXPECT_EQ(form.value("questionId"), QStringLiteral("q5"));
    EXPECT_EQ(form.value("questionName"), QStringLiteral("路飞"));
    EXPECT_EQ(form.value("questionContent"), QStringLiteral("你最想吃什么?"));
    // The document reads back into the same texts.
    const QString document = form.value("text");
    EXPECT_FALSE(QJsonDocument::fromJson(document.toUtf8()).isNull());
    QuestionGoodModel good;
    good.setText(document);
    ASSERT_EQ(good.showAnswerList().size(), 1);
    EXPECT_EQ(good.showAnswerList().front()->mainAnswer, preview->showAnswerList.front()->mainAnswer);
    ASSERT_EQ(good.showAnswerList().front()->answerSecondaryVos.size(), 1);
    EXPECT_EQ(good.showAnswerList().front()->answerSecondaryVos.front()->secondaryAnswer,
              QStringLiteral("还有酒"));
    EXPECT_EQ(library->writtenOrientations.size(), 1);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    auto popup = preview->shareView();
    ASSERT_TRUE(popup->superview());
    // After 0.3 seconds the popup has slid up until its bottom meets the view's bottom, so y
    // equals view height minus popup height.
    driver.advance(0.3);
    EXPECT_DOUBLE_EQ(popup->frame().origin.y,
                     preview->view()->frame().size.height - popup->frame().size.height);
    EXPECT_TRUE(toasts().isEmpty());
    saveTestImage(driver.screenshot(), "essence/preview_made.png");

    // A platform shares and leaves the popup; "完成" pops to the source.
    popup->selectedClientTypeBlock(3);
    driver.advance(1);
    ASSERT_EQ(kit->posts.size(), 1);
    EXPECT_FALSE(kit->posts.front().post.image.isNull());
    EXPECT_TRUE(popup->superview());
    popup->completeButtonClick();
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), source);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(EssencePreviewTest, AFailedPublishSaysSoAndKeepsThePopup) {
    // Two failure shapes are tried in turn: an HTTP 500 with an empty object, and a 200 with a
    // non-success code. Each must toast and keep the popup, and advancing two seconds clears the
    // toast before the next round.
    for (const auto& reply : {LoopbackServer::Reply::json("{}", 500),
                              LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})")}) {
        server.setReply(kPreviewPublishPath, reply);
        make();
        EXPECT_TRUE(toasts().contains(QStringLiteral("发布失败")));
        EXPECT_TRUE(preview->shareView()->superview());
        driver.advance(2);
    }
}

TEST_F(EssencePreviewTest, EssenceShareLinksAndKitDataPerPlatform) {
    struct Case {
        QString platform;
        QString link;
        int messageType;
    };
    const Case cases[] = {
        {"wxsession", "http://share.example?fromCode=1", 2},
        {"wxtimeline", "http://share.example?fromCode=2", 2},
        {"sina", "", -1},
        {"qq", "http://share.example?fromCode=4", 1},
        {"qzone", "http://share.example?fromCode=5", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.toStdString());
        // The link has fromCode set to the platform's 1-based index in sharePlatforms(), so "qq"
        // at index 3 gives fromCode=4. This holds for sina too, although sina's post carries an
        // empty link URL. A messageType of -1 means that case's type is not checked.
        EXPECT_EQ(EssenceShare::link(c.platform),
                  QStringLiteral("http://share.example?fromCode=%1")
                      .arg(share_platform::sharePlatforms().indexOf(c.platform) + 1));
        preview->shareToPlatform(c.platform);
        const auto& post = kit->posts.last().post;
        EXPECT_EQ(post.platform, c.platform);
        EXPECT_TRUE(post.text.isEmpty());
        EXPECT_TRUE(post.resource.isEmpty());
        EXPECT_EQ(post.link.url, c.link);
        if (c.platform == "qzone") {
            EXPECT_EQ(post.link.title, QStringLiteral(" "));
        }
        if (c.messageType >= 0) {
            EXPECT_EQ(post.messageType, c.messageType);
        }
        EXPECT_EQ(kit->posts.last().presenter, preview);
    }
    struct Outcome {
        int code;
        QString toast;
    };
    driver.advance(2);
    // Code 200 must toast "分享成功" and 500 must toast "分享失败". For 5052 the expected text is empty,
    // so the check only asserts that no toast has empty text.
    for (const Outcome& o : {Outcome{200, "分享成功"}, Outcome{5052, ""}, Outcome{500, "分享失败"}}) {
        kit->nextCode = o.code;
        preview->shareToPlatform("sina");
        driver.settle();
        EXPECT_EQ(toasts().contains(o.toast), !o.toast.isEmpty()) << o.code;
        driver.advance(2);
    }
}

TEST_F(EssencePreviewTest, ThePopupGridFollowsTheInstalledApps) {
    struct Case {
        bool apps;
        CGFloat gridHeight;
    };
    // With neither WeChat nor QQ installed the grid is 90 high, and with both it is 170. Each
    // popup is built at 375x603 after the settings change.
    for (const Case& c : {Case{false, 90}, Case{true, 170}}) {
        Settings::set(QStringLiteral("share.wechatInstalled"), c.apps);
        Settings::set(QStringLiteral("share.qqInstalled"), c.apps);
        auto popup = CreateEssenceSuccessView::create(CGRect(0, 0, 375, 603));
        ASSERT_TRUE(popup->grid());
        EXPECT_DOUBLE_EQ(popup->grid()->frame().size.height, c.gridHeight);
        window->addSubview(popup);
        saveTestImage(driver.screenshot(),
                      c.apps ? "essence/made_popup_five.png" : "essence/made_popup_one.png");
        popup->removeFromSuperview();
    }
}

TEST_F(EssencePreviewTest, SignedOutTwoSharesOfOneRoleEarnOneLocalHonour) {
    // The nib is registered so that loading the honour card yields the logging double.
    UINib::registerNib(HonorCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{PreviewHonorCard::create()}; });
    PreviewHonorCard::log().clear();
    // Open authentication is on and no account is signed in, so any honour must come from local
    // state.
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::clearAccount();
    for (int i = 0; i < 2; ++i) {
        preview->shareToPlatform(QStringLiteral("sina"));
        driver.advance(1);
    }
    EXPECT_EQ(kit->posts.size(), 2);
    // Two sina shares for one role must log the "twinkle" honour exactly once, and make no request
    // to the server.
    EXPECT_EQ(PreviewHonorCard::log().count(QStringLiteral("honour 路飞 twinkle")), 1)
        << PreviewHonorCard::log().join(", ").toStdString();
    EXPECT_EQ(server.requestCount(), 0) << "no honour asked of the server";
}
