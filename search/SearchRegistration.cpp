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
#include "shell/NewsDetailScreen.h"
#include "shell/ScreenNames.h"
#include "shell/SearchResultScreen.h"

void registerSearchTypes() {
    ContentViewController::registerTypes();
    registerType<NewsListViewController, ContentViewController>(ScreenNames::newsList(), "ContentViewController");
    BaseTableViewController::registerTypes();
    registerType<NewsDetailViewController, BaseTableViewController>(NewsDetailScreen::typeName(),
                                                                    "BaseTableViewController");
    registerType<SearchViewControllerBack, BaseTableViewController>("SearchViewControllerBack",
                                                                    "BaseTableViewController");
    BaseViewController::registerTypes();
    registerType<SearchViewController, BaseViewController>(ScreenNames::search(), "BaseViewController");
    SearchResultContentViewController::registerTypes();
    registerType<SearchResultViewController, BaseViewController>(SearchResultScreen::typeName(), "BaseViewController");
    NewsCell::registerNib();
    TagCollectionViewCell::registerNib();
}
