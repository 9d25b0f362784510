/*
 * Records the social screens, their cells and the share views in the type registry under names,
 * each paired with a base type name. Row cells and views also register their view resources under
 * their nib names. The share views and share-client types are registered only when their name is
 * still free, so an earlier registration of that name stays and a second call adds none of them
 * again. Some names come from the shell's contract headers instead of literals, so they match
 * whatever those contracts define.
 */
#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/contracts/ShareBonusSheet.h"
#include "shell/contracts/ShareClients.h"
#include "shell/contracts/ShareGrid.h"
#include "shell/contracts/SharePanel.h"
#include "shell/contracts/ShareSheet.h"
#include "social/AttentionRealUserViewController.h"
#include "social/AttentionVirtualRoleViewController.h"
#include "social/ChatListViewController.h"
#include "social/ChatViewController.h"
#include "social/InviteFriendViewController.h"
#include "social/MineAttentionViewController.h"
#include "social/MineFansViewController.h"
#include "social/SearchFriendViewController.h"
#include "social/ShareClientTool.h"
#include "social/cells/AttentionOtherUserAnswerCell.h"
#include "social/cells/AttentionOtherUserQuestionCell.h"
#include "social/cells/AttentionRealUserCell.h"
#include "social/cells/AttentionVirtualRoleCell.h"
#include "social/cells/MineFansCell.h"
#include "social/cells/SearchFriendResultCell.h"
#include "social/cells/ShareToFriendCell.h"
#include "social/earlier/QRCodeViewController.h"
#include "social/views/MoreOptionView.h"
#include "social/views/OtherUserInfoView.h"
#include "social/views/ShareBaseView.h"
#include "social/views/ShareBonusView.h"
#include "social/views/ShareToFriendHeaderView.h"
#include "social/views/ShareView.h"
#include "social/views/ShrareToolView.h"

void registerSocialTypes() {
    // This runs before the registrations that name "BaseTableViewController" as their base.
    BaseTableViewController::registerTypes();
    // The name comes from the screen-name contract rather than a literal.
    registerType<SearchFriendViewController, BaseTableViewController>(ScreenNames::searchFriend(),
                                                                      "BaseTableViewController");
    registerType<AttentionRealUserViewController, BaseTableViewController>("AttentionRealUserViewController",
                                                                           "BaseTableViewController");
    registerType<AttentionVirtualRoleViewController, BaseTableViewController>(
        "AttentionVirtualRoleViewController", "BaseTableViewController");
    registerType<MineFansViewController, BaseTableViewController>("MineFansViewController",
                                                                  "BaseTableViewController");
    registerType<MineAttentionViewController, BaseViewController>("MineAttentionViewController",
                                                                  "BaseViewController");
    registerType<InviteFriendViewController, BaseViewController>(ScreenNames::inviteFriend(),
                                                                 "BaseViewController");
    registerType<QRCodeViewController, BaseViewController>("QRCodeViewController", "BaseViewController");
    // The chat screen is registered under the chat contract's type name and takes
    // "UIViewController" as its base.
    registerType<ChatViewController, UIViewController>(ChatScreen::typeName(), "UIViewController");
    registerType<ChatListViewController, UIViewController>("ChatListViewController", "UIViewController");
    // Each call registers that cell's or view's resource under its nib name, so tables can dequeue
    // or load rows by that name.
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
    // "UIView" is put in first, when absent, so the share views registered just below find their
    // base name already present.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    // Each guarded entry leaves an existing name alone, so whichever type registered it first
    // keeps it.
    if (!TypeRegistry::contains(SharePanel::typeName()))
        registerType<ShareBaseView, UIView>(SharePanel::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareSheet::typeName()))
        registerType<ShareView, UIView>(ShareSheet::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareBonusSheet::typeName()))
        registerType<ShareBonusView, UIView>(ShareBonusSheet::typeName(), "UIView");
    if (!TypeRegistry::contains(ShareGrid::typeName()))
        registerType<ShrareToolView, UIView>(ShareGrid::typeName(), "UIView");
    // "ShareClients" is registered as its own base, like "UIView" above, before the client tool
    // that names it as its base.
    if (!TypeRegistry::contains(QStringLiteral("ShareClients")))
        registerType<ShareClients, ShareClients>("ShareClients", "ShareClients");
    if (!TypeRegistry::contains(ShareClients::typeName()))
        registerType<ShareClientTool, ShareClients>(ShareClients::typeName(), "ShareClients");
}
