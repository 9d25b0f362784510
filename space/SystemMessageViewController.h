/*
 * Declares a table screen that keeps its rows as a list of shared SystemMessageModel records, a
 * string-keyed hash of off-screen SystemMessageCell rows used for measuring, and a note view. It
 * overrides the table's section, row-count, estimated-height, height and cell callbacks; the row
 * callbacks take the table and an IndexPath. Its constructor is protected, so create() is the way
 * to make one, and every instance is owned by a shared_ptr.
 */
#pragma once
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class SystemMessageCell;
class SystemMessageModel;

// The messages the service sent to the signed-in user, under a note that
// only recent ones show. Asked once per opening: no pull to refresh.
class SystemMessageViewController : public BaseTableViewController {
public:
    static std::shared_ptr<SystemMessageViewController> create();
    ~SystemMessageViewController() override;

    static QString noteText();  // "展示最近三天的信息"
    static constexpr CGFloat kNoteHeight = 20;

    // The one sizing row, under "SystemMessageCellKey".
    QHash<QString, std::shared_ptr<SystemMessageCell>>& offscreenCells() { return offscreenCells_; }
    // Returned by non-const reference, so a caller that changes this list changes what the row
    // callbacks read.
    QList<std::shared_ptr<SystemMessageModel>>& systemMessages() { return systemMessages_; }
    std::shared_ptr<UIView> noteView() const { return noteView_; }

    void viewDidLoad() override;
    void getSystemMessage();

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    SystemMessageViewController();

private:
    std::shared_ptr<SystemMessageModel> messageAt(const IndexPath& indexPath) const;
    std::shared_ptr<SystemMessageCell> sizingCell();

    QHash<QString, std::shared_ptr<SystemMessageCell>> offscreenCells_;
    QList<std::shared_ptr<SystemMessageModel>> systemMessages_;
    std::shared_ptr<UIView> noteView_;
};
