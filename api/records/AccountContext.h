#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

// Who is using the app, as the records need it for owner and administrator
// tests: the signed-in account's id and name and the administrator ids. The
// shell installs the real source (account store and administrator list);
// until then, and in tests, a fixed context answers. The default is nobody
// signed in and no administrators.
class AccountContext {
public:
    virtual ~AccountContext();

    // The signed-in account's user id; null or empty when nobody is signed in.
    virtual QString userId() const = 0;
    // The signed-in account's display name.
    virtual QString userName() const = 0;
    // The administrator user ids as last fetched; empty when never fetched.
    virtual QStringList administratorIds() const = 0;

    // True when someone is signed in and `ownerUserId` is that account's id.
    // An absent or empty id never matches: "nobody" owns nothing.
    bool isSignedInUser(const QString& ownerUserId) const;
    // True when `userId` is non-empty and on the administrator list.
    bool isAdministrator(const QString& userId) const;
    // The tool-bar test: the signed-in account wrote the item (its user id is
    // `ownerUserId`) or is an administrator.
    bool isOwnerOrAdministrator(const QString& ownerUserId) const;

    // The installed context (never null).
    static std::shared_ptr<const AccountContext> current();
    // Installs a context; nullptr restores the empty default.
    static void setCurrent(std::shared_ptr<const AccountContext> context);

    // A context with fixed values (the default, tests, previews).
    class Fixed;
};

class AccountContext::Fixed final : public AccountContext {
public:
    Fixed() = default;
    Fixed(QString userId, QString userName, QStringList administratorIds = {})
        : userId_(std::move(userId)), userName_(std::move(userName)), admins_(std::move(administratorIds)) {}

    QString userId() const override { return userId_; }
    QString userName() const override { return userName_; }
    QStringList administratorIds() const override { return admins_; }

private:
    QString userId_;
    QString userName_;
    QStringList admins_;
};
