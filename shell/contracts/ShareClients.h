#pragma once
#include <QtCore/QStringList>

#include <memory>

// The share targets a grid offers, as folders other than the one that owns
// the table see them. The social folder registers its tool under typeName().
class ShareClients {
public:
    static QString typeName() { return QStringLiteral("ShareClientTool"); }
    virtual ~ShareClients() = default;

    // The titles of the targets installed now, in menu order.
    virtual QStringList titles() const = 0;
    // 1 to 5 for the five platforms, 6 for "短信", 0 for anything else.
    virtual quint64 typeOfTitle(const QString& title) const = 0;

    // The share kit's platform key of a client type 1 to 5; null otherwise.
    static QString platformOfClientType(quint64 clientType);

    // The registered tool, or null when none is registered.
    static std::shared_ptr<ShareClients> make();
};
