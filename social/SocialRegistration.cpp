#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "social/OtherUserInfoView.h"
#include "social/SearchFriendViewController.h"

void registerSocialTypes() {
    BaseTableViewController::registerTypes();
    registerType<SearchFriendViewController, BaseTableViewController>("SearchFriendViewController",
                                                                      "BaseTableViewController");
    OtherUserInfoView::registerNib();
}
