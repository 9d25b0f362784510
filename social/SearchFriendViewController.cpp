#include "social/SearchFriendViewController.h"

std::shared_ptr<SearchFriendViewController> SearchFriendViewController::create() {
    return std::shared_ptr<SearchFriendViewController>(new SearchFriendViewController());
}

SearchFriendViewController::SearchFriendViewController() = default;
SearchFriendViewController::~SearchFriendViewController() = default;
