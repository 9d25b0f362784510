/*
 * Container page of three role pages looked up by screen name, each made once and kept. The
 * segment order differs from the adding order, so childForSegment maps indices explicitly instead
 * of reusing childrenInAddingOrder.
 */
#include "space/MineRoleViewController.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/contracts/ScreenNames.h"

namespace {
// An unregistered name yields a plain base page, so the container always gets a non-null child.
std::shared_ptr<UIViewController> pageNamed(const QString& name) {
    auto page = TypeRegistry::create<UIViewController>(name);
    return page ? page : BaseViewController::create();
}
}  // namespace

std::shared_ptr<MineRoleViewController> MineRoleViewController::create() {
    return std::shared_ptr<MineRoleViewController>(new MineRoleViewController());
}

MineRoleViewController::MineRoleViewController() = default;
MineRoleViewController::~MineRoleViewController() = default;

QString MineRoleViewController::titleText() {
    return QStringLiteral("明 星");
}

std::shared_ptr<UIViewController> MineRoleViewController::mineHonorVC() {
    if (!mineHonorVC_) mineHonorVC_ = pageNamed(ScreenNames::honor());
    return mineHonorVC_;
}

std::shared_ptr<UIViewController> MineRoleViewController::intimacyVC() {
    if (!intimacyVC_) intimacyVC_ = pageNamed(ScreenNames::intimacy());
    return intimacyVC_;
}

std::shared_ptr<UIViewController> MineRoleViewController::cosRoleVC() {
    if (!cosRoleVC_) cosRoleVC_ = pageNamed(ScreenNames::mineCosplayRoles());
    return cosRoleVC_;
}

QStringList MineRoleViewController::segmentTitles() const {
    return {QStringLiteral("带盐次数"), QStringLiteral("徽章"), QStringLiteral("亲密度")};
}

std::vector<std::shared_ptr<UIViewController>> MineRoleViewController::childrenInAddingOrder() {
    // The cosplay roles last, so they are on top at first.
    return {mineHonorVC(), intimacyVC(), cosRoleVC()};
}

// Segment 0 is the cosplay roles page, which is added last, then honor and intimacy; e.g. index 2
// gives intimacyVC and index 3 gives null.
std::shared_ptr<UIViewController> MineRoleViewController::childForSegment(int index) {
    switch (index) {
        case 0:
            return cosRoleVC();
        case 1:
            return mineHonorVC();
        case 2:
            return intimacyVC();
        default:
            return nullptr;
    }
}
