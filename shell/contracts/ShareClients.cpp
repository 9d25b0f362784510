/*
 * Maps client types to share-kit platform keys by position, and makes the share-client tool
 * registered by name.
 */
#include "shell/contracts/ShareClients.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/ShareKit.h"

QString ShareClients::platformOfClientType(quint64 clientType) {
    // Client numbers 1 to 5 follow the kit's platform order.
    const QStringList platforms = share_platform::sharePlatforms();
    // Type 3 reads index 2. Type 0, or any type past the kit's list length, gives a null string.
    return clientType >= 1 && clientType <= quint64(platforms.size())
               ? platforms.at(qsizetype(clientType - 1))
               : QString();
}

std::shared_ptr<ShareClients> ShareClients::make() {
    return TypeRegistry::create<ShareClients>(typeName());
}
