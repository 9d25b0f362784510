/*
 * Makes the search screens and cells known to the type registry, each screen under a name together
 * with its base class's name. Each base's registerTypes() is called before the types registered
 * against that base. The two cells register their nibs last.
 */
#include "search/SearchRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "search/NewsDetailViewController.h"
#include "search/NewsListViewController.h"
#include "search/SearchResultContentViewController.h"
#include "search/SearchResultViewController.h"
#include "search/SearchViewController.h"
#include "search/cells/NewsCell.h"
#include "search/cells/TagCollectionViewCell.h"
#include "search/earlier/SearchViewControllerBack.h"
#include "shell/contracts/NewsDetailScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/contracts/SearchResultScreen.h"

void registerSearchTypes() {
    ContentViewController::registerTypes();
    registerType<NewsListViewController, ContentViewController>(ScreenNames::newsList(),
                                                                "ContentViewController");
    BaseTableViewController::registerTypes();
    registerType<NewsDetailViewController, BaseTableViewController>(NewsDetailScreen::typeName(),
                                                                    "BaseTableViewController");
    // This earlier screen is registered under a literal name rather than a ScreenNames or contract
    // constant.
    registerType<SearchViewControllerBack, BaseTableViewController>("SearchViewControllerBack",
                                                                    "BaseTableViewController");
    BaseViewController::registerTypes();
    registerType<SearchViewController, BaseViewController>(ScreenNames::search(), "BaseViewController");
    // Registers the search result content page, and its ContentViewController base a second time,
    // through the page's own registerTypes.
    SearchResultContentViewController::registerTypes();
    registerType<SearchResultViewController, BaseViewController>(SearchResultScreen::typeName(),
                                                                 "BaseViewController");
    NewsCell::registerNib();
    TagCollectionViewCell::registerNib();
}
