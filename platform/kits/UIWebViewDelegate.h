#pragma once

#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/Error.h"

#include <QtCore/QUrl>

class UIWebView;

// Why a page is about to load.
enum class UIWebViewNavigationType {
    linkClicked,
    formSubmitted,
    backForward,
    reload,
    formResubmitted,
    other
};

// What a web view tells about its loads; held weakly by the view. Every
// message is optional and arrives on the main thread, never inside the call
// that asked for the load.
//
// A load that starts sends webViewDidStartLoad, then exactly one of
// webViewDidFinishLoad (the page and its stylesheets and pictures are in and
// laid out) or didFailLoadWithError (the shown page is then unchanged).
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;

    // Asked before every load, also for links tapped in the page; no stops
    // it silently. Unanswered means yes. Only http, https and about:blank
    // are ever loaded: any other approved address fails with
    // NSURLErrorDomain -1002 and never starts.
    virtual DelegateAnswer<bool> shouldStartLoadWithRequest(UIWebView&, const QUrl& /*request*/,
                                                            UIWebViewNavigationType) {
        return std::nullopt;
    }
    virtual Implemented webViewDidStartLoad(UIWebView&) { return Implemented::no; }
    virtual Implemented webViewDidFinishLoad(UIWebView&) { return Implemented::no; }
    virtual Implemented didFailLoadWithError(UIWebView&, const Error&) { return Implemented::no; }
};
