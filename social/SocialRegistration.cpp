#include "social/SocialRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "social/SearchFriendViewController.h"

void registerSocialTypes() {
    BaseViewController::registerTypes();
    registerType<SearchFriendViewController, BaseViewController>("SearchFriendViewController",
                                                                 "BaseViewController");
}
