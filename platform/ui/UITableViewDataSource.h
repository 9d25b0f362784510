#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/IndexPath.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class UITableView;
class UITableViewCell;

// What a table asks for its content. Held weakly by the table. Rows and
// cells are required; the rest is optional (unanswered: one section, no
// titles, no section index).
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    virtual qint64 numberOfRowsInSection(UITableView& table, qint64 section) = 0;
    // Null gives an empty placeholder row (and a warning in the log).
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                                   const IndexPath& indexPath) = 0;

    virtual DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) { return std::nullopt; }
    // A null string is no title.
    virtual DelegateAnswer<QString> titleForHeaderInSection(UITableView&, qint64) { return std::nullopt; }
    virtual DelegateAnswer<QString> titleForFooterInSection(UITableView&, qint64) { return std::nullopt; }

    // The section index down the right edge; an empty list shows none.
    virtual DelegateAnswer<QStringList> sectionIndexTitlesForTableView(UITableView&) { return std::nullopt; }
    // The section a touched index title jumps to (unanswered: its position;
    // an answer outside the sections jumps nowhere).
    virtual DelegateAnswer<qint64> sectionForSectionIndexTitle(UITableView&, const QString& /*title*/,
                                                               qint64 /*index*/) {
        return std::nullopt;
    }
};
