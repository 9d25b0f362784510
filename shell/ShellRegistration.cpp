/*
 * Registers the shell's screens and the application delegates by name in the type registry, each
 * with the name of its parent type. The table base's own types go in first. Every other type is
 * added only when its name is not yet in the registry, so a repeated call, or a name already
 * registered elsewhere, keeps the existing entry.
 */
#include "shell/ShellRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/AppDelegate.h"
#include "shell/bases/MLNavigationController.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/earlier/FirstGuideViewController.h"
#include "shell/earlier/LaunchViewController.h"
#include "shell/earlier/TestViewController.h"
#include "shell/screens/DiscoverViewController.h"
#include "shell/screens/WebViewController.h"

void registerShellTypes() {
    // Runs before the Discover entry, which names BaseTableViewController as its parent.
    BaseTableViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("WebViewController")))
        registerType<WebViewController, BaseViewController>("WebViewController", "BaseViewController");
    if (!TypeRegistry::contains(QStringLiteral("DiscoverViewController")))
        registerType<DiscoverViewController, BaseTableViewController>(ScreenNames::discover(),
                                                                      "BaseTableViewController");
    // Known by name only: no screen opens them.
    if (!TypeRegistry::contains(QStringLiteral("LaunchViewController")))
        registerType<LaunchViewController, UIViewController>("LaunchViewController", "UIViewController");
    if (!TypeRegistry::contains(QStringLiteral("FirstGuideViewController")))
        registerType<FirstGuideViewController, BaseViewController>("FirstGuideViewController",
                                                                   "BaseViewController");
    if (!TypeRegistry::contains(QStringLiteral("TestViewController")))
        registerType<TestViewController, UIViewController>("TestViewController", "UIViewController");
    if (!TypeRegistry::contains(QStringLiteral("MLNavigationController")))
        registerType<MLNavigationController, UIViewController>("MLNavigationController", "UIViewController");
    // The application is started with its delegate class by name.
    if (!TypeRegistry::contains(QStringLiteral("UIApplicationDelegate")))
        registerType<UIApplicationDelegate, UIApplicationDelegate>("UIApplicationDelegate",
                                                                   "UIApplicationDelegate");
    // AppDelegate goes in under its own typeName(), with the base delegate as its parent, which
    // the step before makes sure is present.
    if (!TypeRegistry::contains(AppDelegate::typeName()))
        registerType<AppDelegate, UIApplicationDelegate>(AppDelegate::typeName(), "UIApplicationDelegate");
}
