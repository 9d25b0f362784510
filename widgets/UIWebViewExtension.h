#pragma once

#include <memory>

class QString;
class UIWebView;

// Web-view helpers.
class UIWebViewExtension {
public:
    // Asks a hidden web view to dial "tel://<number>". The web view loads only
    // web pages, so the request is refused and nothing is dialled; the view is
    // returned for callers that want to see the outcome.
    static std::shared_ptr<UIWebView> callNumber(const QString& number);
};
