#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class TopLineModel;
class UIImageView;
class UILabel;
class UIScrollView;
class UITableView;

// A headline row: the text, a strip of picture slots that scrolls sideways,
// and a round icon with a count at the right of the strip's foot. Laid out
// by hand for the record it is given.
class TopLineCell : public UITableViewCell {
public:
    static QString identifier() { return QStringLiteral("TopLineCell"); }
    static std::shared_ptr<TopLineCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = identifier());
    // A reused row of the table, or a new one.
    static std::shared_ptr<TopLineCell> CellWithTableView(UITableView& table);
    ~TopLineCell() override;

    static constexpr CGFloat kSlotSide = 80;
    static constexpr CGFloat kSlotGap = 5;
    static constexpr CGFloat kIconSide = 30;

    const std::shared_ptr<TopLineModel>& topModel() const { return topModel_; }
    // Lays the row out for the record and writes the height into the cell
    // and the record.
    virtual void setTopModel(const std::shared_ptr<TopLineModel>& model);
    double cellHeight() const { return cellHeight_; }

    UILabel* questionLabel() const { return questionLabel_.get(); }
    UIScrollView* imageContainerView() const { return imageContainerView_.get(); }
    UIImageView* iconImageView() const { return iconImageView_.get(); }
    UILabel* countLabel() const { return countLabel_.get(); }

protected:
    TopLineCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    // Makes the four views and adds them to the content view.
    void build();

private:
    void fillSlots(qint64 count);

    std::shared_ptr<TopLineModel> topModel_;
    double cellHeight_ = 0;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UIScrollView> imageContainerView_;
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> countLabel_;
};
