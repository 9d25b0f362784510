#pragma once
#include "shell/screens/OtherUserCardHeaderView.h"

// The head of another user's intimacy card: the user's round picture and
// name. Loaded from the view resource of its name.
class OtherUserIntimacyHeaderView : public OtherUserCardHeaderView {
public:
    static std::shared_ptr<OtherUserIntimacyHeaderView> create();
    static QString nibName();  // "OtherUserIntimacyHeaderView"
    static void registerNib();
    ~OtherUserIntimacyHeaderView() override;

protected:
    OtherUserIntimacyHeaderView();
};
