#pragma once
// The title a screen shows in its bar: the screen base draws it as a label
// in the navigation item's title view.
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIViewController.h"

inline QString shownTitle(UIViewController& screen) {
    auto* label = dynamic_cast<UILabel*>(screen.navigationItem()->titleView().get());
    return label ? label->text() : QString();
}
