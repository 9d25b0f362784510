/*
 * Makes the search result screen through its registered name, gives it the role name, then pushes
 * it animated; the name is set even when no navigation stack is given.
 */
#include "search/SearchResultOpener.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UINavigationController.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/SearchResultScreen.h"

bool SearchResultOpener::open(UINavigationController* nav, const QString& name) {
    auto [screen, result] = NamedScreen<SearchResultScreen>::make();
    if (!result) {
        qCWarning(logUi) << "The search result screen is not registered";
        return false;
    }
    result->setRoleName(name);
    if (!nav) return false;
    nav->pushViewController(screen, true);
    return true;
}
