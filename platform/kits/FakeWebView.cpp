/*
 * Drives the fake web view's loads through queued main-queue turns. Each load call posts a
 * navigate step; begin checks the address and asks the delegate, then marks a serial as waiting,
 * and complete ends that load as scripted. Every posted step is wrapped with weakGuard on the
 * view, so a view gone before its turn gets no callbacks.
 */
#include "platform/kits/FakeWebView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"

#include <cmath>

namespace {

std::weak_ptr<FakeWebView>& lastFake() {
    // Holds the last view made by factory weakly, so lastMade returns null once the test drops it.
    static std::weak_ptr<FakeWebView> last;
    return last;
}

}  // namespace

std::shared_ptr<FakeWebView> FakeWebView::create(const CGRect& frame) {
    return std::shared_ptr<FakeWebView>(new FakeWebView(frame));
}

UIWebView::Factory FakeWebView::factory(std::function<void(FakeWebView&)> setup) {
    return [setup = std::move(setup)](const CGRect& frame) -> std::shared_ptr<UIWebView> {
        auto fake = create(frame);
        if (setup) setup(*fake);
        lastFake() = fake;
        return fake;
    };
}

std::shared_ptr<FakeWebView> FakeWebView::lastMade() {
    return lastFake().lock();
}

void FakeWebView::scriptFinish(CGFloat height) {
    failure_.reset();
    height_ = height;
}

void FakeWebView::scriptFail(const Error& error, std::optional<CGFloat> height) {
    failure_ = error;
    height_ = height;
}

void FakeWebView::loadRequest(const QUrl& request) {
    navigate(request, UIWebViewNavigationType::other, false);
}

void FakeWebView::loadHTMLString(const QString&, const QUrl& baseURL) {
    // A string load passes isString, so begin skips the address checks.
    navigate(baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL,
             UIWebViewNavigationType::other, true);
}

void FakeWebView::reload() {
    if (!request().isEmpty()) navigate(request(), UIWebViewNavigationType::reload, false);
}

void FakeWebView::tapLink(const QUrl& url) {
    navigate(url, UIWebViewNavigationType::linkClicked, false);
}

void FakeWebView::stopLoading() {
    if (!waiting_) return;
    waiting_ = 0;
    setLoading(false);
    // The cancelled failure comes on a later turn, after loading is already false.
    MainQueue::async(weakGuard(sharedView(), [this] { sendDidFail(cancelledError()); }));
}

void FakeWebView::navigate(const QUrl& url, UIWebViewNavigationType type, bool isString) {
    MainQueue::async(weakGuard(sharedView(), [this, url, type, isString] { begin(url, type, isString); }));
}

void FakeWebView::begin(const QUrl& url, UIWebViewNavigationType type, bool isString) {
    if (!isString && (url.isEmpty() || !url.isValid())) {
        sendDidFail(refusal(url));
        return;
    }
    // A delegate refusal ends the load silently, with no failure sent.
    if (!askShouldStart(url, type)) return;
    if (!isString && !isLoadable(url)) {
        sendDidFail(refusal(url));
        return;
    }
    // A load already waiting fails as cancelled before the new one starts.
    if (waiting_) {
        waiting_ = 0;
        sendDidFail(cancelledError());
    }
    const quint64 serial = ++serial_;
    waiting_ = serial;
    started_.append(url);
    // Until a first page finishes, request() follows each started load; after that only complete
    // sets it.
    if (!hasPage_) setRequest(url);
    setLoading(true);
    sendDidStart();
    // The waiting_ check skips queuing when the start callback already ended this load, for
    // example by stopLoading.
    if (!holds_ && waiting_ == serial)
        MainQueue::async(weakGuard(sharedView(), [this, serial] { complete(serial); }));
}

bool FakeWebView::completeLoad() {
    if (!waiting_) return false;
    complete(waiting_);
    return true;
}

void FakeWebView::complete(quint64 serial) {
    // A stale serial, from a load since replaced or stopped, is ignored.
    if (waiting_ != serial) return;
    waiting_ = 0;
    setLoading(false);
    if (height_) shownHeight_ = *height_;
    if (failure_) {
        sendDidFail(*failure_);
        return;
    }
    hasPage_ = true;
    setRequest(started_.back());
    sendDidFinish();
}

QString FakeWebView::evaluateScript(const QString& script) {
    if (script != QLatin1String("document.body.offsetHeight")) return QString(QLatin1String(""));
    // The height is rounded up: 120.2 gives "121".
    return QString::number(std::ceil(shownHeight_));
}
