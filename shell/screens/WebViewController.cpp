/*
 * Shows one address in a web view made on first use, and acts as that view's delegate. viewDidLoad
 * adds the view and loads url_ only when isAllowedAddress passes; shouldStartLoadWithRequest
 * applies the same check to every later navigation. The load callbacks share two pieces of state:
 * shownPage_, set once any page finishes, and failure_, a centred label made on the first failure
 * before any page showed. A new load hides that label; a failure after a page was shown goes to a
 * toast instead.
 */
#include "shell/screens/WebViewController.h"

#include "platform/foundation/Log.h"
#include "platform/kits/UIWebView.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

std::shared_ptr<WebViewController> WebViewController::create() {
    return std::shared_ptr<WebViewController>(new WebViewController());
}

WebViewController::WebViewController() = default;
WebViewController::~WebViewController() = default;

std::shared_ptr<UIWebView> WebViewController::webView() {
    if (!webView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        // The frame's height is the screen height less 64 on system 7.0 or later, less 44 before;
        // on a 320×480 screen that gives (0, 0, 320, 416) or (0, 0, 320, 436).
        const CGFloat top = UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0")) ? 64 : 44;
        webView_ = UIWebView::create(CGRect(0, 0, screen.width, screen.height - top));
        webView_->setScalesPageToFit(true);
        webView_->setDelegate(std::static_pointer_cast<WebViewController>(shared_from_this()));
    }
    return webView_;
}

// Invalid URLs fail. http and https also need a non-empty host, so "http:foo" fails. Any other
// scheme passes only as the whole text about:blank, compared without regard to case.
bool WebViewController::isAllowedAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return url.toString().compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

void WebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->addSubview(webView());
    // Trimmed, then parsed in strict mode: spaces at the ends are harmless, but malformed
    // characters make the URL invalid and so refused.
    const QUrl address(url_.trimmed(), QUrl::StrictMode);
    if (!isAllowedAddress(address)) {
        // A blank page, as for an empty address; the scheme alone is logged.
        if (!url_.isEmpty()) qCInfo(logUi) << "web page: refused an address of scheme" << address.scheme();
        return;
    }
    webView()->loadRequest(address);
}

DelegateAnswer<bool> WebViewController::shouldStartLoadWithRequest(UIWebView& /*webView*/,
                                                                   const QUrl& request,
                                                                   UIWebViewNavigationType /*type*/) {
    return isAllowedAddress(request);
}

// Any other domain or code keeps the try-later reason, and -1004 and -1005 share one text. The
// result is always the load-failed line, a newline, then the reason.
QString WebViewController::failureText(const Error& error) {
    QString why = QStringLiteral("请稍后再试");
    if (error.domain == UIWebView::errorDomain) {
        switch (error.code) {
            case -1001:
                why = QStringLiteral("连接超时");
                break;
            case -1003:
                why = QStringLiteral("找不到服务器");
                break;
            case -1004:
            case -1005:
                why = QStringLiteral("无法连接服务器");
                break;
            default:
                break;
        }
    }
    return QStringLiteral("页面加载失败\n") + why;
}

// Also null while the label exists but is hidden, as it is once a new load has started.
UILabel* WebViewController::failureLabel() const {
    return failure_ && !failure_->isHidden() ? failure_.get() : nullptr;
}

Implemented WebViewController::webViewDidStartLoad(UIWebView&) {
    if (failure_) failure_->setHidden(true);
    return Implemented::yes;
}

Implemented WebViewController::webViewDidFinishLoad(UIWebView&) {
    // Never reset, so after one page has finished, every later failure shows as a toast.
    shownPage_ = true;
    return Implemented::yes;
}

Implemented WebViewController::didFailLoadWithError(UIWebView&, const Error& error) {
    // A load ended by the next one is no failure to show.
    if (error.domain == UIWebView::errorDomain && error.code == -999) return Implemented::yes;
    // A page already shown stays; the failure passes over it.
    if (shownPage_) {
        TipLabel::showToastWithMessage(failureText(error), 1.5f, TipLabel::locationMiddle);
        return Implemented::yes;
    }
    if (!failure_) {
        const CGRect b = view()->bounds();
        // Made once: 20 points in from each side, 60 tall, its top 60 above the middle; on a
        // 320×480 view that is (20, 180, 280, 60). Its flexible width keeps those side margins
        // when the view resizes.
        failure_ = UILabel::create(CGRect(20, b.height() / 2 - 60, b.width() - 40, 60));
        textstyle::mutedTitle().apply(*failure_);
        failure_->setNumberOfLines(0);
        failure_->setTextAlignment(NSTextAlignment::center);
        failure_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
        view()->addSubview(failure_);
    }
    failure_->setText(failureText(error));
    failure_->setHidden(false);
    return Implemented::yes;
}
