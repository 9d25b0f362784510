#pragma once

#include <memory>

class QString;
class UIWebView;

// Web-view helpers.
class UIWebViewExtension {
public:
    // Dials the number through the phone kit. The hidden web view that is
    // also asked for "tel://<number>" loads only web pages and refuses it;
    // it is returned for callers that want to see that outcome.
    static std::shared_ptr<UIWebView> callNumber(const QString& number);
};
