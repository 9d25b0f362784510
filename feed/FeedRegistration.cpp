#include "feed/FeedRegistration.h"

#include "feed/HomeViewController.h"
#include "platform/foundation/TypeRegistry.h"

void registerFeedTypes() {
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    registerType<HomeViewController, ViewPagerController>("HomeViewController", "ViewPagerController");
}
