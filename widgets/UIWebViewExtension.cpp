#include "widgets/UIWebViewExtension.h"

#include "platform/kits/Phone.h"
#include "platform/kits/UIWebView.h"

#include <QtCore/QUrl>

std::shared_ptr<UIWebView> UIWebViewExtension::callNumber(const QString& number) {
    Phone::shared()->dial(number);
    auto webView = UIWebView::create();
    webView->setHidden(true);
    // The number goes into the address as data only: characters that would
    // end the path (?, #, /) are percent-encoded.
    webView->loadRequest(
        QUrl(QStringLiteral("tel://") + QString::fromLatin1(QUrl::toPercentEncoding(number))));
    return webView;
}
