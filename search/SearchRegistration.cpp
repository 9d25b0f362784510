#include "search/SearchRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "search/NewsCell.h"
#include "search/NewsDetailViewController.h"
#include "search/NewsListViewController.h"
#include "search/SearchResultContentViewController.h"
#include "search/SearchResultViewController.h"
#include "search/SearchViewController.h"
#include "search/SearchViewControllerBack.h"
#include "search/TagCollectionViewCell.h"

void registerSearchTypes() {
    ContentViewController::registerTypes();
    registerType<NewsListViewController, ContentViewController>("NewsListViewController", "ContentViewController");
    BaseTableViewController::registerTypes();
    registerType<NewsDetailViewController, BaseTableViewController>("NewsDetailViewController",
                                                                    "BaseTableViewController");
    registerType<SearchViewControllerBack, BaseTableViewController>("SearchViewControllerBack",
                                                                    "BaseTableViewController");
    BaseViewController::registerTypes();
    registerType<SearchViewController, BaseViewController>("SearchViewController", "BaseViewController");
    SearchResultContentViewController::registerTypes();
    registerType<SearchResultViewController, BaseViewController>("SearchResultViewController", "BaseViewController");
    NewsCell::registerNib();
    TagCollectionViewCell::registerNib();
}
