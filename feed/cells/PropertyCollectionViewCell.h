#pragma once
#include "platform/ui/UICollectionViewCell.h"

class PropertyModel;
class UILabel;

// A property chip: red with white text when on, white with grey text when off.
class PropertyCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<PropertyCollectionViewCell> create(const CGRect& frame = CGRect());
    ~PropertyCollectionViewCell() override;

    const std::shared_ptr<PropertyModel>& property() const { return property_; }
    void setProperty(const std::shared_ptr<PropertyModel>& property);
    UILabel* typeNameLabel() const { return typeNameLabel_.get(); }
    void layoutSubviews() override;

protected:
    explicit PropertyCollectionViewCell(const CGRect& frame);

private:
    std::shared_ptr<PropertyModel> property_;
    std::shared_ptr<UILabel> typeNameLabel_;
};
