#pragma once

#include "platform/kits/MessageComposer.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QList>

// For tests: hands out plain screens, records the bodies and recipients, and
// finishes the last composer with the result the test scripts.
class FakeMessageComposer : public MessageComposer {
public:
    std::shared_ptr<UIViewController> composer(const QString& body, const QStringList& recipients,
                                               DidFinish didFinish) override {
        bodies.append(body);
        recipientLists.append(recipients);
        last = UIViewController::create();
        lastDidFinish = std::move(didFinish);
        return last;
    }
    // Answers the last composer once.
    void finish(MessageComposeResult result) {
        if (auto fn = std::move(lastDidFinish)) {
            lastDidFinish = nullptr;
            fn(last, result);
        }
    }

    QStringList bodies;
    QList<QStringList> recipientLists;
    std::shared_ptr<UIViewController> last;
    DidFinish lastDidFinish;
};
