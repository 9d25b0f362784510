/*
 * Gives essence screen tests a shared gtest base. SetUp resets the main screen and installs the
 * shell stores. It then points the shared image loader at an images folder inside a per-test
 * sandbox, shows a white 375 x 667 key window and settles the driver. TearDown undoes these steps
 * in reverse order. Static builders fill answer, reply and question records, and the photo helpers
 * draw an image and wrap it as a PNG loopback reply. Subclasses must call the base SetUp before
 * they touch window or driver.
 */
#pragma once

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/stores/ShellStores.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

// A white 375 x 667 key window, a fresh sandbox and image loader, on the
// virtual clock.
class EssenceScreen : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        installShellStores();
        // The loader writes under the sandbox, so each test starts with an empty image folder.
        ImageLoader::setShared(ImageLoader::create(nullptr, sandbox.path("images")));
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // The window is dropped before the shared loader is cleared, and the screen is reset last,
        // the reverse of SetUp.
        window.reset();
        ImageLoader::setShared(nullptr);
        UIScreen::mainScreen().resetToDefault();
    }

    static std::shared_ptr<MainAnswerModel> mainAnswer(const QString& id, const QString& name,
                                                       const QString& text) {
        auto a = std::make_shared<MainAnswerModel>();
        a->mainId = id;
        a->mainUserName = name;
        a->mainAnswer = text;
        return a;
    }
    static std::shared_ptr<SecondaryAnswerModel> reply(const QString& id, const QString& name,
                                                       const QString& to, const QString& text) {
        auto r = std::make_shared<SecondaryAnswerModel>();
        r->secondaryId = id;
        r->secondaryUserName = name;
        r->secondaryHfUserName = to;
        r->secondaryAnswer = text;
        return r;
    }
    static std::shared_ptr<QuestionModel> question(const QString& role, const QString& text,
                                                   const QString& photo) {
        auto q = std::make_shared<QuestionModel>();
        q->setQuestionName(role);
        q->setQuestionContent(text);
        q->setPhotoUrl(photo);
        return q;
    }

    // A served question photo: a flat teal field with a yellow sun.
    static UIColor essencePhotoColour() {
        // essencePhoto fills its whole field with this colour, so a pixel away from the sun still
        // matches it exactly.
        return UIColor::colorWithRed(70 / 255.0, 150 / 255.0, 160 / 255.0);
    }
    static QImage essencePhoto() {
        QImage photo(300, 160, QImage::Format_RGB32);
        photo.fill(essencePhotoColour().toQColor());
        QPainter p(&photo);
        p.setBrush(QColor(250, 220, 90));
        p.setPen(Qt::NoPen);
        // A sun centred at (60, 50) with radius 25 spans x 35 to 85 and y 25 to 75, which leaves
        // the rest of the 300 x 160 field teal.
        p.drawEllipse(QPointF(60, 50), 25, 25);
        return photo;
    }
    static LoopbackServer::Reply pngReply(const QImage& image) {
        // Only the content type and body are set; every other field keeps the Reply default.
        const QByteArray png = pngBytes(image);
        LoopbackServer::Reply reply;
        reply.headers = {{"Content-Type", "image/png"}};
        reply.body = png;
        return reply;
    }
    // Posted work and background results, without moving the clock.
    static void pumpEssence() {
        // Queued events run first, then any virtual-time work that is already due.
        processPendingEvents();
        VirtualTime::runUntilIdle();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
};
