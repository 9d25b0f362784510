#pragma once
#include <memory>

class AttentionUserModel;
class MineSpaceViewControllerBack;
class RoleModel;

// Unfollowing from the own space's follow lists: the request, then the same
// record leaves its list, wherever it has moved since the swipe; a refusal
// or a failed request only says so.
class MineSpaceUnfollow {
public:
    static void user(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                     const std::shared_ptr<AttentionUserModel>& user);
    static void role(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                     const std::shared_ptr<RoleModel>& role);
};
