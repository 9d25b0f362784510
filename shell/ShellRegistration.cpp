#include "shell/ShellRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/WebViewController.h"

void registerShellTypes() {
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("WebViewController")))
        registerType<WebViewController, BaseViewController>("WebViewController", "BaseViewController");
}
