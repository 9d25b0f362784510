#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <memory>

class ImpressionModel;
class UILabel;

// One impression chip: the name on a coloured part and, when supported at
// least once, the count on a lighter part to its right. Blue by default,
// orange above ten supports, grey once this device supported it.
class ImpressTagCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<ImpressTagCollectionViewCell> create();
    static QString nibName();  // "ImpressTagCollectionViewCell"
    static void registerNib();
    ~ImpressTagCollectionViewCell() override;

    static constexpr CGFloat kHeight = 30;
    static constexpr qint64 kPopularAbove = 10;  // as impression_colors

    const std::shared_ptr<ImpressionModel>& impressionModel() const { return impressionModel_; }
    void setImpressionModel(const std::shared_ptr<ImpressionModel>& model);
    // Marks the record supported when the device's store holds its id.
    void initAttrbute();

    UILabel* tagNameLabel() const { return tagNameLabel_.lock().get(); }
    UILabel* numberLabel() const { return numberLabel_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    ImpressTagCollectionViewCell();

private:
    std::shared_ptr<ImpressionModel> impressionModel_;
    CGFloat nameWidth_ = 0;
    std::weak_ptr<UILabel> tagNameLabel_;
    std::weak_ptr<UILabel> numberLabel_;
};
