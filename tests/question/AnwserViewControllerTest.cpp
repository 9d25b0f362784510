// The answer composer: the fields it sends in both modes, who may write,
// failed and doubled sends, a draft sent again after a cut connection, the flag of each send, a reply that
// finds the composer gone, login changes, and how it looks.
#include "api/client/SystemNetWorkTools.h"
#include "question/AnwserViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/SaveAnswerParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "question/QuestionRegistration.h"
#include "question/views/MessageToolView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

const QString kComposerSavePath = QStringLiteral("v163/answer/saveAnswer.htm");
const QString kComposerCountPath = QStringLiteral("v163/unituser/getRoleCountListByIdOrName.htm");
const QString kComposerIconPath = QStringLiteral("virtualrole/setVirtualRoleUrl.htm");
const QString kComposerPagePath = QStringLiteral("v163/answer/answerList.htm");

QByteArray composerSaveReply(const QString& aid) {
    return QStringLiteral(R"({"sysResp":{"code":"000000"},"aid":"%1"})").arg(aid).toUtf8();
}

QByteArray composerCountReply(int uses) {
    return QStringLiteral(
               R"({"sysResp":{"code":"000000"},"data":[{"id":"r1","roleName":"路飞","canusecount":%1}]})")
        .arg(uses)
        .toUtf8();
}

std::shared_ptr<QuestionModel> composerQuestion() {
    auto q = std::make_shared<QuestionModel>();
    q->id = "q1";
    q->title = "路飞";
    q->question = "你最想和谁一起去冒险?";
    q->photo_url = "http://x.test/luffy.png";
    return q;
}

std::shared_ptr<AnswerModel> composerAnswer(const QString& text = QStringLiteral("当然是索隆")) {
    auto a = std::make_shared<AnswerModel>();
    a->id = "a9";
    a->fk_question_id = "q1";
    a->name = "娜美";
    a->photourl = "http://x.test/nami.png";
    a->answer = text;
    a->userid = "u-other";
    return a;
}

// Holds replies of one path until the test lets them go.
class ComposerReplyGate {
public:
    LoopbackServer::Handler handler(QByteArray body) {
        return [this, body](const LoopbackServer::Request&) {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return open_; });
            return LoopbackServer::Reply::json(body);
        };
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    ~ComposerReplyGate() { open(); }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A server that keeps the answers it saves and lists them on the question
// page, as main answers or as replies under the main answer "a9". A save can
// be made to lose its connection before or after the answer is kept, and the
// page can be made to lose its connection.
class ComposerSavingServer {
public:
    enum class Save { answer, cutBeforeKeeping, cutAfterKeeping };

    void install(LoopbackServer& server) {
        server.setHandler(kComposerSavePath, [this](const LoopbackServer::Request& r) { return save(r); });
        server.setHandler(kComposerPagePath, [this](const LoopbackServer::Request& r) { return page(r); });
    }
    void nextSave(Save how) {
        std::lock_guard lock(mutex_);
        next_ = how;
    }
    void pageCut(bool cut) {
        std::lock_guard lock(mutex_);
        pageCut_ = cut;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        kept_.clear();
    }
    // An answer someone else saved, as the save would keep it.
    void keep(QMap<QString, QString> form) {
        std::lock_guard lock(mutex_);
        form.insert("id", QStringLiteral("saved-%1").arg(kept_.size() + 1));
        kept_.append(form);
    }
    qsizetype kept() const {
        std::lock_guard lock(mutex_);
        return kept_.size();
    }
    QString lastId() const {
        std::lock_guard lock(mutex_);
        return kept_.isEmpty() ? QString() : kept_.last().value("id");
    }

private:
    LoopbackServer::Reply save(const LoopbackServer::Request& request) {
        std::lock_guard lock(mutex_);
        const Save how = std::exchange(next_, Save::answer);
        if (how == Save::cutBeforeKeeping) return LoopbackServer::Reply::close();
        auto form = request.form();
        form.insert("id", QStringLiteral("saved-%1").arg(kept_.size() + 1));
        kept_.append(form);
        if (how == Save::cutAfterKeeping) return LoopbackServer::Reply::close();
        return LoopbackServer::Reply::json(composerSaveReply(form.value("id")));
    }
    LoopbackServer::Reply page(const LoopbackServer::Request&) {
        std::lock_guard lock(mutex_);
        if (pageCut_) return LoopbackServer::Reply::close();
        QJsonArray mains;
        QJsonArray replies;
        for (const auto& a : kept_) {
            if (a.value("parentid") == "0") {
                mains.append(QJsonObject{{"mainId", a.value("id")},
                                         {"mainFkQuestionId", a.value("qid")},
                                         {"mainUserName", a.value("userName")},
                                         {"mainFkUnitUserId", a.value("userid")},
                                         {"mainAnswer", a.value("answer")}});
            } else {
                replies.append(QJsonObject{{"secondaryId", a.value("id")},
                                           {"secondaryParentId", a.value("parentid")},
                                           {"secondaryFkQuestionId", a.value("qid")},
                                           {"secondaryUserName", a.value("userName")},
                                           {"secondaryFkUnitUserId", a.value("userid")},
                                           {"secondaryAnswer", a.value("answer")}});
            }
        }
        // The same words, each apart in one thing from what the tests send
        // (as 路飞 to the question, as 娜美 to a9): by this user in another
        // role, and by someone else in the role.
        for (const QString user : {"u1", "u-other"}) {
            const bool same = user == "u-other";
            mains.append(QJsonObject{{"mainId", "other-main-" + user},
                                     {"mainUserName", same ? "路飞" : "乔巴"},
                                     {"mainFkUnitUserId", user},
                                     {"mainAnswer", "断了也要说"}});
            replies.append(QJsonObject{{"secondaryId", "other-reply-" + user},
                                       {"secondaryParentId", "a9"},
                                       {"secondaryUserName", same ? "娜美" : "乔巴"},
                                       {"secondaryFkUnitUserId", user},
                                       {"secondaryAnswer", "断了也要说"}});
        }
        mains.append(QJsonObject{{"mainId", "a9"},
                                 {"mainUserName", "娜美"},
                                 {"mainAnswer", "当然是索隆"},
                                 {"answerSecondaryVos", replies}});
        const QJsonObject body{{"sysResp", QJsonObject{{"code", "000000"}}},
                               {"baseObj", QJsonObject{{"answerNew", mains}}}};
        return LoopbackServer::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    mutable std::mutex mutex_;
    QList<QMap<QString, QString>> kept_;
    Save next_ = Save::answer;
    bool pageCut_ = false;
};

class AnwserViewControllerTest : public QuestionViewScreen {
protected:
    void SetUp() override {
        QuestionViewScreen::SetUp();
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // Logins count: the account decides who is signed in.
        HomeCacheTool::SaveOpenAuthenticState(true);
        server.setReply(kComposerSavePath, LoopbackServer::Reply::json(composerSaveReply("aid-1")));
        server.setReply(kComposerCountPath, LoopbackServer::Reply::json(composerCountReply(3)));
        server.setReply(kComposerIconPath,
                        LoopbackServer::Reply::json(
                            R"({"sysResp":{"code":"000000"},"data":{"photourl":"http://x.test/role.png"}})"));
        nav = BaseNavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        NotificationCenter::defaultCenter().addObserver(
            observing, kSendAnswerSusccessNotification,
            [this](const Notification&) { events << QStringLiteral("notification"); });
        driver.settle();
    }
    void TearDown() override {
        observing.reset();
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
        driver.advance(2);
    }

    std::shared_ptr<AnwserViewController> open(std::shared_ptr<QuestionModel> q,
                                               std::shared_ptr<AnswerModel> a = {},
                                               const QString& cosplay = {}) {
        auto composer = AnwserViewController::create();
        composer->question = std::move(q);
        composer->answer = std::move(a);
        composer->cosplayName = cosplay;
        std::weak_ptr<AnwserViewController> weak = composer;
        composer->coplaySuccessBlock = [this](const std::shared_ptr<UIViewController>&,
                                              const std::shared_ptr<SaveAnswerResult>& r) {
            events << QStringLiteral("block %1").arg(r->aid);
        };
        nav->pushViewController(composer, false);
        driver.settle();
        settleNetwork();
        // Signed in, the addressed role's record (with its plays) arrives.
        if (AppDelegate::isLogin()) {
            EXPECT_TRUE(deliveredWhen([&] { return composer->currentRole()->id == "r1"; }));
        }
        driver.advance(1);  // the role keyboard comes up
        return composer;
    }
    // Every request so far answered and delivered.
    void settleNetwork() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
    }
    // Replies reach the app through the event loop: waits for what a test
    // needs of them rather than for a while.
    bool deliveredWhen(const std::function<bool()>& done) {
        return waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return done();
        });
    }
    void waitForRequests(const QString& path, qsizetype count) {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            return server.requests(path).size() >= count;
        }));
    }
    // Into the text view; whether the composer let the user write.
    bool startWriting(const AnwserViewController& composer) {
        driver.tapView(*composer.messageView()->textView());
        driver.advance(0.5);
        return composer.messageView()->textView()->isFirstResponder();
    }
    // Typed, sent, and the keyboard down again.
    void typeAndSend(const QString& text) {
        ASSERT_TRUE(driver.typeText(text));
        driver.pressReturn();
        driver.advance(0.5);
    }
    std::shared_ptr<ThreerdLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    }
    // Signed out: the login offer, then the anonymous way out.
    void goAnonymous(AnwserViewController& composer) {
        ASSERT_FALSE(startWriting(composer));
        driver.advance(1.0);
        auto login = loginScreen();
        ASSERT_TRUE(login);
        login->loginSuccessBlock()(login, LoginOutcome::anonymous);
        driver.advance(1.0);
        ASSERT_TRUE(composer.anonymity());
        // Back on screen, the composer puts its role keyboard up again.
        ASSERT_EQ(composer.messageView()->state(), quint64(MessageToolView::roleKeyboard));
        ASSERT_TRUE(startWriting(composer));
    }
    // Ready to type as the case's writer: signed in, or anonymous through
    // the login's way out.
    void startWritingAs(AnwserViewController& composer, bool anonymous) {
        if (anonymous) {
            goAnonymous(composer);
        } else {
            ASSERT_TRUE(startWriting(composer));
        }
    }
    // A composer for the next case of a table: nothing asked, shown or
    // scripted yet, signed in as u1 unless anonymous.
    std::shared_ptr<AnwserViewController> openForCase(ComposerSavingServer& saving, bool reply,
                                                      bool anonymous) {
        server.clearRequests();
        events.clear();
        saving.clear();
        UserAccountTool::clearAccount();
        if (!anonymous) signIn("u1");
        return open(reply ? nullptr : composerQuestion(), reply ? composerAnswer() : nullptr);
    }
    QMap<QString, QString> lastSave() const {
        const auto saves = server.requests(kComposerSavePath);
        return saves.isEmpty() ? QMap<QString, QString>() : saves.last().form();
    }
    QString barText(const AnwserViewController& composer) const {
        return composer.messageView()->textView()->text();
    }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
    QStringList events;
    Lifetime observing;
};

}  // namespace

TEST_F(AnwserViewControllerTest, SendsTheFieldsOfEachMode) {
    struct Case {
        const char* label;
        bool withQuestion, withAnswer;
        QString cosplay;
        QString qid, parentid, hfUserName, userName;
    };
    const Case cases[] = {
        {"question", true, false, {}, "q1", "0", "路飞", "路飞"},
        {"answer", false, true, {}, "q1", "a9", "娜美", "娜美"},
        {"both set: question mode", true, true, {}, "q1", "0", "路飞", "路飞"},
        {"cosplay name", false, true, "乔巴", "q1", "a9", "娜美", "乔巴"},
    };
    signIn("u1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.clearRequests();
        auto composer = open(c.withQuestion ? composerQuestion() : nullptr,
                             c.withAnswer ? composerAnswer() : nullptr, c.cosplay);
        EXPECT_EQ(composer->messageView()->headerLabel()->text(),
                  c.cosplay.isEmpty() ? c.hfUserName : c.cosplay);
        ASSERT_TRUE(startWriting(*composer));
        typeAndSend(QStringLiteral("我要和你们一起去"));
        waitForRequests(kComposerSavePath, 1);
        settleNetwork();
        const auto form = lastSave();
        EXPECT_EQ(form.value("userid"), "u1");
        EXPECT_EQ(form.value("qid"), c.qid);
        EXPECT_EQ(form.value("parentid"), c.parentid);
        EXPECT_EQ(form.value("hfUserName"), c.hfUserName);
        EXPECT_EQ(form.value("userName"), c.userName);
        EXPECT_EQ(form.value("answer"), "我要和你们一起去");
        EXPECT_FALSE(form.contains("flag"));
        EXPECT_FALSE(form.contains("userId"));
        EXPECT_FALSE(form.contains("title"));
        nav->popToRootViewControllerAnimated(false);
        driver.advance(1);
    }
    // A text with the form's own characters and a line break arrives as typed.
    auto composer = open(composerQuestion());
    const QString tricky = QStringLiteral("a&b=c%20d+e\n第二行");
    composer->sendAnswer(tricky);
    waitForRequests(kComposerSavePath, 1);
    settleNetwork();
    EXPECT_EQ(lastSave().value("answer"), tricky);
}

TEST_F(AnwserViewControllerTest, WhoMayWrite) {
    struct Case {
        const char* label;
        QString user;   // empty: signed out
        int uses;       // the role's uses on the server
        bool usedRole;  // the role was answered as from this device
        bool writes;
        QString toast;
        bool loginOffered, anonymousOffered;
    };
    const Case cases[] = {
        {"signed out", {}, 0, false, false, "登录后可直接回复", true, true},
        {"signed out, role used", {}, 0, true, false, "登录后可直接回复", true, false},
        {"signed in, no uses", "u1", 0, false, false, "赞数不足，不能扮演该角色", false, false},
        {"signed in, 3 uses", "u1", 3, false, true, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UserAccountTool::clearAccount();
        if (!c.user.isEmpty()) signIn(c.user);
        if (c.usedRole) HomeCacheTool::addAnsweredRoleName(QStringLiteral("路飞"));
        server.setReply(kComposerCountPath, LoopbackServer::Reply::json(composerCountReply(c.uses)));
        auto composer = open(composerQuestion());
        EXPECT_EQ(composer->showCanCosplayCount(), !c.user.isEmpty());
        driver.tapView(*composer->messageView()->textView());
        driver.advance(0.3);
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(driver.visibleTexts().contains(c.toast));
        }
        driver.advance(0.6);  // 0.9 s after the tap
        EXPECT_EQ(composer->messageView()->textView()->isFirstResponder(), c.writes);
        EXPECT_FALSE(loginScreen());
        driver.advance(0.15);
        auto login = loginScreen();
        EXPECT_EQ(bool(login), c.loginOffered);
        if (login) {
            EXPECT_EQ(login->tipsText(), "登录后可直接回复");
            EXPECT_EQ(login->showAnonymous(), c.anonymousOffered);
            if (c.usedRole) {
                EXPECT_TRUE(driver.visibleTexts().contains("此角色已经匿名使用过一次\n登录后可以再次使用"));
            }
            // Back puts the role keyboard up again.
            login->backAction();
            driver.advance(1);
            EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
        }
        nav->popToRootViewControllerAnimated(false);
        driver.advance(3);
    }
    // Anonymous: the login screen's way out lets the user write at once.
    UserAccountTool::clearAccount();
    HomeCacheTool::clearQuestionIdsForAnonymity();
    auto composer = open(composerQuestion());
    goAnonymous(*composer);
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::systemKeyboard));
}

TEST_F(AnwserViewControllerTest, AFailedAnswerGivesTheTextBack) {
    struct Case {
        const char* label;
        LoopbackServer::Reply reply;
        QString toast;
    };
    const Case cases[] = {
        {"HTTP 500", LoopbackServer::Reply::json("{}", 500), "回复失败"},
        {"refused with a message",
         LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"},"msg":"内容含有敏感词"})"),
         "内容含有敏感词"},
        {"refused without a message", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"),
         "回复失败"},
        {"connection cut", LoopbackServer::Reply::close(), "回复失败"},
    };
    signIn("u1");
    auto composer = open(composerQuestion());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.setReply(kComposerSavePath, c.reply);
        const auto before = server.requests(kComposerSavePath).size();
        ASSERT_TRUE(startWriting(*composer));
        typeAndSend(QStringLiteral("这一条会失败"));
        waitForRequests(kComposerSavePath, before + 1);
        EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
        driver.settle();
        EXPECT_TRUE(driver.visibleTexts().contains(c.toast));
        EXPECT_EQ(barText(*composer), "这一条会失败");
        EXPECT_FALSE(composer->isSending());
        EXPECT_EQ(nav->topViewController(), composer);
        EXPECT_TRUE(events.isEmpty());
        composer->messageView()->textView()->setText(QString());
        driver.advance(2);
    }
}

// A save that lost its connection may still have been kept. Every send first
// reads the question's answers; sending the same draft again, that read is
// the look: found there, new since the read before the cut save, it counts as
// sent and is not saved twice; not found, it goes out once more. The page
// also holds the same words by this user in another role and by someone else
// in the role sent as: neither is the lost answer. A page that cannot be read
// sends nothing and keeps the draft.
TEST_F(AnwserViewControllerTest, ADraftResentAfterACutIsSavedOnce) {
    using Save = ComposerSavingServer::Save;
    struct Case {
        const char* label;
        bool reply;      // to the answer a9 instead of the question
        bool anonymous;  // signed out, answering anonymously
        Save first;
        bool pageCutOnce;  // the first look at the page loses its connection too
        QString resent;    // the text sent again; empty: the draft as it was
        QString roleThen;  // the role chosen before sending again; empty: the same
        qsizetype looks;   // question pages read, before each send
        qsizetype saves;   // saves that reached the server
        qsizetype kept;    // answers the server kept
    };
    const QString draft = QStringLiteral("断了也要说");
    const Case cases[] = {
        {"kept, then cut", false, false, Save::cutAfterKeeping, false, {}, {}, 2, 1, 1},
        {"reply kept, then cut", true, false, Save::cutAfterKeeping, false, {}, {}, 2, 1, 1},
        {"cut before keeping", false, false, Save::cutBeforeKeeping, false, {}, {}, 2, 2, 1},
        {"reply cut before keeping", true, false, Save::cutBeforeKeeping, false, {}, {}, 2, 2, 1},
        {"kept, then cut, page cut once", false, false, Save::cutAfterKeeping, true, {}, {}, 3, 1, 1},
        {"kept, then cut, another text", false, false, Save::cutAfterKeeping, false, "改了再发", {}, 2, 2, 2},
        {"kept, then cut, another role", false, false, Save::cutAfterKeeping, false, {}, "乔巴", 2, 2, 2},
        {"reply kept, cut, another role", true, false, Save::cutAfterKeeping, false, {}, "乔巴", 2, 2, 2},
        {"anonymous, kept, then cut", false, true, Save::cutAfterKeeping, false, {}, {}, 2, 1, 1},
        {"anonymous, cut before keeping", false, true, Save::cutBeforeKeeping, false, {}, {}, 2, 2, 1},
        {"anonymous reply, cut before keeping", true, true, Save::cutBeforeKeeping, false, {}, {}, 2, 2, 1},
    };
    ComposerSavingServer saving;
    saving.install(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto composer = openForCase(saving, c.reply, c.anonymous);

        saving.nextSave(c.first);
        startWritingAs(*composer, c.anonymous);
        typeAndSend(draft);
        waitForRequests(kComposerSavePath, 1);
        EXPECT_EQ(lastSave().value("userName"), c.reply ? "娜美" : "路飞");
        EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
        driver.settle();
        EXPECT_TRUE(driver.visibleTexts().contains("回复失败"));
        EXPECT_EQ(barText(*composer), draft);
        driver.advance(2);

        if (c.pageCutOnce) {
            saving.pageCut(true);
            ASSERT_TRUE(startWriting(*composer));
            driver.pressReturn();
            waitForRequests(kComposerPagePath, 2);
            EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
            driver.settle();
            EXPECT_TRUE(driver.visibleTexts().contains("回复失败"));
            EXPECT_EQ(barText(*composer), draft) << "not knowing keeps the draft";
            EXPECT_EQ(server.requests(kComposerSavePath).size(), 1) << "and sends nothing";
            saving.pageCut(false);
            driver.advance(2);
        }

        if (!c.roleThen.isEmpty()) {
            // As the role keyboard does with the role tapped.
            auto role = std::make_shared<RoleModel>();
            role->setRoleName(c.roleThen);
            role->sourceType = RoleModel::kServer;
            UserAccountTool::savenNearestCosPlayRole(role);
        }
        ASSERT_TRUE(startWriting(*composer));
        if (!c.resent.isEmpty()) {
            composer->messageView()->textView()->setText(QString());
            ASSERT_TRUE(driver.typeText(c.resent));
        }
        driver.pressReturn();
        EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
        settleNetwork();
        EXPECT_EQ(server.requests(kComposerPagePath).size(), c.looks);
        EXPECT_EQ(server.requests(kComposerSavePath).size(), c.saves);
        EXPECT_EQ(saving.kept(), c.kept);
        if (!c.roleThen.isEmpty()) {
            EXPECT_EQ(lastSave().value("userName"), c.roleThen);
        }
        // Sent: the block hears of the answer the server kept, the draft is gone.
        EXPECT_EQ(events, (QStringList{QStringLiteral("block %1").arg(saving.lastId()), "notification"}));
        EXPECT_TRUE(barText(*composer).isEmpty());
        EXPECT_FALSE(composer->isSending());
        for (const auto& look : server.requests(kComposerPagePath)) {
            EXPECT_EQ(look.form().value("qid"), "q1");
            EXPECT_EQ(look.form().value("userid"), c.anonymous ? "" : "u1");
        }
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
    // The handlers go before `saving` does.
    server.clearHandler(kComposerSavePath);
    server.clearHandler(kComposerPagePath);
}

// The same words may be on the page before a save is cut: the user's own
// earlier answer, or another anonymous writer's (every anonymous answer has
// the same empty author). Sent again, only an answer that was not on the
// page read before the cut save went out is taken for it; one that was is
// left alone and the draft is saved. Where that page could not be read,
// nothing is taken and the draft goes out again: a repeat, not a loss.
TEST_F(AnwserViewControllerTest, ADraftResentAfterACutTakesOnlyAnAnswerNewToThePage) {
    using Save = ComposerSavingServer::Save;
    enum class Earlier { none, own, anotherAnonymous };
    struct Case {
        const char* label;
        bool reply;       // to the answer a9 instead of the question
        bool anonymous;   // signed out, answering anonymously
        Earlier earlier;  // the same words on the page before the cut save
        Save cut;
        bool pageReadBeforeCut;  // the page read before the cut save got through
        qsizetype saves;         // saves that reached the server, an earlier own one too
        qsizetype kept;          // answers the server kept, the earlier one too
    };
    const QString draft = QStringLiteral("再说一遍也要说");
    const Case cases[] = {
        {"own earlier answer, cut before keeping", false, false, Earlier::own, Save::cutBeforeKeeping, true,
         3, 2},
        {"own earlier reply, cut before keeping", true, false, Earlier::own, Save::cutBeforeKeeping, true, 3,
         2},
        {"anonymous, own earlier answer, cut before keeping", false, true, Earlier::own,
         Save::cutBeforeKeeping, true, 3, 2},
        {"anonymous, own earlier reply, cut before keeping", true, true, Earlier::own, Save::cutBeforeKeeping,
         true, 3, 2},
        {"anonymous, another's anonymous answer, cut before keeping", false, true, Earlier::anotherAnonymous,
         Save::cutBeforeKeeping, true, 2, 2},
        {"anonymous, another's anonymous reply, cut before keeping", true, true, Earlier::anotherAnonymous,
         Save::cutBeforeKeeping, true, 2, 2},
        {"own earlier answer, kept, then cut", false, false, Earlier::own, Save::cutAfterKeeping, true, 2, 2},
        {"anonymous, own earlier answer, kept, then cut", false, true, Earlier::own, Save::cutAfterKeeping,
         true, 2, 2},
        {"anonymous, another's anonymous answer, kept, then cut", false, true, Earlier::anotherAnonymous,
         Save::cutAfterKeeping, true, 1, 2},
        {"page unread before, kept, then cut", false, false, Earlier::none, Save::cutAfterKeeping, false, 2,
         2},
    };
    ComposerSavingServer saving;
    saving.install(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto composer = openForCase(saving, c.reply, c.anonymous);
        startWritingAs(*composer, c.anonymous);
        if (c.earlier == Earlier::own) {
            typeAndSend(draft);
            EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
            settleNetwork();
            ASSERT_EQ(saving.kept(), 1);
            events.clear();
            driver.advance(2);
            ASSERT_TRUE(startWriting(*composer));
        } else if (c.earlier == Earlier::anotherAnonymous) {
            saving.keep({{"qid", "q1"},
                         {"parentid", c.reply ? "a9" : "0"},
                         {"userName", c.reply ? "娜美" : "路飞"},
                         {"userid", ""},
                         {"answer", draft}});
        }
        const auto savesBefore = server.requests(kComposerSavePath).size();

        saving.pageCut(!c.pageReadBeforeCut);
        saving.nextSave(c.cut);
        typeAndSend(draft);
        waitForRequests(kComposerSavePath, savesBefore + 1);
        EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
        driver.settle();
        EXPECT_TRUE(driver.visibleTexts().contains("回复失败"));
        EXPECT_EQ(barText(*composer), draft);
        EXPECT_TRUE(events.isEmpty());
        saving.pageCut(false);
        driver.advance(2);

        ASSERT_TRUE(startWriting(*composer));
        driver.pressReturn();
        EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
        settleNetwork();
        EXPECT_EQ(server.requests(kComposerSavePath).size(), c.saves);
        EXPECT_EQ(saving.kept(), c.kept);
        // Sent: the block hears of the newest answer kept, not the earlier one.
        EXPECT_EQ(events, (QStringList{QStringLiteral("block saved-%1").arg(c.kept), "notification"}));
        EXPECT_TRUE(barText(*composer).isEmpty());
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
    // The handlers go before `saving` does.
    server.clearHandler(kComposerSavePath);
    server.clearHandler(kComposerPagePath);
}

// A save the server refused was not kept: the draft goes out again at once,
// after the page read every send makes; that read cannot be had here, which
// would hold back a draft that was only cut.
TEST_F(AnwserViewControllerTest, ARefusedDraftIsSentAgainWithoutALook) {
    signIn("u1");
    auto composer = open(composerQuestion());
    server.setReply(kComposerSavePath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"},"msg":"稍后再试"})"));
    ASSERT_TRUE(startWriting(*composer));
    typeAndSend(QStringLiteral("被拒了再发"));
    waitForRequests(kComposerSavePath, 1);
    EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
    server.setReply(kComposerSavePath, LoopbackServer::Reply::json(composerSaveReply("aid-2")));
    driver.advance(2);
    ASSERT_TRUE(startWriting(*composer));
    driver.pressReturn();
    EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
    settleNetwork();
    EXPECT_EQ(server.requests(kComposerSavePath).size(), 2);
    EXPECT_EQ(server.requests(kComposerPagePath).size(), 2) << "one read before each save";
    EXPECT_EQ(events, (QStringList{"block aid-2", "notification"}));
}

TEST_F(AnwserViewControllerTest, NoSecondSendWhileOneIsOnItsWay) {
    signIn("u1");
    ComposerReplyGate gate;
    server.setHandler(kComposerSavePath, gate.handler(composerSaveReply("aid-7")));
    auto composer = open(composerQuestion());
    ASSERT_TRUE(startWriting(*composer));
    typeAndSend(QStringLiteral("第一条"));
    waitForRequests(kComposerSavePath, 1);
    EXPECT_TRUE(composer->isSending());

    ASSERT_TRUE(startWriting(*composer));
    ASSERT_TRUE(driver.typeText(QStringLiteral("第二条")));
    driver.pressReturn();
    driver.settle();
    EXPECT_TRUE(driver.visibleTexts().contains("正在发送中"));
    EXPECT_TRUE(composer->messageView()->textView()->isFirstResponder());
    EXPECT_EQ(barText(*composer), "第二条");  // kept, not sent
    gate.open();
    EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
    EXPECT_EQ(server.requests(kComposerSavePath).size(), 1);
    EXPECT_FALSE(composer->isSending());
    EXPECT_EQ(events, (QStringList{"block aid-7", "notification"}));

    // Send works again after the reply.
    ASSERT_TRUE(startWriting(*composer));
    driver.pressReturn();
    waitForRequests(kComposerSavePath, 2);
    settleNetwork();
    EXPECT_EQ(lastSave().value("answer"), "第二条");
}

TEST_F(AnwserViewControllerTest, EachSendTakesItsFlagFromTheLastRole) {
    signIn("u1");
    auto composer = open(composerQuestion());
    auto role = [](quint64 source, const QString& id, const QString& name) {
        auto r = std::make_shared<RoleModel>();
        r->sourceType = source;
        r->id = id;
        r->setRoleName(name);
        return r;
    };
    composer->setAvatarNumberRoleName(QStringLiteral("我的原创"));
    struct Step {
        const char* label;
        std::shared_ptr<RoleModel> last;
        QString flag;  // null: no flag field
    };
    const Step steps[] = {
        {"a shipped role sends its id", role(RoleModel::kLocal, "7", "哪吒"), "7"},
        {"then a server role sends none", role(RoleModel::kServer, "r1", "路飞"), QString()},
        {"the custom role with the avatar number", role(RoleModel::kServer, {}, "我的原创"), composer->tag()},
        {"then a list role sends none", role(RoleModel::kServer, "r2", "索隆"), QString()},
    };
    qsizetype sent = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        UserAccountTool::savenNearestCosPlayRole(s.last);
        composer->sendAnswer(QStringLiteral("换个角色说"));
        waitForRequests(kComposerSavePath, ++sent);
        EXPECT_TRUE(deliveredWhen([&] { return !composer->isSending(); }));
        const auto form = lastSave();
        EXPECT_EQ(form.contains("flag"), !s.flag.isNull());
        EXPECT_EQ(form.value("flag"), s.flag);
        EXPECT_EQ(form.value("userName"), s.last->roleName());
    }
}

TEST_F(AnwserViewControllerTest, ASuccessStoresWhatTheMergeNeedsEvenAfterThePop) {
    struct Case {
        const char* label;
        bool anonymous;
        bool popBeforeReply;
        QStringList events;
        bool storesIds;
    };
    const Case cases[] = {
        {"anonymous, composer popped", true, true, {"notification"}, true},
        {"anonymous, composer open", true, false, {"block aid-42", "notification"}, true},
        {"signed in", false, false, {"block aid-42", "notification"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        events.clear();
        UserAccountTool::clearAccount();
        HomeCacheTool::clearQuestionIdsForAnonymity();
        HomeCacheTool::clearAnswerIds();
        if (!c.anonymous) signIn("u1");
        ComposerReplyGate gate;
        server.setHandler(kComposerSavePath, gate.handler(composerSaveReply("aid-42")));
        const auto before = server.requests(kComposerSavePath).size();
        auto composer = open(composerQuestion());
        startWritingAs(*composer, c.anonymous);
        typeAndSend(QStringLiteral("匿名也要说"));
        waitForRequests(kComposerSavePath, before + 1);
        std::weak_ptr<AnwserViewController> weak = composer;
        if (c.popBeforeReply) {
            nav->popToRootViewControllerAnimated(false);
            composer.reset();
            driver.advance(1);
            ASSERT_TRUE(weak.expired());
        }
        gate.open();
        EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
        driver.settle();
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(driver.visibleTexts().contains("回复成功"));
        EXPECT_TRUE(HomeCacheTool::existWithRoleName(QStringLiteral("路飞")));
        EXPECT_EQ(HomeCacheTool::questionIdsForAnonymity(), c.storesIds ? QStringList{"q1"} : QStringList());
        EXPECT_EQ(HomeCacheTool::answerIds(), c.storesIds ? QStringList{"aid-42"} : QStringList());
        nav->popToRootViewControllerAnimated(false);
        composer.reset();
        driver.advance(2);
        server.setReply(kComposerSavePath, LoopbackServer::Reply::json(composerSaveReply("aid-1")));
    }
}

// Every send reads the question page before the save. A user who sends and
// closes the composer while that page is on its way has still sent it: the
// save goes out with what was sent, and its success is told.
TEST_F(AnwserViewControllerTest, AnAnswerSentGoesOutWhenTheComposerClosesWhileThePageIsRead) {
    signIn("u1");
    ComposerReplyGate gate;
    server.setHandler(kComposerPagePath, gate.handler(R"({"sysResp":{"code":"000000"},"baseObj":{}})"));
    auto composer = open(composerQuestion());
    ASSERT_TRUE(startWriting(*composer));
    typeAndSend(QStringLiteral("发完就走了"));
    waitForRequests(kComposerPagePath, 1);
    EXPECT_TRUE(server.requests(kComposerSavePath).isEmpty()) << "the page first";

    std::weak_ptr<AnwserViewController> weak = composer;
    nav->popToRootViewControllerAnimated(false);
    composer.reset();
    driver.advance(1);
    ASSERT_TRUE(weak.expired());
    gate.open();
    waitForRequests(kComposerSavePath, 1);
    EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
    driver.settle();
    EXPECT_EQ(lastSave().value("answer"), "发完就走了");
    EXPECT_EQ(lastSave().value("userName"), "路飞");
    EXPECT_EQ(lastSave().value("userid"), "u1");
    EXPECT_EQ(events, QStringList{"notification"}) << "no composer left to call back";
    EXPECT_TRUE(driver.visibleTexts().contains("回复成功"));
    server.clearHandler(kComposerPagePath);
}

TEST_F(AnwserViewControllerTest, TheNotificationFollowsABlockThatClosedTheComposer) {
    signIn("u1");
    auto composer = open(composerQuestion());
    composer->coplaySuccessBlock = [this](const std::shared_ptr<UIViewController>& c,
                                          const std::shared_ptr<SaveAnswerResult>&) {
        events << QStringLiteral("block");
        c->navigationController()->popViewControllerAnimated(false);
    };
    std::weak_ptr<AnwserViewController> weak = composer;
    ASSERT_TRUE(startWriting(*composer));
    composer.reset();
    typeAndSend(QStringLiteral("说完就走"));
    waitForRequests(kComposerSavePath, 1);
    EXPECT_TRUE(deliveredWhen([&] { return events.contains("notification"); }));
    driver.advance(1);
    EXPECT_EQ(events, (QStringList{"block", "notification"}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(AnwserViewControllerTest, ALoginChangeLooksTheRoleUpAgain) {
    auto composer = open(composerQuestion());
    // Signed out: no lookup of the role's uses.
    EXPECT_EQ(server.requests(kComposerCountPath).size(), 0);
    EXPECT_EQ(server.requests(kComposerIconPath).size(), 1);
    signIn("u1");
    login_state::post(login_state::Change::LoggedIn);
    waitForRequests(kComposerCountPath, 1);
    EXPECT_TRUE(deliveredWhen([&] { return composer->currentRole()->canusecount == 3; }));
    // The addressed role by name alone (the other lookups are the keyboard's).
    const auto lookups = server.requests(kComposerCountPath);
    ASSERT_TRUE(std::any_of(lookups.begin(), lookups.end(), [](const LoopbackServer::Request& r) {
        const auto form = r.form();
        return form.value("roleNames") == "路飞" && form.value("roleIds").isEmpty() &&
               form.value("userId") == "u1";
    }));
    EXPECT_EQ(composer->currentRole()->canusecount, 3);
    EXPECT_TRUE(startWriting(*composer));
}

TEST_F(AnwserViewControllerTest, BackReturnsToTheSourceScreen) {
    auto source = UIViewController::create();
    nav->pushViewController(source, false);
    nav->pushViewController(UIViewController::create(), false);
    auto composer = open(composerQuestion());
    composer->sourceVC = source;
    composer->back();
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), source);

    auto second = open(composerQuestion());
    second->back();
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), source);
}

TEST_F(AnwserViewControllerTest, RendersTheQuestionAndTheBar) {
    auto composer = open(composerQuestion());
    const CGRect bubble = inWindow(*composer->answerView());
    EXPECT_DOUBLE_EQ(composer->answerView()->frame().origin.x, 10);
    EXPECT_DOUBLE_EQ(composer->answerView()->frame().origin.y, 5);
    EXPECT_EQ(composer->answerView()->titleForState(UIControlState::normal),
              "Hi,路飞\n你最想和谁一起去冒险?");
    EXPECT_FALSE(composer->answerView()->isUserInteractionEnabled());
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
    EXPECT_TRUE(composer->moreButton()->isUserInteractionEnabled());  // the keyboard came up
    const QImage image = shoot("composer_question.png");
    // The bubble's grey text, and the bar's grey band above the panel.
    EXPECT_GT(widget_pixels::count(image, bubble, palette::paleText(), 0), 30);
    const CGRect bar = inWindow(*composer->messageView());
    EXPECT_GT(widget_pixels::count(image, CGRect(bar.minX(), bar.minY() + 2, 40, bar.height() - 4),
                                   UIColor::colorWithWhite(225 / 255.0), 6),
              100);
}

TEST_F(AnwserViewControllerTest, RendersAThreeLineReply) {
    auto composer =
        open(nullptr, composerAnswer(QStringLiteral("海贼王我当定了!\n不管前面有多少风浪\n我们都会一起走")));
    EXPECT_EQ(composer->answerView()->titleForState(UIControlState::normal),
              "娜美\n海贼王我当定了!\n不管前面有多少风浪\n我们都会一起走");
    // Four lines of system 15 inside insets of 20.
    EXPECT_GT(composer->answerView()->frame().height(), 4 * 15 + 40);
    EXPECT_LE(composer->answerView()->frame().width(), 375 - 120 + 40);
    const QImage image = shoot("composer_reply.png");
    EXPECT_GT(widget_pixels::count(image, inWindow(*composer->answerView()), palette::paleText(), 0), 60);
}

TEST_F(AnwserViewControllerTest, RendersTheBarOverTheKeyboardWithItsCounter) {
    signIn("u1");
    auto composer = open(composerQuestion());
    ASSERT_TRUE(startWriting(*composer));
    ASSERT_TRUE(driver.typeText(QString(QStringLiteral("我来回答这个问题")).repeated(5)));
    driver.advance(0.5);
    EXPECT_EQ(composer->messageView()->tipLabel()->text(), "40/80");
    const QImage image = shoot("composer_typing.png");
    const CGRect bar = inWindow(*composer->messageView());
    EXPECT_LT(bar.maxY(), 667 - 150);  // lifted by the keyboard
    EXPECT_GT(widget_pixels::count(image, inWindow(*composer->messageView()->tipLabel()),
                                   UIColor::greenColor(), 60),
              5);
}

TEST_F(AnwserViewControllerTest, OpenHandsEveryOptionToTheComposerItPushes) {
    auto source = UIViewController::create();
    nav->pushViewController(source, false);
    auto question = composerQuestion();
    auto answer = std::make_shared<AnswerModel>();
    auto first = std::make_shared<RoleModel>();
    auto second = std::make_shared<RoleModel>();
    QStringList ran;
    auto composer = AnwserViewController::open(
        *nav, {.question = question,
               .answer = answer,
               .roleArray = {first, second},
               .cosplayName = QStringLiteral("娜美"),
               .coplaySuccessBlock =
                   [&](const std::shared_ptr<UIViewController>& c, const std::shared_ptr<SaveAnswerResult>&) {
                       ran << (c == nav->topViewController() ? "block on top" : "block elsewhere");
                   },
               .sourceVC = source});
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->question, question);
    EXPECT_EQ(composer->answer, answer);
    EXPECT_EQ(composer->roleArray, (QList<std::shared_ptr<RoleModel>>{first, second}));
    EXPECT_EQ(composer->cosplayName, "娜美");
    EXPECT_EQ(composer->sourceVC.lock(), source);
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), composer);
    ASSERT_TRUE(composer->coplaySuccessBlock);
    composer->coplaySuccessBlock(composer, std::make_shared<SaveAnswerResult>());
    EXPECT_EQ(ran, QStringList{"block on top"});

    composer->back();
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), source);
}
