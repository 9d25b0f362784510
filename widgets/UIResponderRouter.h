#pragma once
#include <QtCore/QVariantMap>

class QString;
class UIResponder;

// A responder that wants routed events implements this; returning false
// passes the event on up the chain.
class UIResponderRouterHandler {
public:
    virtual ~UIResponderRouterHandler() = default;
    virtual bool handleRouterEvent(const QString& name, const QVariantMap& userInfo) = 0;
};

// Sends a named event up the responder chain, starting at the responder's
// next one, until a handler takes it or the chain ends (at the application).
class UIResponderRouter {
public:
    // True when a handler took the event.
    static bool routerEventWithName(const UIResponder& responder, const QString& name,
                                    const QVariantMap& userInfo = {});
};
