#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/ChatScreen.h"
#include "shell/ScreenNames.h"
#include "shell/ShareBonusSheet.h"
#include "shell/ShareClients.h"
#include "shell/ShareGrid.h"
#include "shell/SharePanel.h"
#include "shell/ShareSheet.h"
#include "social/AttentionRealUserCell.h"
#include "social/AttentionRealUserViewController.h"
#include "social/AttentionVirtualRoleCell.h"
#include "social/AttentionVirtualRoleViewController.h"
#include "social/ChatListViewController.h"
#include "social/ChatViewController.h"
#include "social/InviteFriendViewController.h"
#include "social/MineAttentionViewController.h"
#include "social/AttentionOtherUserAnswerCell.h"
#include "social/AttentionOtherUserQuestionCell.h"
#include "social/MineFansCell.h"
#include "social/MineFansViewController.h"
#include "social/MoreOptionView.h"
#include "social/OtherUserInfoView.h"
#include "social/QRCodeViewController.h"
#include "social/SearchFriendResultCell.h"
#include "social/SearchFriendViewController.h"
#include "social/ShareBaseView.h"
#include "social/ShareBonusView.h"
#include "social/ShareClientTool.h"
#include "social/ShrareToolView.h"
#include "social/ShareToFriendCell.h"
#include "social/ShareToFriendHeaderView.h"
#include "social/ShareView.h"

void registerSocialTypes() {
    BaseTableViewController::registerTypes();
    registerType<SearchFriendViewController, BaseTableViewController>(ScreenNames::searchFriend(),
                                                                      "BaseTableViewController");
    registerType<AttentionRealUserViewController, BaseTableViewController>("AttentionRealUserViewController",
                                                                           "BaseTableViewController");
    registerType<AttentionVirtualRoleViewController, BaseTableViewController>("AttentionVirtualRoleViewController",
                                                                              "BaseTableViewController");
    registerType<MineFansViewController, BaseTableViewController>("MineFansViewController",
                                                                  "BaseTableViewController");
    registerType<MineAttentionViewController, BaseViewController>("MineAttentionViewController",
                                                                  "BaseViewController");
    registerType<InviteFriendViewController, BaseViewController>(ScreenNames::inviteFriend(),
                                                                 "BaseViewController");
    registerType<QRCodeViewController, BaseViewController>("QRCodeViewController", "BaseViewController");
    registerType<ChatViewController, UIViewController>(ChatScreen::typeName(), "UIViewController");
    registerType<ChatListViewController, UIViewController>("ChatListViewController", "UIViewController");
    AttentionRealUserCell::registerNib();
    AttentionVirtualRoleCell::registerNib();
    MineFansCell::registerNib();
    AttentionOtherUserAnswerCell::registerNib();
    AttentionOtherUserQuestionCell::registerNib();
    OtherUserInfoView::registerNib();
    MoreOptionView::registerNib();
    SearchFriendResultCell::registerNib();
    ShareToFriendCell::registerNib();
    ShareToFriendHeaderView::registerNib();
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    if (!TypeRegistry::contains(SharePanel::typeName()))
        registerType<ShareBaseView, UIView>(SharePanel::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareSheet::typeName())) registerType<ShareView, UIView>(ShareSheet::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareBonusSheet::typeName()))
        registerType<ShareBonusView, UIView>(ShareBonusSheet::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareGrid::typeName()))
        registerType<ShrareToolView, UIView>(ShareGrid::typeName(), "UIView");
    if (!TypeRegistry::contains(QStringLiteral("ShareClients")))
        registerType<ShareClients, ShareClients>("ShareClients", "ShareClients");
    if (!TypeRegistry::contains(ShareClients::typeName()))
        registerType<ShareClientTool, ShareClients>(ShareClients::typeName(), "ShareClients");
}
