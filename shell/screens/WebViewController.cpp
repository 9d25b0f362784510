#include "shell/screens/WebViewController.h"

#include "platform/foundation/Log.h"
#include "platform/kits/UIWebView.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<WebViewController> WebViewController::create() {
    return std::shared_ptr<WebViewController>(new WebViewController());
}

WebViewController::WebViewController() = default;
WebViewController::~WebViewController() = default;

std::shared_ptr<UIWebView> WebViewController::webView() {
    if (!webView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        const CGFloat top = UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0")) ? 64 : 44;
        webView_ = UIWebView::create(CGRect(0, 0, screen.width, screen.height - top));
        webView_->setScalesPageToFit(true);
        webView_->setDelegate(std::static_pointer_cast<WebViewController>(shared_from_this()));
    }
    return webView_;
}

bool WebViewController::isAllowedAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return url.toString().compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

void WebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->addSubview(webView());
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
