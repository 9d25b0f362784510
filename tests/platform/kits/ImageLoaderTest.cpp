/*
 * Exercises ImageLoader two ways: against a FakeImageSource driven by VirtualTime, where each test
 * steps queued work with runUntilIdle() and answers fetches by hand through respond(), and over
 * real HTTP against a LoopbackServer, where tests poll with waitUntil() because replies arrive on
 * their own. The fake tests cover the order memory, then disk, then fetch, plus the delegate
 * policy, error codes, view reuse, shared fetches, cancellation and the pending-load count. The
 * HTTP tests cover status handling, size limits, silent or dropped servers, HttpImageSource's
 * in-flight count across sources and the conversion of the time-out setting. Each fixture holds a
 * TestSandbox, and the scale test checks that the disk folder sits inside it.
 */
#include "platform/kits/ImageLoader.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/HttpImageSource.h"
#include "platform/kits/ImageLoaderDelegate.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "tests/support/FloodReply.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes a square of one colour as PNG bytes; side defaults to 8 pixels, and the scale test
// passes 20 so that a 2x name turns it into 10 by 10 points.
QByteArray png(QColor color, int side = 8) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return UIImage(image).pngData();
}

// Reads only the top-left pixel, which is enough because png() fills every pixel with the same
// colour.
QRgb pixel(const UIImage& image) {
    return image.cgImage().pixel(0, 0);
}

// Delegate whose answer each test sets by hand; it records every URL it is asked about, so a test
// can prove the policy was consulted, or never consulted for plain downloads.
class Policy : public ImageLoaderDelegate {
public:
    DelegateAnswer<bool> imageManagerShouldDownloadImage(ImageLoader&, const QString& url) override {
        asked.append(url);
        return answer;
    }
    // An empty answer (std::nullopt) lets the load go on, as the third policy case shows.
    DelegateAnswer<bool> answer;
    QStringList asked;
};

// Holds what a load's completion was last handed; calls is how tests prove that a completion ran
// exactly once or never.
struct Outcome {
    int calls = 0;
    UIImage image;
    std::optional<Error> error;
    QString url;
};

// The completion writes into o by reference, so o must outlive every call of it.
ImageLoader::Completion record(Outcome& o) {
    return [&o](const UIImage& image, const std::optional<Error>& error, const QString& url) {
        ++o.calls;
        o.image = image;
        o.error = error;
        o.url = url;
    };
}

// Gives each test a fresh fake source, loader and 40x40 view. Members are built in declaration
// order, so source exists before loader is created with it. Queued work waits until the test calls
// time.runUntilIdle(), which lets a test look between steps.
class LoaderFake : public ::testing::Test {
protected:
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIImageView> view = UIImageView::create(CGRect(0, 0, 40, 40));
    const UIImage placeholder = UIImage::imageWithData(png(Qt::gray));
    const QString red = u"http://img.test/red.png"_s;
    const QString blue = u"http://img.test/blue.png?imageView2/1/w/90/h/90"_s;
};

TEST_F(LoaderFake, DownloadsDecodesCachesAndShows) {
    Outcome o;
    loader->load(view, red, placeholder, record(o));
    // The placeholder is set inside load() itself, before anything has been queued.
    EXPECT_EQ(view->image(), placeholder);
    // The queue has to run before the fetch is pending at the source. respond() returns 1 here,
    // and 0 for the cancelled download in PlainDownloadSkipsPolicyAndCaches.
    time.runUntilIdle();
    ASSERT_EQ(source->pendingUrls(), QStringList{red});
    EXPECT_EQ(source->respond(red, png(Qt::red)), 1);
    time.runUntilIdle();
    ASSERT_EQ(o.calls, 1);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.url, red);
    EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
    // A decoded picture is written to disk as well as kept in memory.
    EXPECT_GT(loader->diskCacheSize(), 0);

    // Memory hit: shown and answered inside load(), nothing fetched.
    auto other = UIImageView::create();
    Outcome hit;
    loader->load(other, red, placeholder, record(hit));
    EXPECT_EQ(hit.calls, 1);
    EXPECT_EQ(pixel(other->image()), QColor(Qt::red).rgba());
    // fetchCount is still 1, so the second load never reached the source.
    EXPECT_EQ(source->fetchCount(red), 1);

    // After a memory warning the disk answers, still without a fetch.
    loader->clearMemory();
    EXPECT_TRUE(loader->cachedImage(red).isNull());
    Outcome disk;
    loader->load(other, red, placeholder, record(disk));
    // Unlike the memory hit, a disk hit completes on a queued step, so the placeholder shows until
    // the queue runs.
    EXPECT_EQ(other->image(), placeholder);
    time.runUntilIdle();
    EXPECT_EQ(disk.calls, 1);
    EXPECT_EQ(pixel(other->image()), QColor(Qt::red).rgba());
    EXPECT_EQ(source->fetchCount(red), 1);

    // Cleared disk and memory: fetched again.
    loader->clearDisk();
    loader->clearMemory();
    EXPECT_EQ(loader->diskCacheSize(), 0);
    loader->load(other, red);
    EXPECT_TRUE(other->image().isNull());  // no placeholder clears the image
    time.runUntilIdle();
    // fetchCount counts every fetch ever made for the URL, so the refetch brings it to 2.
    EXPECT_EQ(source->fetchCount(red), 2);
}

TEST_F(LoaderFake, PolicyIsAskedFirstAndNoEndsTheLoadWithMinus1100) {
    auto policy = std::make_shared<Policy>();
    // The test holds the only shown owner of policy; resetting it further down checks how the
    // loader treats a delegate that is gone.
    loader->setDelegate(policy);
    // Put the picture in both caches first.
    loader->load(view, red);
    time.runUntilIdle();
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    ASSERT_FALSE(loader->cachedImage(red).isNull());

    struct Case {
        DelegateAnswer<bool> answer;
        bool shown;
    } cases[] = {{false, false}, {true, true}, {std::nullopt, true}};
    for (const auto& c : cases) {
        policy->answer = c.answer;
        policy->asked.clear();
        Outcome o;
        // The picture is already in memory, yet every case expects asked == {red}, so the policy
        // is asked even for a cache hit.
        loader->load(view, red, placeholder, record(o));
        time.runUntilIdle();
        EXPECT_EQ(policy->asked, QStringList{red});
        ASSERT_EQ(o.calls, 1);
        if (c.shown) {
            EXPECT_FALSE(o.error);
            EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
        } else {
            ASSERT_TRUE(o.error);
            // A refusal gives an error in NSURLErrorDomain and a null image, and the view keeps
            // its placeholder.
            EXPECT_EQ(o.error->code, -1100);
            EXPECT_EQ(o.error->domain, u"NSURLErrorDomain"_s);
            EXPECT_TRUE(o.image.isNull());
            EXPECT_EQ(view->image(), placeholder);
        }
    }
    // Across the three case loads nothing was fetched again: each was either served from cache or
    // refused.
    EXPECT_EQ(source->fetchCount(red), 1);

    // A delegate that is gone counts as not implemented.
    policy.reset();
    Outcome o;
    loader->load(view, red, placeholder, record(o));
    EXPECT_FALSE(o.error);
}

TEST_F(LoaderFake, BadUrlsAndBadBytesLeaveThePlaceholder) {
    struct Case {
        QString url;
        // An empty reply means the case expects no fetch at all.
        QByteArray reply;  // empty: no fetch expected
        QString domain;
        qint64 code;
    } cases[] = {
        {u""_s, {}, ImageLoader::errorDomain, -1},
        {u"file:///etc/passwd"_s, {}, u"NSURLErrorDomain"_s, -1002},
        {u"ftp://img.test/a.png"_s, {}, u"NSURLErrorDomain"_s, -1002},
        {u"http://img.test/notes.txt"_s, "not a picture", ImageLoader::errorDomain, -2},
    };
    // The empty URL, the file URL and the ftp URL fail without reaching the source; only the text
    // URL is fetched, and it then fails to decode.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Outcome o;
        loader->load(view, c.url, placeholder, record(o));
        time.runUntilIdle();
        // Only cases that expect a fetch are answered.
        if (!c.reply.isEmpty()) source->respond(c.url, c.reply);
        time.runUntilIdle();
        ASSERT_EQ(o.calls, 1);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain, c.domain);
        EXPECT_EQ(o.error->code, c.code);
        EXPECT_EQ(view->image(), placeholder);
    }
    // fetchedUrls lists every URL the source was ever asked for, so exactly one fetch happened
    // across all four cases.
    EXPECT_EQ(source->fetchedUrls(), QStringList{u"http://img.test/notes.txt"_s});
    EXPECT_EQ(loader->diskCacheSize(), 0);  // undecodable bytes are not kept

    // A transport error is passed on.
    Outcome o;
    loader->load(view, red, placeholder, record(o));
    time.runUntilIdle();
    // respond() also accepts an Error for a failed transfer, and its code reaches the completion
    // unchanged.
    source->respond(red, Error(u"NSURLErrorDomain"_s, -1001, u"timed out"_s));
    time.runUntilIdle();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code, -1001);
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(LoaderFake, ReusedViewNeverShowsTheEarlierPicture) {
    Outcome first, second;
    loader->load(view, red, placeholder, record(first));
    time.runUntilIdle();
    // Loading a new URL into the same view drops the view's earlier fetch, since no other waiter
    // needs it; cancelCount shows that exactly one fetch was cancelled.
    loader->load(view, blue, placeholder, record(second));
    time.runUntilIdle();
    EXPECT_EQ(source->pendingUrls(), QStringList{blue});  // the first fetch was dropped
    EXPECT_EQ(source->cancelCount(), 1);
    source->respond(blue, png(Qt::blue));
    time.runUntilIdle();
    // The superseded completion never runs, not even with an error.
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(pixel(view->image()), QColor(Qt::blue).rgba());
}

TEST_F(LoaderFake, TheSameUrlAgainKeepsTheFetchAndAnswersOnlyTheNewCompletion) {
    Outcome first, second;
    loader->load(view, red, placeholder, record(first));
    time.runUntilIdle();
    // fetchCount of 1 and cancelCount of 0 show that the running fetch is kept, not restarted.
    // first.calls stays 0 because the second load's completion takes the first one's place for
    // this view.
    loader->load(view, red, placeholder, record(second));
    time.runUntilIdle();
    EXPECT_EQ(source->fetchCount(red), 1);
    EXPECT_EQ(source->cancelCount(), 0);
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
}

TEST_F(LoaderFake, OneFetchServesEveryViewAndButtonsGetTheirSlot) {
    auto button = UIButton::create(CGRect(0, 0, 40, 40));
    Outcome a, b, c;
    loader->load(view, red, placeholder, record(a));
    loader->load(button, UIControlState::normal, ImageLoader::ButtonImage::image, red, placeholder,
                 record(b));
    // This load passes an empty placeholder ({}), so before the reply only the normal image slot
    // holds a placeholder.
    loader->load(button, UIControlState::highlighted, ImageLoader::ButtonImage::backgroundImage, red, {},
                 record(c));
    EXPECT_EQ(button->imageForState(UIControlState::normal), placeholder);
    time.runUntilIdle();
    // Three waiters, on one view and two button slots, share a single fetch of red.
    EXPECT_EQ(source->fetchCount(red), 1);
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    EXPECT_EQ(a.calls + b.calls + c.calls, 3);
    EXPECT_EQ(pixel(button->imageForState(UIControlState::normal)), QColor(Qt::red).rgba());
    EXPECT_EQ(pixel(button->backgroundImageForState(UIControlState::highlighted)), QColor(Qt::red).rgba());
    // Each load writes only its own state and slot; the normal background was never loaded, so it
    // stays null.
    EXPECT_TRUE(button->backgroundImageForState(UIControlState::normal).isNull());
}

TEST_F(LoaderFake, CancellingOneWaiterKeepsTheFetchForTheOthers) {
    auto other = UIImageView::create();
    Outcome a, b;
    loader->load(view, red, placeholder, record(a));
    loader->load(other, red, placeholder, record(b));
    time.runUntilIdle();
    // cancelLoads takes the raw view pointer and detaches only that view's waiter. The fetch stays
    // pending because other still waits for it.
    loader->cancelLoads(view.get());
    EXPECT_EQ(source->pendingUrls(), QStringList{red});
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    EXPECT_EQ(a.calls, 0);
    // The cancelled view keeps its placeholder, so the reply is not applied to it.
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(LoaderFake, AGoneViewGetsNothingAndTheCompletionCanReplaceThePicture) {
    Outcome gone;
    loader->load(view, red, placeholder, record(gone));
    time.runUntilIdle();
    // The view is destroyed while its fetch is pending; its completion must not run afterwards.
    view.reset();
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    EXPECT_EQ(gone.calls, 0);
    EXPECT_FALSE(loader->cachedImage(red).isNull());  // still cached for the next view

    auto avatar = UIImageView::create();
    const UIImage circled = UIImage::imageWithData(png(Qt::green));
    // red is in memory now, so this completion runs inside load(), after the loaded picture has
    // been set. An image it sets therefore replaces the loaded one, as the check right after
    // load() shows.
    loader->load(avatar, red, placeholder,
                 [&](const UIImage& image, const std::optional<Error>&, const QString&) {
                     if (!image.isNull()) avatar->setImage(circled);
                 });
    EXPECT_EQ(avatar->image(), circled);
}

TEST_F(LoaderFake, PlainDownloadSkipsPolicyAndCaches) {
    auto policy = std::make_shared<Policy>();
    // The policy would refuse any load; asked stays empty because download() never consults it.
    policy->answer = false;
    loader->setDelegate(policy);
    int calls = 0;
    UIImage got;
    QByteArray bytes;
    // download() hands back both the decoded image and the raw bytes.
    loader->download(red,
                     [&](const UIImage& image, const QByteArray& data, const std::optional<Error>& error) {
                         ++calls;
                         got = image;
                         bytes = data;
                         EXPECT_FALSE(error);
                     });
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pixel(got), QColor(Qt::red).rgba());
    EXPECT_EQ(bytes, png(Qt::red));
    EXPECT_TRUE(policy->asked.isEmpty());
    // Plain downloads fill neither the memory cache nor the disk cache.
    EXPECT_TRUE(loader->cachedImage(red).isNull());
    EXPECT_EQ(loader->diskCacheSize(), 0);

    // download() returns an id that cancelDownload() takes. Once it is cancelled, respond() finds
    // no waiter for blue and returns 0.
    const quint64 id = loader->download(blue, [&](auto&&...) { ++calls; });
    loader->cancelDownload(id);
    EXPECT_EQ(source->respond(blue, png(Qt::blue)), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoaderFake, TheApplicationsMemoryWarningEmptiesOnlyTheMemoryCache) {
    // A second loader on the same source, made only so it can be destroyed before the warning.
    auto other = ImageLoader::create(source);
    loader->load(view, red);
    time.runUntilIdle();
    source->respond(red, png(Qt::red));
    time.runUntilIdle();
    ASSERT_FALSE(loader->cachedImage(red).isNull());
    other.reset();  // a loader that is gone is not called

    // The warning reaches loader through the shared application: its memory cache drops to zero
    // cost while its disk files stay.
    UIApplication::sharedApplication().simulateMemoryWarning();
    EXPECT_TRUE(loader->cachedImage(red).isNull());
    EXPECT_EQ(loader->memoryCost(), 0);
    EXPECT_GT(loader->diskCacheSize(), 0);

    // The disk still answers.
    Outcome o;
    // A disk hit after the warning still needs no fetch, so fetchCount stays 1.
    loader->load(view, red, placeholder, record(o));
    time.runUntilIdle();
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(source->fetchCount(red), 1);
}

// What waits for the pictures to land waits for plain downloads as well as
// view loads: each counts until its completion ran, or it was cancelled.
TEST_F(LoaderFake, PendingLoadsCountViewLoadsAndDownloadsUntilTheyLand) {
    EXPECT_EQ(loader->pendingLoadCount(), 0);
    int downloaded = 0;
    loader->load(view, red);
    loader->download(blue, [&](auto&&...) { ++downloaded; });
    const quint64 dropped = loader->download(red, [&](auto&&...) { ++downloaded; });
    time.runUntilIdle();
    // Three are counted: the view load and both downloads, even though two of them target red.
    EXPECT_EQ(loader->pendingLoadCount(), 3);
    loader->cancelDownload(dropped);
    // Cancelling a download takes it out of the count at once.
    EXPECT_EQ(loader->pendingLoadCount(), 2);
    // Answered: still counted while the bytes decode.
    ASSERT_EQ(source->respond(blue, png(Qt::blue)), 1);
    EXPECT_EQ(loader->pendingLoadCount(), 2);
    time.runUntilIdle();
    EXPECT_EQ(downloaded, 1);
    // After blue's decode and completion, only the view load remains.
    EXPECT_EQ(loader->pendingLoadCount(), 1);
    ASSERT_EQ(source->respond(red, png(Qt::red)), 1);
    time.runUntilIdle();
    EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
    EXPECT_EQ(loader->pendingLoadCount(), 0);
    // The cancelled red download stays silent even though the view's fetch of red was answered.
    EXPECT_EQ(downloaded, 1);
}

TEST_F(LoaderFake, ACancelledDownloadStaysSilentEvenWhileItsBytesDecode) {
    int calls = 0;
    const quint64 id = loader->download(red, [&](auto&&...) { ++calls; });
    ASSERT_EQ(source->respond(red, png(Qt::red)), 1);  // the decode is now queued
    // The cancel comes after the reply but before the queued decode runs, and it must still
    // suppress the completion.
    loader->cancelDownload(id);
    time.runUntilIdle();
    EXPECT_EQ(calls, 0);
    loader->cancelDownload(id);  // twice is harmless
}

TEST_F(LoaderFake, ScaleFromTheFileNameAndDiskCacheInTheSandbox) {
    const QString retina = u"http://img.test/icon@2x.png"_s;
    Outcome o;
    loader->load(view, retina, placeholder, record(o));
    time.runUntilIdle();
    source->respond(retina, png(Qt::red, 20));
    time.runUntilIdle();
    // The @2x in the file name sets scale 2, so the 20-pixel PNG measures 10 by 10 points.
    EXPECT_EQ(view->image().scale(), 2);
    EXPECT_EQ(view->image().size(), CGSize(10, 10));
    EXPECT_TRUE(loader->diskFolder().startsWith(sandbox.root()));
    // The one picture produced exactly one cached file.
    EXPECT_EQ(QDir(loader->diskFolder()).entryList(QDir::Files).size(), 1);
}

// ---- Over real HTTP.

LoopbackServer::Reply reply(const QByteArray& body, int status = 200) {
    // Only status and body are set here; tests then adjust gate, contentLength, stream or cutAfter
    // on the result.
    LoopbackServer::Reply r;
    r.status = status;
    r.body = body;
    return r;
}

// Uses the loader's default source against a loopback server. TearDown resets Settings because
// tests here change maxBytes and timeout, and those values would otherwise reach later tests.
class LoaderHttp : public ::testing::Test {
protected:
    void TearDown() override { Settings::reset(); }

    TestSandbox sandbox;
    LoopbackServer server;
    std::shared_ptr<ImageLoader> loader = ImageLoader::create();
};

TEST_F(LoaderHttp, ALateReplyForAReusedCellIsNeverShown) {
    // The slow reply is held until the fast one has landed.
    auto held = reply(png(Qt::red));
    // A gated reply is held until release() names its gate, and heldCount shows when the request
    // has arrived at the server.
    held.gate = u"slow"_s;
    server.setReply(u"slow.png"_s, held);
    server.setReply(u"fast.png"_s, reply(png(Qt::blue)));
    auto cell = UIImageView::create();
    Outcome slow, fast;
    loader->load(cell, server.url(u"slow.png"_s), {}, record(slow));
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(u"slow"_s) == 1; }));
    // The same cell is reused for fast.png while slow.png is still held.
    loader->load(cell, server.url(u"fast.png"_s), {}, record(fast));
    ASSERT_TRUE(waitUntil([&] { return fast.calls == 1; }));
    server.release(u"slow"_s);
    // Once the server has sent the slow reply, a delivery of it would be queued.
    ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }));
    // Drains any queued delivery, so a late slow reply has had every chance to reach the cell
    // before the checks.
    processPendingEvents();
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(pixel(cell->image()), QColor(Qt::blue).rgba());
}

TEST_F(LoaderHttp, HttpErrorsFailAndNothingIsCached) {
    auto view = UIImageView::create();
    // 400 opens the error range; a picture body does not make it a picture.
    for (const int status : {400, 404, 500}) {
        SCOPED_TRACE(status);
        const QString path = QStringLiteral("error%1.png").arg(status);
        server.setReply(path, reply(status == 400 ? png(Qt::green) : QByteArray("nope"), status));
        Outcome missing;
        loader->load(view, server.url(path), {}, record(missing));
        ASSERT_TRUE(waitUntil([&] { return missing.calls == 1; }));
        ASSERT_TRUE(missing.error);
        // Each status in the range fails with -1011, and the disk is still empty after each one.
        EXPECT_EQ(missing.error->code, -1011);
        EXPECT_EQ(loader->diskCacheSize(), 0);
    }

    server.setReply(u"ok.png"_s, reply(png(Qt::red)));
    Outcome ok;

    // The same view then loads normally, so the earlier failures leave nothing behind that blocks
    // it.
    loader->load(view, server.url(u"ok.png"_s), {}, record(ok));
    ASSERT_TRUE(waitUntil([&] { return ok.calls == 1; }));
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
    EXPECT_GT(loader->diskCacheSize(), 0);
}

TEST_F(LoaderHttp, OversizedPicturesAreStoppedWithOrWithoutALength) {
    // The cap is lowered to 4096 bytes; the body is a valid PNG followed by 64 KiB of filler, far
    // past the cap.
    Settings::set(u"imageLoader.maxBytes"_s, 4096);
    QByteArray big(64 * 1024, 'x');
    big.prepend(png(Qt::red));
    struct Case {
        QString path;
        bool contentLength;
    } cases[] = {{u"sized.png"_s, true}, {u"streamed.png"_s, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        LoopbackServer::Reply r = reply(big);
        // One case announces the size in the head and the other sends no length, so the limit also
        // has to hold while the body is being counted.
        r.contentLength = c.contentLength;
        server.setReply(c.path, r);
        auto view = UIImageView::create();
        Outcome o;
        loader->load(view, server.url(c.path), {}, record(o));
        ASSERT_TRUE(waitUntil([&] { return o.calls == 1; }));
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code, -1103);
    }
    EXPECT_EQ(loader->diskCacheSize(), 0);
}

// A server that floods the connection is stopped near the limit: the
// network thread reads no further ahead than the loader has taken.
TEST_F(LoaderHttp, AFloodIsStoppedNearTheLimit) {
    // The cap is 1 MiB against a 256 MiB flood; sent has to stay under 16 MiB, so reading stops
    // far short of what the server offers.
    Settings::set(u"imageLoader.maxBytes"_s, 1 << 20);
    const FloodReply flood = floodReply(qint64(256) << 20, "image/png");
    server.setReply(u"flood.png"_s, flood.reply);
    auto view = UIImageView::create();
    Outcome o;
    loader->load(view, server.url(u"flood.png"_s), {}, record(o));
    ASSERT_TRUE(waitUntil([&] { return o.calls == 1; }, 60000));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code, -1103);
    EXPECT_LT(flood.sent->load(), qint64(16) << 20) << "read far ahead of the limit";
    EXPECT_EQ(loader->diskCacheSize(), 0);

    // A picture many times what is read ahead still arrives whole.
    QByteArray large = png(Qt::red);
    large += QByteArray((900 << 10) - large.size(), '\0');
    server.setReply(u"large.png"_s, reply(large));
    Outcome ok;
    loader->load(view, server.url(u"large.png"_s), {}, record(ok));
    ASSERT_TRUE(waitUntil([&] { return ok.calls == 1; }, 30000));
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(pixel(view->image()), QColor(Qt::red).rgba());
}

// A picture whose server goes silent, before or after the head, fails
// with the time-out's code once the time-out has passed without a byte; one
// whose connection drops after the head with the lost connection's code.
// Nothing of it is shown or kept.
TEST_F(LoaderHttp, ASilentOrDroppedPictureFailsWithItsCode) {
    // A 1-second time-out keeps the silent cases short.
    Settings::set(u"imageLoader.timeout"_s, 1);
    const QByteArray picture = png(Qt::red);
    LoopbackServer::Reply stalled = reply({});
    // The first chunk is the PNG's first 20 bytes; with a pause of 600000 ms, no later chunk
    // arrives while the test runs.
    stalled.stream = [picture](qint64 sent) { return sent == 0 ? picture.left(20) : picture; };
    stalled.streamPauseMs = 600000;  // outlasts the test
    LoopbackServer::Reply cut = reply(picture);
    // cutAfter = 20 drops the connection partway through the picture.
    cut.cutAfter = 20;
    // hang() sends nothing at all for silent.png, not even the head.
    server.setReply(u"silent.png"_s, LoopbackServer::Reply::hang());
    server.setReply(u"stalled.png"_s, stalled);
    server.setReply(u"cut.png"_s, cut);
    const struct {
        QString path;
        qint64 code;
    } cases[] = {{u"silent.png"_s, -1001}, {u"stalled.png"_s, -1001}, {u"cut.png"_s, -1005}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto view = UIImageView::create();
        const UIImage placeholder = UIImage::imageWithData(png(Qt::gray));
        Outcome o;
        loader->load(view, server.url(c.path), placeholder, record(o));
        ASSERT_TRUE(waitUntil([&] { return o.calls == 1; }, 30000));
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain, u"NSURLErrorDomain"_s);
        EXPECT_EQ(o.error->code, c.code);
        EXPECT_EQ(view->image(), placeholder);
    }
    EXPECT_EQ(loader->diskCacheSize(), 0);
}

// Every source's fetches count in fetchesInFlight() from the ask until the
// answer is handed over, the fetch is cancelled or its source goes: zero
// means no picture is still on its way to the server.
TEST_F(LoaderHttp, FetchesInFlightCountEveryPictureOnItsWay) {
    auto held = reply(png(Qt::red));
    held.gate = u"held"_s;
    server.setReply(u"held.png"_s, held);
    server.setReply(u"ok.png"_s, reply(png(Qt::blue)));
    // fetchesInFlight() is one count shared by all HttpImageSource objects, so it must start at
    // zero for the numbers below to hold.
    ASSERT_EQ(HttpImageSource::fetchesInFlight(), 0);
    HttpImageSource one;
    auto two = std::make_unique<HttpImageSource>();
    int answered = 0;
    auto count = [&](const Result<QByteArray>&) { ++answered; };
    one.fetch(QUrl(server.url(u"ok.png"_s)), count);
    one.fetch(QUrl(u"ftp://127.0.0.1/x.png"_s), count);  // refused on a later turn
    const quint64 dropped = one.fetch(QUrl(server.url(u"held.png"_s)), count);
    two->fetch(QUrl(server.url(u"held.png"_s)), count);
    // Four asks across both sources, counting the ftp one that has not yet been refused;
    // pendingCount() is per source, so one reports 3.
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 4);
    EXPECT_EQ(one.pendingCount(), 3);

    // The ok.png answer and the ftp refusal make answered 2, while the two held.png requests wait
    // at the server, which leaves 2 in flight.
    ASSERT_TRUE(waitUntil([&] { return answered == 2 && server.heldCount(u"held"_s) == 2; }));
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 2);
    one.cancel(dropped);
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 1);
    one.cancel(dropped);  // twice counts once
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 1);
    // Destroying a source takes its fetches out of the count.
    two.reset();
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 0);
    server.release(u"held"_s);
    ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }));
    processPendingEvents();
    // The released held replies reach no callback: one fetch was cancelled, and the other's source
    // is gone.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(HttpImageSource::fetchesInFlight(), 0);
}

TEST_F(LoaderHttp, PlainDownloadsRefuseOtherSchemes) {
    std::optional<Error> error;
    int calls = 0;
    loader->download(u"file:///etc/passwd"_s,
                     [&](const UIImage& image, const QByteArray& data, const std::optional<Error>& e) {
                         ++calls;
                         EXPECT_TRUE(image.isNull());
                         EXPECT_TRUE(data.isEmpty());
                         error = e;
                     });
    EXPECT_EQ(calls, 0);  // never inside the call
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, -1002);
    // Passes an empty completion; the refusal is then dropped together with the loader before it
    // can be delivered.
    loader->download(u"ftp://127.0.0.1/x.png"_s, {});
    loader.reset();  // pending refusals die with the loader
    processPendingEvents();
}

// The fetch time-out goes to the request in milliseconds to the nearest,
// held to 1 to 600 s.
TEST(HttpImageSourceTimeOut, SecondsBecomeMillisecondsToTheNearest) {
    // Unset or unreadable values (nan, soon) fall back to 15000 ms. 0.2 is raised to the 1 s floor
    // and 5000 is held to 600 s. 2.0006 s is 2000.6 ms, which rounds to 2001.
    const struct {
        QVariant seconds;
        int ms;
    } cases[] = {
        {QVariant(), 15000}, {2.5, 2500},    {u"1.001"_s, 1001}, {u"2.0006"_s, 2001},
        {0.2, 1000},         {5000, 600000}, {u"nan"_s, 15000},  {u"soon"_s, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds.toString().toStdString());
        // Resetting before each case keeps an earlier case's value out of a case that leaves the
        // setting unset.
        Settings::reset();
        if (c.seconds.isValid()) Settings::set(u"imageLoader.timeout"_s, c.seconds);
        EXPECT_EQ(HttpImageSource::timeoutMilliseconds(), c.ms);
    }
    Settings::reset();
}

}  // namespace
