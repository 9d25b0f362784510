#include "search/SearchRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "search/NewsCell.h"
#include "search/NewsDetailViewController.h"
#include "search/NewsListViewController.h"

void registerSearchTypes() {
    ContentViewController::registerTypes();
    registerType<NewsListViewController, ContentViewController>("NewsListViewController", "ContentViewController");
    BaseTableViewController::registerTypes();
    registerType<NewsDetailViewController, BaseTableViewController>("NewsDetailViewController",
                                                                    "BaseTableViewController");
    NewsCell::registerNib();
}
