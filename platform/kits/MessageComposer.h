#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class UIViewController;

enum class MessageComposeResult : int { cancelled = 0, sent = 1, failed = 2 };

// The SMS composer kit. The caller checks canSendText(), asks for a composer
// screen with a preset body (and recipients, usually none), presents it
// animated, and dismisses it in didFinish, which comes once, on the main
// thread, with the result.
class MessageComposer {
public:
    using DidFinish =
        std::function<void(const std::shared_ptr<UIViewController>& composer, MessageComposeResult result)>;

    virtual ~MessageComposer();

    // The setting "sms.canSendText", false by default.
    static bool canSendText();

    virtual std::shared_ptr<UIViewController> composer(const QString& body, const QStringList& recipients,
                                                       DidFinish didFinish) = 0;

    // A LocalMessageComposer until something else is installed.
    static std::shared_ptr<MessageComposer> shared();
    static void setShared(std::shared_ptr<MessageComposer> kit);
};
