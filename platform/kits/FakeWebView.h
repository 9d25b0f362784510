#pragma once

#include "platform/kits/UIWebView.h"

#include <QtCore/QList>

// A web view for screen tests: it fetches and draws nothing. Each load goes
// through the same steps as a real one (refused addresses fail alike, the
// delegate is asked, an earlier load in flight fails with -999), then starts
// and, on a later turn, finishes or fails as scripted; afterwards the page
// measures the scripted height through evaluateScript.
class FakeWebView : public UIWebView {
public:
    static std::shared_ptr<FakeWebView> create(const CGRect& frame = CGRect());
    // For UIWebView::setFactory: every web view made is a fake, given to
    // `setup` first. The last one made is lastMade().
    static Factory factory(std::function<void(FakeWebView&)> setup = {});
    static std::shared_ptr<FakeWebView> lastMade();

    // Loads from now on finish with a page `height` points high (the default:
    // finish, 0).
    void scriptFinish(CGFloat height);
    // Loads from now on fail with `error`; the page then measures `height`,
    // or keeps its height when none is given.
    void scriptFail(const Error& error, std::optional<CGFloat> height = std::nullopt);
    // While holding, a started load waits for completeLoad().
    void setHoldsLoads(bool hold) { holds_ = hold; }
    // Ends the waiting load as scripted; false when none waits.
    bool completeLoad();

    // Addresses of the loads that started, in order (a string shows its base
    // URL, about:blank when none).
    const QList<QUrl>& startedRequests() const { return started_; }
    // A link tapped in the page: asked as a link click, then loaded in place.
    void tapLink(const QUrl& url);

    void loadRequest(const QUrl& request) override;
    void loadHTMLString(const QString& html, const QUrl& baseURL) override;
    void reload() override;
    void stopLoading() override;
    QString evaluateScript(const QString& script) override;

protected:
    explicit FakeWebView(const CGRect& frame) : UIWebView(frame) {}

private:
    void navigate(const QUrl& url, UIWebViewNavigationType type, bool isString);
    void begin(const QUrl& url, UIWebViewNavigationType type, bool isString);
    void complete(quint64 serial);

    std::optional<Error> failure_;
    std::optional<CGFloat> height_ = 0;  // the scripted one
    CGFloat shownHeight_ = 0;
    bool hasPage_ = false;
    bool holds_ = false;
    quint64 serial_ = 0;
    quint64 waiting_ = 0;  // serial of the load in flight, 0 for none
    QList<QUrl> started_;
};
