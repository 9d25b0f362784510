#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <memory>

class UILabel;

// A grey pill of the search screen's grid, loaded from the view resource of
// its name and reused under "TagCollectionViewCellID".
class TagCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<TagCollectionViewCell> create(const CGRect& frame = CGRect());
    ~TagCollectionViewCell() override;
    static QString nibName();     // "TagCollectionViewCell"
    static QString identifier();  // "TagCollectionViewCellID"
    static void registerNib();

    UILabel* tagName() const { return tagName_.lock().get(); }

    void awakeFromNib() override;
    // Nothing visible changes.
    void setSelected(bool selected) override;

protected:
    explicit TagCollectionViewCell(const CGRect& frame);

private:
    std::weak_ptr<UILabel> tagName_;
};
