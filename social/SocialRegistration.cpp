#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "social/AttentionRealUserCell.h"
#include "social/AttentionRealUserViewController.h"
#include "social/OtherUserInfoView.h"
#include "social/SearchFriendViewController.h"

void registerSocialTypes() {
    BaseTableViewController::registerTypes();
    registerType<SearchFriendViewController, BaseTableViewController>("SearchFriendViewController",
                                                                      "BaseTableViewController");
    registerType<AttentionRealUserViewController, BaseTableViewController>("AttentionRealUserViewController",
                                                                           "BaseTableViewController");
    AttentionRealUserCell::registerNib();
    OtherUserInfoView::registerNib();
}
