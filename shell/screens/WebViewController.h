#pragma once
#include "platform/kits/UIWebViewDelegate.h"
#include "shell/bases/BaseViewController.h"

class UIWebView;

// One web address in a web view; links open in place and the shell's back
// leaves the screen at once. Addresses come from server data, so only http,
// https and about:blank are ever loaded, first load and every navigation
// alike; anything else leaves the page as it was.
class WebViewController : public BaseViewController, public UIWebViewDelegate {
public:
    static std::shared_ptr<WebViewController> create();
    ~WebViewController() override;

    // Set by the opener before the view loads.
    QString url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }
    // Made on first read: below the bars, fitting pages to the width.
    std::shared_ptr<UIWebView> webView();

    static bool isAllowedAddress(const QUrl& url);

    void viewDidLoad() override;
    DelegateAnswer<bool> shouldStartLoadWithRequest(UIWebView& webView, const QUrl& request,
                                                    UIWebViewNavigationType type) override;

protected:
    WebViewController();

private:
    QString url_;
    std::shared_ptr<UIWebView> webView_;
};
