#pragma once

#include "platform/foundation/Error.h"
#include "platform/kits/UIWebViewDelegate.h"
#include "platform/ui/UIView.h"

#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class UIScrollView;
struct WebFetch;

// Shows web pages: HTML and CSS (no scripts) fetched over HTTP, laid out by an
// HTML engine in the pinned system font and drawn into a scroll view that
// fills the web view. Main thread only.
//
// Only http, https and about:blank are loaded (and loadHTMLString); any other
// address fails with NSURLErrorDomain -1002, an empty or malformed one with
// -1000. A load fetches the page, then its stylesheets and pictures (http and
// https, size-capped; pictures as plain downloads of ImageLoader::shared()),
// lays it out at the view's width and shows it; until then the previous page
// stays. An HTTP error status still shows the page the server sent; a
// connection lost, or silent for "webView.timeout" seconds (default 30), before
// the whole page came fails the load (-1005, -1001) and shows nothing of it. A
// new approved load or stopLoading() ends the one in flight, which then fails
// with -999. Links tapped in the page load in place (a fragment of the same
// page scrolls to its anchor).
//
// Pages lay out at the view's width. With scalesPageToFit, a page wider than
// that (fixed widths) is scaled down to fit it; without, it scrolls sideways.
// An opaque web view (the default) puts the page on white; a web view that is
// not opaque shows its background colour wherever the page paints nothing.
//
// Tests and screens with a scripted page use FakeWebView through setFactory.
class UIWebView : public UIView {
public:
    static std::shared_ptr<UIWebView> create(const CGRect& frame = CGRect());
    ~UIWebView() override;

    // What create() makes; null restores the real web view.
    using Factory = std::function<std::shared_ptr<UIWebView>(const CGRect& frame)>;
    static void setFactory(Factory factory);

    // "NSURLErrorDomain": -999 cancelled, -1000 bad URL, -1001 timed out,
    // -1002 unsupported URL, -1003 host not found, -1004 cannot connect,
    // -1005 connection lost, -1103 too large, -1 other. "WebKitErrorDomain"
    // 102: the address answered with something that is no page.
    static const QString errorDomain;

    // A fetch of the page or a stylesheet fails after "webView.timeout"
    // seconds without a byte moving: held to 1 to 600 s, in milliseconds to
    // the nearest.
    static int timeoutMilliseconds();

    std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The scroll view the page is drawn in (fills the web view).
    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales);

    // ---- Loading. Every delegate message comes on a later turn.
    virtual void loadRequest(const QUrl& request);
    // Shows `html`; its links and resources resolve against `baseURL`
    // (about:blank when empty).
    virtual void loadHTMLString(const QString& html, const QUrl& baseURL);
    // Loads the shown (or last asked) address again.
    virtual void reload();
    virtual void stopLoading();
    bool isLoading() const { return loading_; }
    // Loads of every web view under way: from the start of an approved load
    // until its page, with its stylesheets and pictures, shows, or the load
    // fails or is stopped. Zero means no web page is on its way. Scripted
    // loads of a fake are not counted.
    static int loadsInFlight();
    // The address of the page shown (after redirects), or of the load asked
    // for last while none is shown.
    QUrl request() const { return request_; }

    // No script engine: "document.body.offsetHeight" answers the laid-out
    // page's height in points as text ("0" with no page); anything else "".
    virtual QString evaluateScript(const QString& script);

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;

protected:
    explicit UIWebView(const CGRect& frame);

    // The steps every web view shares, fakes included.
    // The delegate's answer, yes when it gives none.
    bool askShouldStart(const QUrl& url, UIWebViewNavigationType type);
    // http, https or about:blank.
    static bool isLoadable(const QUrl& url);
    // -1000 for an empty or malformed address, -1002 for another scheme.
    static Error refusal(const QUrl& url);
    static Error cancelledError();
    void setLoading(bool loading) { loading_ = loading; }
    void setRequest(const QUrl& url) { request_ = url; }
    void sendDidStart();
    void sendDidFinish();
    void sendDidFail(const Error& error);

private:
    struct Engine;
    struct Load;
    void navigate(const QUrl& url, UIWebViewNavigationType type, std::optional<QString> html);
    void begin(const QUrl& url, UIWebViewNavigationType type, std::optional<QString> html);
    void cancelLoad();
    void mainFetched(quint64 serial, const WebFetch& fetch);
    void buildPage(quint64 serial);
    void resourceFetched(quint64 serial);
    void showPage(quint64 serial);
    void layoutPage();
    void tappedPage(CGPoint point);
    Engine& engine();

    std::weak_ptr<UIWebViewDelegate> delegate_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::unique_ptr<Engine> engine_;  // made on the first load
    QUrl request_;
    bool scalesPageToFit_ = false;
    bool loading_ = false;
};
