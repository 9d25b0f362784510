#pragma once
#include "platform/kits/UIWebViewDelegate.h"
#include "shell/bases/BaseViewController.h"

class UILabel;
class UIWebView;

// One web address in a web view; links open in place and the shell's back
// leaves the screen at once. Addresses come from server data, so only http,
// https and about:blank are ever loaded, first load and every navigation
// alike; anything else leaves the page as it was. A first page that fails to
// load says so in the middle of the screen until another load starts; a
// later one says so in a toast over the page still shown.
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
    // The failure shown, or null while there is none.
    UILabel* failureLabel() const;
    // What a failed load says: the failure, then why as a reader puts it.
    static QString failureText(const Error& error);

    void viewDidLoad() override;
    DelegateAnswer<bool> shouldStartLoadWithRequest(UIWebView& webView, const QUrl& request,
                                                    UIWebViewNavigationType type) override;
    Implemented webViewDidStartLoad(UIWebView& webView) override;
    Implemented webViewDidFinishLoad(UIWebView& webView) override;
    Implemented didFailLoadWithError(UIWebView& webView, const Error& error) override;

protected:
    WebViewController();

private:
    QString url_;
    std::shared_ptr<UIWebView> webView_;
    std::shared_ptr<UILabel> failure_;
    bool shownPage_ = false;
};
