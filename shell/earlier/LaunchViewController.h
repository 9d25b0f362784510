#pragma once
#include "platform/ui/UIViewController.h"

// An empty launch screen: the platform's view and nothing more.
class LaunchViewController : public UIViewController {
public:
    static std::shared_ptr<LaunchViewController> create();

protected:
    LaunchViewController() = default;
};
