/*
 * Declares the description row and its two labels. The row is made through create or reused
 * through CellWithTableView, and the labels are read through the getters.
 */
#pragma once
#include "platform/ui/UITableViewCell.h"

class UILabel;
class UITableView;

// One row of the role description: a short title and the wrapping text.
class VirtualDescriptionCell : public UITableViewCell {
public:
    static std::shared_ptr<VirtualDescriptionCell> create(UITableViewCellStyle style,
                                                          const QString& identifier);
    static QString identifier();  // "VirtualDescriptionCell"
    static std::shared_ptr<VirtualDescriptionCell> CellWithTableView(UITableView& table);
    ~VirtualDescriptionCell() override;

    // The labels are owned by the cell and made in build, so both are non-null on any cell that
    // create returned.
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* detailLabel() const { return detailLabel_.get(); }

    void layoutSubviews() override;

protected:
    VirtualDescriptionCell(UITableViewCellStyle style, const QString& identifier);

private:
    void build();
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> detailLabel_;
};
