#pragma once
// A window with a table of plain rows, on the virtual clock, in a fresh
// sandbox (the header's last update time lives in user defaults).

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestSandbox.h"
#include "widgets/PullwickFooterView.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/UIScrollViewPullwick.h"

#include <gtest/gtest.h>

struct PullwickRows : UITableViewDataSource {
    qint64 count = 40;
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return count; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const IndexPath& path) override {
        auto cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, QStringLiteral("Row"));
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row() + 1));
        return cell;
    }
};

class PullwickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
    }

    // A full-window table with `count` rows, in the window or not.
    std::shared_ptr<UITableView> makeTable(qint64 count, bool inWindow = true) {
        rows->count = count;
        auto table = UITableView::create(CGRect(0, 0, 375, 667));
        table->setDataSource(rows);
        if (inWindow) window->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
        return table;
    }

    // Finger down at `from` and moved to `to` in small steps, kept down.
    void press(CGPoint from, CGPoint to, int steps = 8) {
        window->sendTouch(touchId, UITouchPhase::began, from, VirtualTime::now());
        for (int i = 1; i <= steps; ++i) {
            VirtualTime::advance(0.016);
            const CGPoint p(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
            window->sendTouch(touchId, UITouchPhase::moved, p, VirtualTime::now());
        }
        fingerAt = to;
    }
    void lift() {
        VirtualTime::advance(0.016);
        window->sendTouch(touchId, UITouchPhase::ended, fingerAt, VirtualTime::now());
        ++touchId;
    }

    // A slow pull: down by `distance` points and let go; then one frame so
    // the release is seen.
    void pull(CGFloat distance) {
        std::vector<UIDriver::TimedPoint> path;
        const int steps = 20;
        for (int i = 0; i <= steps; ++i) path.push_back({CGPoint(200, 200 + distance * i / steps), 0.05 * i});
        // Held still a moment, so that the release carries no speed.
        path.push_back({CGPoint(200, 200 + distance), 0.05 * steps + 0.2});
        driver.drag(path);
        driver.advance(1.0 / 60);
    }

    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<PullwickRows> rows = std::make_shared<PullwickRows>();
    int touchId = 1;
    CGPoint fingerAt;
};
