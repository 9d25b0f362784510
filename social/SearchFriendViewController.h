#pragma once
#include "shell/BaseViewController.h"

// Friend search, opened from the Discover tab.
class SearchFriendViewController : public BaseViewController {
public:
    static std::shared_ptr<SearchFriendViewController> create();
    ~SearchFriendViewController() override;

protected:
    SearchFriendViewController();
};
