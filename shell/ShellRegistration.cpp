#include "shell/ShellRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/AppDelegate.h"
#include "shell/DiscoverViewController.h"
#include "shell/WebViewController.h"

void registerShellTypes() {
    BaseTableViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("WebViewController")))
        registerType<WebViewController, BaseViewController>("WebViewController", "BaseViewController");
    if (!TypeRegistry::contains(QStringLiteral("DiscoverViewController")))
        registerType<DiscoverViewController, BaseTableViewController>("DiscoverViewController",
                                                                      "BaseTableViewController");
    // The application is started with its delegate class by name.
    if (!TypeRegistry::contains(QStringLiteral("UIApplicationDelegate")))
        registerType<UIApplicationDelegate, UIApplicationDelegate>("UIApplicationDelegate", "UIApplicationDelegate");
    if (!TypeRegistry::contains(QStringLiteral("AppDelegate")))
        registerType<AppDelegate, UIApplicationDelegate>("AppDelegate", "UIApplicationDelegate");
}
