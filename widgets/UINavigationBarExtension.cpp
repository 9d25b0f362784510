/*
 * Forwards to the platform bar: one class-wide switch for background touches, and one
 * associated-object key under which the carried object is both stored and read back.
 */
#include "widgets/UINavigationBarExtension.h"

#include "platform/ui/UINavigationBar.h"

namespace {
const QString kBarCarriedObjectKey = QStringLiteral("NSObject_key_tempObject");
}

void UINavigationBarExtension::enableBackgroundTouchPassThrough() {
    UINavigationBar::setPassesBackgroundTouches(true);
}

std::shared_ptr<void> UINavigationBarExtension::responderDelegate(const UINavigationBar& bar) {
    return bar.associatedObject(kBarCarriedObjectKey);
}

void UINavigationBarExtension::setResponderDelegate(UINavigationBar& bar, std::shared_ptr<void> object) {
    bar.setAssociatedObject(kBarCarriedObjectKey, std::move(object));
}
