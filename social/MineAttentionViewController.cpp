/*
 * Supplies the three pages of a segmented container: its title, the segment titles and the child
 * controllers, each made lazily and then reused. childrenInAddingOrder reads all three getters, so
 * every child exists once the container asks for them. childForSegment hands back those same
 * instances by index.
 */
#include "social/MineAttentionViewController.h"

#include "social/AttentionRealUserViewController.h"
#include "social/AttentionVirtualRoleViewController.h"
#include "social/MineFansViewController.h"

std::shared_ptr<MineAttentionViewController> MineAttentionViewController::create() {
    return std::shared_ptr<MineAttentionViewController>(new MineAttentionViewController());
}

MineAttentionViewController::MineAttentionViewController() = default;
MineAttentionViewController::~MineAttentionViewController() = default;

QString MineAttentionViewController::titleText() {
    return QStringLiteral("说 友");
}

std::shared_ptr<AttentionVirtualRoleViewController> MineAttentionViewController::attentionVirtualRoleVC() {
    if (!attentionVirtualRoleVC_) attentionVirtualRoleVC_ = AttentionVirtualRoleViewController::create();
    return attentionVirtualRoleVC_;
}

std::shared_ptr<AttentionRealUserViewController> MineAttentionViewController::attentionRealUserVC() {
    if (!attentionRealUserVC_) attentionRealUserVC_ = AttentionRealUserViewController::create();
    return attentionRealUserVC_;
}

std::shared_ptr<MineFansViewController> MineAttentionViewController::mineFansVC() {
    if (!mineFansVC_) mineFansVC_ = MineFansViewController::create();
    return mineFansVC_;
}

QStringList MineAttentionViewController::segmentTitles() const {
    return {QStringLiteral("关注的角色"), QStringLiteral("关注的用户"), QStringLiteral("我的粉丝")};
}

// This order must match segmentTitles and childForSegment: index 0 is the roles, 1 the users and 2
// the fans.
std::vector<std::shared_ptr<UIViewController>> MineAttentionViewController::childrenInAddingOrder() {
    return {attentionVirtualRoleVC(), attentionRealUserVC(), mineFansVC()};
}

std::shared_ptr<UIViewController> MineAttentionViewController::childForSegment(int index) {
    switch (index) {
        case 0:
            return attentionVirtualRoleVC();
        case 1:
            return attentionRealUserVC();
        case 2:
            return mineFansVC();
        // An index outside 0 to 2 yields no child.
        default:
            return nullptr;
    }
}
