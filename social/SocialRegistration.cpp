#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "social/AttentionRealUserCell.h"
#include "social/AttentionRealUserViewController.h"
#include "social/OtherUserInfoView.h"
#include "social/SearchFriendViewController.h"
#include "social/ShareBaseView.h"
#include "social/ShareView.h"

void registerSocialTypes() {
    BaseTableViewController::registerTypes();
    registerType<SearchFriendViewController, BaseTableViewController>("SearchFriendViewController",
                                                                      "BaseTableViewController");
    registerType<AttentionRealUserViewController, BaseTableViewController>("AttentionRealUserViewController",
                                                                           "BaseTableViewController");
    AttentionRealUserCell::registerNib();
    OtherUserInfoView::registerNib();
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    if (!TypeRegistry::contains(SharePanel::typeName()))
        registerType<ShareBaseView, UIView>("ShareBaseView", "UIView");
    if (!TypeRegistry::contains(ShareSheet::typeName())) registerType<ShareView, UIView>("ShareView", "UIView");
}
