#include "widgets/UIResponderRouter.h"

#include "platform/ui/UIResponder.h"

#include <memory>

bool UIResponderRouter::routerEventWithName(const UIResponder& responder, const QString& name,
                                            const QVariantMap& userInfo) {
    // Each step holds the next responder, so a handler may change the chain.
    for (auto next = responder.nextResponder(); next; next = next->nextResponder()) {
        if (auto* handler = dynamic_cast<UIResponderRouterHandler*>(next.get())) {
            if (handler->handleRouterEvent(name, userInfo)) return true;
        }
    }
    return false;
}
