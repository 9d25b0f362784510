#pragma once
#include <QtCore/QList>

#include <functional>
#include <memory>

class RoleModel;

// The role lists of the answer composer's keyboard: the recommended roles
// (page 0) and the user's common roles (page 1), and their plays left.
class ComposerRoleLists {
public:
    static constexpr qint64 kRecommendedCount = 5;
    static constexpr qint64 kRecommendedPool = 20;
    static constexpr qint64 kCommonSlots = 6;

    using Roles = QList<std::shared_ptr<RoleModel>>;

    // The roles shipped with the app ("DefaultRole.json"); none when the
    // resource is missing or unreadable.
    static Roles defaultRoles();
    // Up to five different roles drawn from the first twenty of `roles`.
    static Roles drawRecommendedRoles(const Roles& roles);
    // An empty slot of the common roles.
    static std::shared_ptr<RoleModel> emptyCommonRole();
    // The stored common roles, padded to six with empty slots.
    static Roles paddedCommonRoles();
    // Asks the server for the plays left of `roles` (signed in only: else
    // nothing), sets them on the roles and hands them to `done` while
    // `owner` lives.
    static void loadPlays(const std::weak_ptr<const void>& owner, const Roles& roles,
                          std::function<void(const Roles&)> done);
};
