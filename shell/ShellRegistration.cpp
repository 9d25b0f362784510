#include "shell/ShellRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/DiscoverViewController.h"
#include "shell/WebViewController.h"

void registerShellTypes() {
    BaseTableViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("WebViewController")))
        registerType<WebViewController, BaseViewController>("WebViewController", "BaseViewController");
    if (!TypeRegistry::contains(QStringLiteral("DiscoverViewController")))
        registerType<DiscoverViewController, BaseTableViewController>("DiscoverViewController",
                                                                      "BaseTableViewController");
}
