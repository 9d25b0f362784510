/*
 * Creates followed-user answer rows from the registered view resource. It reuses a row dequeued
 * from the table when that row implements this interface, and otherwise loads the resource again.
 */
#include "shell/contracts/AttentionAnswerRow.h"

#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

QString AttentionAnswerRow::nibName() {
    return QStringLiteral("AttentionOtherUserAnswerCell");
}

std::shared_ptr<UITableViewCell> AttentionAnswerRow::makeRow() {
    // The resource's row is its last view.
    const auto views = UINib::loadNibNamed(nibName());
    // Scans from the end and takes the first view that is both a table cell and an
    // AttentionAnswerRow.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto row = std::dynamic_pointer_cast<UITableViewCell>(*it);
        if (row && of(row.get())) return row;
    }
    return nullptr;
}

std::shared_ptr<UITableViewCell> AttentionAnswerRow::cellWithTableView(UITableView& table) {
    auto row = table.dequeueReusableCell(nibName());
    // A dequeued row of the wrong type is discarded and a fresh one is loaded.
    if (!row || !of(row.get())) row = makeRow();
    if (row) row->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return row;
}

AttentionAnswerRow* AttentionAnswerRow::of(UITableViewCell* row) {
    return dynamic_cast<AttentionAnswerRow*>(row);
}
