/*
 * Implements a web view that fetches a page over HTTP(S) or takes an HTML string, decodes it,
 * pulls in its stylesheets and pictures in bounded rounds, lays it out into a WebDocument and
 * draws it in a PageView inside a scroll view. Every navigation is queued on the main queue and
 * run by begin(), which consults the delegate and then creates a Load with a fresh serial. Each
 * asynchronous answer checks that serial, so answers for a replaced or cancelled load are dropped.
 * buildPage() and resourceFetched() loop until a round brings no stylesheet or the round limit is
 * hit, and showPage() moves the finished document into the Engine and tells the delegate.
 */
#include "platform/kits/UIWebView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/FollowingReply.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/WebDocument.h"
#include "platform/kits/WebReplyFailure.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtGui/QPainter>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <unicode/ucnv.h>

#include <cmath>

// One fetched address: the body, or the error that stopped it.
struct WebFetch {
    // fetch sets either error or the body with its type and charset, never both; url is filled in
    // either case.
    std::optional<Error> error;
    QByteArray body;
    QString contentType;  // lower case, without parameters
    QString charset;      // from the Content-Type header
    QUrl url;             // after redirects
};

namespace {

// Caps of 8 MiB for a page and 2 MiB for a stylesheet; a body that passes its cap is aborted
// mid-transfer.
constexpr qint64 kMaxPageBytes = 8 << 20;
constexpr qint64 kMaxStyleSheetBytes = 2 << 20;
// Counts the requests of one load over all its rounds, stylesheets and pictures together.
constexpr int kMaxResources = 64;
// Stylesheets may bring in further sheets and pictures: a few rounds at most.
constexpr int kMaxRounds = 3;

int g_loadsInFlight = 0;  // main thread only

UIWebView::Factory& installedFactory() {
    static UIWebView::Factory factory;
    return factory;
}

bool isHttp(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// GET over `net`, at most `maxBytes`, http(s) all the way (redirects too).
// The completion runs on the main thread, unless the reply is aborted by
// its owner first.
QNetworkReply* fetch(QNetworkAccessManager& net, const QUrl& url, qint64 maxBytes,
                     std::function<void(const WebFetch&)> done) {
    QNetworkRequest request(url);
    // The redirect rules and the transfer timeout travel on the request handed to FollowingReply;
    // the timeout comes from the webView.timeout setting.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(UIWebView::timeoutMilliseconds());
    QNetworkReply* reply =
        FollowingReply::start(request, [&net](const QNetworkRequest& one) { return net.get(one); });
    // Shared by the two handlers below; once tooLarge is set, no further bytes are appended.
    auto tooLarge = std::make_shared<bool>(false);
    auto body = std::make_shared<QByteArray>();
    // Taken as it comes (the network thread reads no further ahead), and
    // stopped once past the cap.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, tooLarge, body] {
        if (*tooLarge) return;
        *body += reply->readAll();
        // Example: with an 8 MiB cap, a chunk that takes the total to 8 MiB + 1 byte drops
        // everything read so far and aborts; the abort emits finished, which then reports the size
        // error.
        if (body->size() <= maxBytes) return;
        *tooLarge = true;
        *body = QByteArray();
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, body, done = std::move(done)] {
        // deleteLater, not delete, because the reply is still emitting finished.
        reply->deleteLater();
        WebFetch f;
        f.url = reply->url();
        // Bytes that readyRead has not yet taken are appended here; after an abort nothing is.
        if (!*tooLarge) *body += reply->readAll();
        if (*tooLarge) {
            f.error = webUrlError(-1103, QStringLiteral("resource exceeds maximum size"));
        } else if (!isHttp(f.url)) {
            f.error = webUrlError(-1002, QStringLiteral("unsupported URL"));
        } else if (std::optional<Error> failure = webReplyFailure(*reply, body->size())) {
            f.error = *failure;
        } else {
            // The whole answer: an HTTP error status's own page is a page too.
            f.body = *body;
            const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
            // Example: "Text/HTML; Charset=\"GBK\"" gives the type "text/html" and the charset GBK
            // with its quotes removed; when several charset parameters appear, the last one wins.
            const QStringList parts = type.split(u';');
            f.contentType = parts.value(0).trimmed().toLower();
            for (const QString& p : parts.mid(1)) {
                const QString param = p.trimmed();
                if (param.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
                    f.charset = param.mid(8).remove(u'"').remove(u'\'').trimmed();
            }
        }
        done(f);
    });
    return reply;
}

// Returns a null QString when ICU cannot open the named converter or the conversion fails, which
// decodePageText takes as the signal to fall back to UTF-8.
QString decodeWithIcu(const QByteArray& bytes, const QString& charset) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(charset.toLatin1().constData(), &status);
    if (U_FAILURE(status)) return {};
    QString out;
    // The first try allows one UTF-16 unit per input byte plus 16; if that is too small, ICU
    // reports the needed length in n and the conversion runs again with n + 1 units.
    out.resize(bytes.size() + 16);
    status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                              bytes.constData(), int32_t(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(n + 1);
        status = U_ZERO_ERROR;
        n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.constData(),
                          int32_t(bytes.size()), &status);
    }
    ucnv_close(conv);
    if (U_FAILURE(status)) return {};
    // Cuts the string down to the units actually written.
    out.resize(n);
    return out;
}

// The page's text: a byte-order mark, else the header's charset, else a
// <meta> charset near the top, else UTF-8. Qt decodes the Unicode forms and
// Latin-1; ICU the rest (GBK, Big5, Shift_JIS...).
QString decodePageText(const QByteArray& bytes, QString charset) {
    // A byte-order mark overrides any declared charset.
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    if (charset.isEmpty()) {
        static const QRegularExpression meta(
            QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_:.\-]+))"),
            QRegularExpression::CaseInsensitiveOption);
        // Only the first 2048 bytes are searched, read as Latin-1 so that every byte maps to one
        // character and the ASCII pattern still matches.
        const QRegularExpressionMatch m = meta.match(QString::fromLatin1(bytes.left(2048)));
        if (m.hasMatch()) charset = m.captured(1);
    }
    if (!charset.isEmpty()) {
        // A name neither Qt nor ICU knows falls through to UTF-8 rather than failing the page.
        if (auto e = QStringConverter::encodingForName(charset.toLatin1().constData())) {
            QStringDecoder decoder(*e);
            return decoder.decode(bytes);
        }
        const QString viaIcu = decodeWithIcu(bytes, charset);
        if (!viaIcu.isNull()) return viaIcu;
    }
    return QString::fromUtf8(bytes);
}

QString htmlEscaped(const QString& s) {
    return s.toHtmlEscaped();
}

// The view the page is drawn into, inside the scroll view.
class PageView final : public UIView {
public:
    // Taps reach onTap in page coordinates: a tap at (200, 100) in a view scaled by 0.5 arrives as
    // (400, 200). The recognizer holds the view weakly, so the view does not keep itself alive
    // through its own recognizer.
    static std::shared_ptr<PageView> create(std::function<void(CGPoint)> onTap) {
        auto view = std::shared_ptr<PageView>(new PageView());
        auto tap = UITapGestureRecognizer::create();
        std::weak_ptr<PageView> weak = view;
        tap->addAction([weak, onTap = std::move(onTap)](UIGestureRecognizer& r) {
            auto self = weak.lock();
            if (!self || r.state() != UIGestureRecognizerState::ended) return;
            const CGPoint p = r.locationInView(self.get());
            onTap(CGPoint(p.x / self->scale, p.y / self->scale));
        });
        view->addGestureRecognizer(tap);
        return view;
    }

    // Only the part inside both the bounds and the painter's clip is drawn, converted back to
    // unscaled page coordinates, so a tall page redraws just the exposed strip.
    void drawRect(QPainter& painter) override {
        if (!document) return;
        QRectF visible = bounds().toQRectF();
        if (painter.hasClipping()) visible &= painter.clipBoundingRect();
        if (visible.isEmpty()) return;
        painter.scale(scale, scale);
        const CGRect clip(visible.x() / scale, visible.y() / scale, visible.width() / scale,
                          visible.height() / scale);
        document->draw(painter, clip);
    }

    std::shared_ptr<WebDocument> document;
    // Page-to-view factor set by layoutPage: 1 unless fitting shrinks a wide page.
    CGFloat scale = 1;

private:
    // Not opaque, so what lies behind it, such as the web view's white fill, shows through.
    PageView() : UIView(CGRect()) { setOpaque(false); }
};

}  // namespace

const QString UIWebView::errorDomain = QStringLiteral("NSURLErrorDomain");

// One navigation in progress. The Engine holds at most one at a time, and its serial ties
// asynchronous answers to it.
struct UIWebView::Load {
    // A load counts in loadsInFlight() for as long as it exists.
    Load() { ++g_loadsInFlight; }
    ~Load() { --g_loadsInFlight; }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

    quint64 serial = 0;
    QUrl url;
    std::optional<QString> html;  // loadHTMLString's text, else fetched
    QString text;
    std::shared_ptr<WebResources> resources = std::make_shared<WebResources>();
    std::shared_ptr<WebDocument> document;
    // QPointer, so replies Qt has already deleted read as null and are skipped when cancelling.
    std::vector<QPointer<QNetworkReply>> replies;
    // Page pictures are plain downloads of the image loader.
    std::weak_ptr<ImageLoader> loader;
    std::vector<quint64> downloads;
    // Resource answers still outstanding in the current round.
    int pending = 0;
    // Requests made over all rounds, checked against kMaxResources.
    int requested = 0;
    int round = 0;
    // Whether any stylesheet answer, failed ones included, came in this round; this decides
    // between rebuilding and showing.
    bool styleSheetsArrived = false;
};

// Created on first navigation. It keeps the shown page apart from the load in progress, so the old
// page stays on screen until a new one lands.
struct UIWebView::Engine {
    std::unique_ptr<QNetworkAccessManager> net;
    std::shared_ptr<PageView> pageView;
    std::shared_ptr<WebDocument> page;
    CGFloat scale = 1;
    CGSize pageSize;
    std::optional<QString> pageHtml;  // the shown page's text when it came as a string
    quint64 serial = 0;
    std::unique_ptr<Load> load;

    QNetworkAccessManager& network() {
        if (!net) net = std::make_unique<QNetworkAccessManager>();
        return *net;
    }
};

// A factory that returns null falls back to the built-in view.
std::shared_ptr<UIWebView> UIWebView::create(const CGRect& frame) {
    if (const Factory& f = installedFactory()) {
        if (auto made = f(frame)) return made;
    }
    return std::shared_ptr<UIWebView>(new UIWebView(frame));
}

void UIWebView::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

UIWebView::UIWebView(const CGRect& frame) : UIView(frame) {
    // The scroll view fills the web view and resizes with it.
    scrollView_ = UIScrollView::create(CGRect(CGPoint(), frame.size));
    scrollView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    scrollView_->setOpaque(false);
    addSubview(scrollView_);
}

// Disconnecting before the abort means the finished handler, which the abort triggers, never runs;
// unlike cancelLoad, nothing here touches the loading state or the delegate.
UIWebView::~UIWebView() {
    if (engine_ && engine_->load) {
        for (auto& r : engine_->load->replies)
            if (r) {
                r->disconnect();
                r->abort();
            }
        if (auto loader = engine_->load->loader.lock())
            for (quint64 id : engine_->load->downloads) loader->cancelDownload(id);
    }
}

// The page view's tap callback holds the web view weakly, because the web view owns the page view
// through its scroll view.
UIWebView::Engine& UIWebView::engine() {
    if (!engine_) {
        engine_ = std::make_unique<Engine>();
        std::weak_ptr<UIView> weak = sharedView();
        engine_->pageView = PageView::create([weak](CGPoint p) {
            if (auto self = std::static_pointer_cast<UIWebView>(weak.lock())) self->tappedPage(p);
        });
        scrollView_->addSubview(engine_->pageView);
    }
    return *engine_;
}

void UIWebView::setScalesPageToFit(bool scales) {
    if (scales == scalesPageToFit_) return;
    scalesPageToFit_ = scales;
    if (engine_ && engine_->page) layoutPage();
}

// ---- Shared steps.

bool UIWebView::askShouldStart(const QUrl& url, UIWebViewNavigationType type) {
    // With no delegate, or a delegate that gives no answer, loading goes ahead.
    auto d = delegate();
    if (!d) return true;
    auto self = sharedView();
    return d->shouldStartLoadWithRequest(*this, url, type).value_or(true);
}

bool UIWebView::isLoadable(const QUrl& url) {
    if (!url.isValid()) return false;
    // An http(s) URL with a host passes, as does about:blank; an http URL without a host, and
    // file: or tel: URLs, do not.
    return (isHttp(url) && !url.host().isEmpty()) || url.toString() == QLatin1String("about:blank");
}

// An empty or invalid URL, one without a scheme, or an http(s) URL that failed isLoadable reports
// bad URL (-1000); any other scheme reports unsupported URL (-1002).
Error UIWebView::refusal(const QUrl& url) {
    if (url.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return webUrlError(-1000, QStringLiteral("bad URL"));
    if (isHttp(url)) return webUrlError(-1000, QStringLiteral("bad URL"));
    return webUrlError(-1002, QStringLiteral("unsupported URL"));
}

int UIWebView::timeoutMilliseconds() {
    // Example: 0 gives 1 second, 1000 gives 600 seconds, and an absent setting gives 30 seconds,
    // each then converted by Clock.
    const double seconds = Settings::number(QStringLiteral("webView.timeout"), 30);
    // "nan" reads as a number; it is taken as none.
    return int(Clock::milliseconds(std::isnan(seconds) ? 30.0 : qBound(1.0, seconds, 600.0)));
}

int UIWebView::loadsInFlight() {
    return g_loadsInFlight;
}

Error UIWebView::cancelledError() {
    return webUrlError(-999, QStringLiteral("cancelled"));
}

void UIWebView::sendDidStart() {
    // The shared pointer keeps the view alive while the delegate runs, even if the delegate drops
    // its last reference to it.
    auto self = sharedView();
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
}

void UIWebView::sendDidFinish() {
    auto self = sharedView();
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void UIWebView::sendDidFail(const Error& error) {
    auto self = sharedView();
    if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

// ---- Loading.

void UIWebView::loadRequest(const QUrl& request) {
    navigate(request, UIWebViewNavigationType::other, std::nullopt);
}

void UIWebView::loadHTMLString(const QString& html, const QUrl& baseURL) {
    // An empty base URL loads as about:blank; a null string becomes an empty one, so html stays
    // set and begin() treats this as an HTML load.
    navigate(baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL,
             UIWebViewNavigationType::other, html.isNull() ? QString(QLatin1String("")) : html);
}

void UIWebView::reload() {
    if (request_.isEmpty()) return;
    // Reload reuses the HTML string when the shown page came from one, and refetches request_
    // otherwise.
    navigate(request_, UIWebViewNavigationType::reload,
             engine_ && engine_->page ? engine_->pageHtml : std::nullopt);
}

void UIWebView::stopLoading() {
    if (!engine_ || !engine_->load) return;
    cancelLoad();
    // The failure report is deferred and guarded by the view's lifetime, so stopLoading returns
    // before the delegate hears of it.
    MainQueue::async(weakGuard(sharedView(), [this] { sendDidFail(cancelledError()); }));
}

void UIWebView::navigate(const QUrl& url, UIWebViewNavigationType type, std::optional<QString> html) {
    // Every navigation, including one the delegate starts from its own callbacks, begins on a
    // later main-queue turn and is dropped if the view is gone by then.
    MainQueue::async(
        weakGuard(sharedView(), [this, url, type, html = std::move(html)] { begin(url, type, html); }));
}

void UIWebView::begin(const QUrl& url, UIWebViewNavigationType type, std::optional<QString> html) {
    // An HTML string loads even with an empty base; only a URL load needs a valid address.
    if (!html && (url.isEmpty() || !url.isValid())) {
        sendDidFail(refusal(url));
        return;
    }
    if (!askShouldStart(url, type)) return;
    // A scheme that is no web page (file:, tel:, javascript: ...) is never
    // opened, whatever the delegate said.
    if (!html && !isLoadable(url)) {
        sendDidFail(refusal(url));
        return;
    }
    // A link to an anchor of the page shown scrolls there.
    Engine& e = engine();
    // Example: with a page shown for page.html, a clicked link to page.html#top whose anchor lies
    // at 500 under scale 0.5 scrolls to y 250, or to the largest offset if that is less. No load
    // starts and the delegate hears of no start or finish.
    if (type == UIWebViewNavigationType::linkClicked && !html && e.page && url.hasFragment() &&
        url.adjusted(QUrl::RemoveFragment) == e.page->url().adjusted(QUrl::RemoveFragment)) {
        if (auto top = e.page->anchorTop(url.fragment())) {
            const CGFloat y =
                std::min(*top * e.scale, std::max<CGFloat>(0, scrollView_->maxContentOffset().y));
            scrollView_->setContentOffset(CGPoint(scrollView_->contentOffset().x, y));
        }
        return;
    }
    // A running load is cancelled and reported failed with -999 before the new one starts.
    if (e.load) {
        cancelLoad();
        sendDidFail(cancelledError());
    }
    auto load = std::make_unique<Load>();
    load->serial = ++e.serial;
    load->url = url;
    load->html = html;
    const quint64 serial = load->serial;
    e.load = std::move(load);
    setLoading(true);
    // While a page is shown, request_ keeps that page's address until showPage replaces it.
    if (!e.page) request_ = url;
    sendDidStart();
    // stopLoading called from the start callback resets the load at once, so this serial no longer
    // matches.
    if (!engine_->load || engine_->load->serial != serial) return;  // changed by the delegate

    Load& l = *engine_->load;
    if (l.html) {
        l.text = *l.html;
        buildPage(serial);
    } else if (url.toString() == QLatin1String("about:blank")) {
        l.text = QString();
        buildPage(serial);
    } else {
        std::weak_ptr<UIView> weak = sharedView();
        l.replies.emplace_back(fetch(e.network(), url, kMaxPageBytes, [weak, serial](const WebFetch& f) {
            if (auto self = std::static_pointer_cast<UIWebView>(weak.lock())) self->mainFetched(serial, f);
        }));
    }
}

void UIWebView::cancelLoad() {
    if (!engine_ || !engine_->load) return;
    for (auto& r : engine_->load->replies)
        if (r) {
            r->disconnect();
            r->abort();
            r->deleteLater();
        }
    if (auto loader = engine_->load->loader.lock())
        for (quint64 id : engine_->load->downloads) loader->cancelDownload(id);
    engine_->load.reset();
    setLoading(false);
}

void UIWebView::mainFetched(quint64 serial, const WebFetch& f) {
    // Answers for a load that has been replaced or cancelled are ignored.
    if (!engine_ || !engine_->load || engine_->load->serial != serial) return;
    Load& l = *engine_->load;
    if (f.error) {
        engine_->load.reset();
        setLoading(false);
        sendDidFail(*f.error);
        return;
    }
    // The address after redirects becomes the base for relative resources and, once shown,
    // request_.
    l.url = f.url;
    const QString& type = f.contentType;
    // A missing content type is treated as HTML.
    if (type.isEmpty() || type == QLatin1String("text/html") ||
        type == QLatin1String("application/xhtml+xml")) {
        l.text = decodePageText(f.body, f.charset);
    } else if (type == QLatin1String("text/plain")) {
        l.text = QStringLiteral("<pre style=\"white-space: pre-wrap\">") +
                 htmlEscaped(decodePageText(f.body, f.charset)) + QStringLiteral("</pre>");
    } else if (type.startsWith(QLatin1String("image/"))) {
        // The picture is stored under its own address, the same key the generated img tag names.
        l.resources->images.insert(f.url.toString(), UIImage::imageWithData(f.body));
        l.text = QStringLiteral("<img style=\"max-width: 100%\" src=\"") + htmlEscaped(f.url.toString()) +
                 QStringLiteral("\">");
    } else {
        engine_->load.reset();
        setLoading(false);
        // Any other content type fails the load in the WebKit domain with code 102.
        sendDidFail(
            Error(QStringLiteral("WebKitErrorDomain"), 102, QStringLiteral("Frame load interrupted")));
        return;
    }
    buildPage(serial);
}

void UIWebView::buildPage(quint64 serial) {
    Load& l = *engine_->load;
    // Each build parses the text afresh against the resources gathered so far; whatever the
    // document still lacks is fetched next.
    l.document = std::make_shared<WebDocument>(l.text, l.url, l.resources);
    l.styleSheetsArrived = false;
    QStringList sheets = l.document->missingStyleSheets();
    QStringList images = l.document->missingImages();
    // After kMaxRounds rounds nothing more is requested and the page is shown as it stands.
    if (l.round >= kMaxRounds) sheets.clear(), images.clear();
    std::weak_ptr<UIView> weak = sharedView();
    auto done = [weak, serial] {
        if (auto self = std::static_pointer_cast<UIWebView>(weak.lock())) self->resourceFetched(serial);
    };
    QNetworkAccessManager& net = engine_->network();
    for (const QString& key : sheets) {
        // Example: with 60 requests already made and 10 sheets missing, only 4 are requested; the
        // rest stay missing.
        if (l.requested >= kMaxResources) break;
        ++l.requested;
        ++l.pending;
        l.replies.emplace_back(
            fetch(net, QUrl(key), kMaxStyleSheetBytes, [weak, serial, key, done](const WebFetch& f) {
                auto self = std::static_pointer_cast<UIWebView>(weak.lock());
                if (!self || !self->engine_ || !self->engine_->load || self->engine_->load->serial != serial)
                    return;
                Load& load = *self->engine_->load;
                load.resources->styleSheets.insert(
                    key, f.error ? QString(QLatin1String("")) : decodePageText(f.body, f.charset));
                load.styleSheetsArrived = true;
                done();
            }));
    }
    for (const QString& key : images) {
        if (l.requested >= kMaxResources) break;
        ++l.requested;
        ++l.pending;
        std::shared_ptr<ImageLoader> loader = l.loader.lock();
        // One loader per load, held weakly; each download id is kept so cancelLoad and the
        // destructor can cancel it.
        if (!loader) l.loader = loader = ImageLoader::shared();
        l.downloads.push_back(loader->download(
            key,
            [weak, serial, key, done](const UIImage& image, const QByteArray&, const std::optional<Error>&) {
                auto self = std::static_pointer_cast<UIWebView>(weak.lock());
                if (!self || !self->engine_ || !self->engine_->load || self->engine_->load->serial != serial)
                    return;
                self->engine_->load->resources->images.insert(key, image);
                done();
            }));
    }
    // With nothing to fetch, including when the caps left nothing to request, the page is shown at
    // once.
    if (l.pending == 0) showPage(serial);
}

void UIWebView::resourceFetched(quint64 serial) {
    if (!engine_ || !engine_->load || engine_->load->serial != serial) return;
    Load& l = *engine_->load;
    // The round waits for all its answers; the last one decides whether to rebuild.
    if (--l.pending > 0) return;
    ++l.round;
    // New sheets restyle the page and may name further resources; pictures
    // only change sizes, which the next layout picks up.
    if (l.styleSheetsArrived) {
        buildPage(serial);
        return;
    }
    showPage(serial);
}

void UIWebView::showPage(quint64) {
    Engine& e = *engine_;
    // Moving the load out of the Engine makes showing one-shot: later answers for this serial find
    // no load.
    auto load = std::move(e.load);
    e.page = load->document;
    e.pageView->document = e.page;
    e.pageHtml = load->html;
    request_ = load->url;
    layoutPage();
    std::optional<CGFloat> top;
    if (load->url.hasFragment()) top = e.page->anchorTop(load->url.fragment());
    // Example: an anchor at 800 under scale 0.5 scrolls to 400, capped by the largest offset; with
    // no fragment, or an anchor not found, the page opens at the top.
    const CGFloat y =
        top ? std::min(*top * e.scale, std::max<CGFloat>(0, scrollView_->maxContentOffset().y)) : 0;
    // Never above the smallest offset, which matters when the content is shorter than the view.
    scrollView_->setContentOffset(
        CGPoint(scrollView_->minContentOffset().x, std::max(y, scrollView_->minContentOffset().y)));
    e.pageView->setNeedsDisplay();
    load.reset();  // landed, before the delegate hears of it
    setLoading(false);
    sendDidFinish();
}

void UIWebView::layoutPage() {
    Engine& e = *engine_;
    if (!e.page) return;
    CGSize view = bounds().size;
    const CGRect screen = UIScreen::mainScreen().bounds();
    // A view with no size yet lays the page out at the screen's size.
    if (view.width <= 0) view.width = screen.size.width;
    if (view.height <= 0) view.height = screen.size.height;
    const int width = int(std::floor(view.width));
    const CGSize content = e.page->layout(width, int(std::floor(view.height)));
    // Example: a 980-wide page in a 320-wide view with scaling on gives scale 320/980, about
    // 0.327, and a page view about 320 wide; a page no wider than the view is never enlarged.
    e.scale = scalesPageToFit_ && content.width > width ? CGFloat(width) / content.width : 1;
    e.pageSize = CGSize(content.width * e.scale, content.height * e.scale);
    e.pageView->scale = e.scale;
    e.pageView->setFrame(CGRect(CGPoint(), e.pageSize));
    e.pageView->setNeedsDisplay();
    scrollView_->setContentSize(e.pageSize);
}

void UIWebView::layoutSubviews() {
    UIView::layoutSubviews();
    scrollView_->setFrame(CGRect(CGPoint(), bounds().size));
    // The page is laid out again only when the whole-number width changes; a change of height
    // alone keeps the current layout.
    if (engine_ && engine_->page && bounds().size.width > 0 &&
        int(std::floor(bounds().size.width)) != engine_->page->laidOutWidth())
        layoutPage();
}

void UIWebView::drawRect(QPainter& painter) {
    // An opaque web view shows pages on white, as browsers do.
    if (isOpaque()) painter.fillRect(bounds().toQRectF(), Qt::white);
}

void UIWebView::tappedPage(CGPoint point) {
    if (!engine_ || !engine_->page) return;
    auto keep = engine_->page;
    // A link hit navigates as linkClicked, so a link to an anchor on the same page scrolls instead
    // of loading.
    if (auto link = keep->linkAt(point)) navigate(*link, UIWebViewNavigationType::linkClicked, std::nullopt);
}

QString UIWebView::evaluateScript(const QString& script) {
    // Only the body-height query is answered, with the laid-out height rounded up; any other
    // script gets an empty string. The 1e-6 keeps a height such as 812.0000001 from reporting 813.
    if (script != QLatin1String("document.body.offsetHeight")) return QString(QLatin1String(""));
    if (!engine_ || !engine_->page) return QStringLiteral("0");
    return QString::number(std::ceil(engine_->pageSize.height - 1e-6));
}
