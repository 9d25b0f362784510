#pragma once
#include <QtCore/QString>

class UINavigationController;

// Opens the role search result screen, made by name, for one role name.
class SearchResultOpener {
public:
    // Pushed animated on `nav`; false (and logged) when no result screen is
    // registered or there is no stack.
    static bool open(UINavigationController* nav, const QString& name);
};
