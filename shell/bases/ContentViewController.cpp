/*
 * Sets up a list page that keeps its last rows clear of the tab bar and reports which way the user
 * drags it. A drag begins by recording its starting offset and raising dragged_. Each scroll
 * during the drag measures from that start and posts kScrollViewDistanceChange once it passes the
 * threshold. Ending the drag lowers the flag, so deceleration posts nothing.
 */
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"

#include <QtCore/QVariantMap>

#include <cmath>

std::shared_ptr<ContentViewController> ContentViewController::create() {
    return std::shared_ptr<ContentViewController>(new ContentViewController());
}

ContentViewController::ContentViewController() = default;
ContentViewController::~ContentViewController() = default;

void ContentViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    // The list base registers first; the contains check skips registering this name again when
    // this is called more than once.
    if (!TypeRegistry::contains(QStringLiteral("ContentViewController")))
        registerType<ContentViewController, BaseTableViewController>("ContentViewController",
                                                                     "BaseTableViewController");
}

void ContentViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    // Outside a tab bar controller there is no bar to keep clear of.
    UITabBarController* tabs = tabBarController();
    const CGFloat barHeight = tabs ? tabs->tabBar()->frame().size.height : 0;
    // The top, left and right insets are set to zero, replacing any inset set before.
    tableView()->setContentInset(UIEdgeInsets(0, 0, barHeight, 0));
}

Implemented ContentViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    orengionY_ = scrollView.contentOffset().y;
    dragged_ = true;
    return Implemented::yes;
}

Implemented ContentViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!dragged_) return Implemented::yes;
    // Measured from the drag's start, not from the last event. A start of 100 and a current offset
    // of 115 give -15, which is beyond 10 and negative, so kDistanceTowardsEnd (1) is posted; an
    // offset of 95 gives 5 and posts nothing.
    const CGFloat distance = orengionY_ - scrollView.contentOffset().y;
    if (std::abs(distance) <= kDistanceThreshold) return Implemented::yes;
    const quint64 value = distance < 0 ? kDistanceTowardsEnd : kDistanceTowardsTop;
    NotificationCenter::defaultCenter().post(kScrollViewDistanceChange,
                                             QVariantMap{{kScrollViewDistanceChangeValueKey, value}});
    return Implemented::yes;
}

Implemented ContentViewController::scrollViewDidEndDragging(UIScrollView&, bool) {
    dragged_ = false;
    return Implemented::yes;
}
