#pragma once
#include <QtCore/QString>

#include <memory>

class DynamicModel;
class UITableView;
class UITableViewCell;

// What the attention feeds need of a followed user's answer row, which the
// social folder builds and registers as a view resource (nibName()). With
// nothing registered there is no such row, and callers show the record in
// a row of their own.
class AttentionAnswerRow {
public:
    virtual ~AttentionAnswerRow() = default;

    static QString nibName();  // "AttentionOtherUserAnswerCell"

    // A fresh row from the view resource, or nothing.
    static std::shared_ptr<UITableViewCell> makeRow();
    // A free row from the table, else makeRow(); no selection look.
    static std::shared_ptr<UITableViewCell> cellWithTableView(UITableView& table);
    // The row's interface, when the row is one.
    static AttentionAnswerRow* of(UITableViewCell* row);

    virtual const std::shared_ptr<DynamicModel>& dynamic() const = 0;
    virtual void setDynamic(const std::shared_ptr<DynamicModel>& dynamic) = 0;
};
