#include "feed/FeedRegistration.h"

#include "feed/AllCategoryViewController.h"
#include "feed/HomeViewController.h"
#include "feed/MoreCategoryViewController.h"
#include "platform/foundation/TypeRegistry.h"

void registerFeedTypes() {
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    registerType<HomeViewController, ViewPagerController>("HomeViewController", "ViewPagerController");
    // The category pickers, opened by the essence list as well.
    BaseTableViewController::registerTypes();
    registerType<MoreCategoryViewController, BaseTableViewController>("MoreCategoryViewController",
                                                                       "BaseTableViewController");
    registerType<AllCategoryViewController, BaseTableViewController>("AllCategoryViewController",
                                                                      "BaseTableViewController");
}
