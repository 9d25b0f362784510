#pragma once
// Refilling a tapped row a moment later, so that its title takes the read
// colour, written once for the feed's lists.

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

namespace row_refill {

// After `delay`, `refillIfSame` gets the row now at `indexPath` (a reload or
// a scroll may have given it another record) with the tapped record; it
// refills the row only while the row still holds that record. Nothing runs
// when the table or the record is gone by then.
template <class Record>
void later(double delay, UITableView& table, const IndexPath& indexPath,
           const std::shared_ptr<Record>& record,
           std::function<void(UITableViewCell& row, const std::shared_ptr<Record>& record)> refillIfSame) {
    std::weak_ptr<UITableView> weakTable = std::static_pointer_cast<UITableView>(table.sharedView());
    std::weak_ptr<Record> weakRecord = record;
    MainQueue::after(delay, [weakTable, weakRecord, indexPath, refillIfSame = std::move(refillIfSame)] {
        auto tableView = weakTable.lock();
        auto shown = weakRecord.lock();
        if (!tableView || !shown) return;
        if (auto row = tableView->cellForRowAtIndexPath(indexPath)) refillIfSame(*row, shown);
    });
}

}  // namespace row_refill
