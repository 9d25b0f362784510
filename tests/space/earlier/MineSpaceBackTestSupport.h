/*
 * Fixture shared by the own-space screen tests. It registers the space types, installs a fake
 * image source as the shared image loader, turns the login switch on, and primes the loopback
 * server's user-info path with a compact sysResp body. open() pushes the screen and settles at
 * once, so a test that needs a stored account calls signIn() before open(). TearDown clears the
 * account and the shared loader before the base fixture tears down.
 */
#pragma once
// The own space with its lists inside, pushed in a test stack against the
// loopback server, with a stored account or none.
#include "api/records/UserModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/earlier/MineSpaceViewControllerBack.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"

class MineSpaceBackTest : public ListScreenTest {
protected:
    static inline const QString kUserInfoPath = QStringLiteral("v153/unituser/getUserInfo.htm");

    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        images = std::make_shared<FakeImageSource>();
        ImageLoader::setShared(ImageLoader::create(images));
        // With the login switch on, only a stored account counts as signed in.
        HomeCacheTool::SaveOpenAuthenticState(true);
        server.setReply(kUserInfoPath, LoopbackServer::Reply::json(okBody()));
    }
    void TearDown() override {
        UserAccountTool::clearAccount();
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }
    // Builds {"sysResp":{"code":code,"msg":""}} as compact JSON, so a test can vary the reply by
    // passing another code.
    static QByteArray okBody(const QString& code = QStringLiteral("000000")) {
        return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}})
            .toJson(QJsonDocument::Compact);
    }
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->user_name = QStringLiteral("橘子汽水");
        me->icon_url = QStringLiteral("http://img.test/me.png");
        UserAccountTool::saveUserAccount(me);
    }
    std::shared_ptr<MineSpaceViewControllerBack> open() {
        screen = MineSpaceViewControllerBack::create();
        show(BaseViewController::create());
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Advances virtual time 0.3 s, drains the loopback server, then advances 0.5 s more so that
    // replies and what they trigger land. Returns whether the network settled.
    bool settle() {
        driver.advance(0.3);
        const bool ok = settleNetwork(server);
        driver.advance(0.5);
        return ok;
    }

    std::shared_ptr<FakeImageSource> images;
    std::shared_ptr<MineSpaceViewControllerBack> screen;
};
