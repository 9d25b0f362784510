#pragma once
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIView.h"

// A view a collection view shows for one element and hands out again by
// reuse identifier: the base of cells, headers and footers.
class UICollectionReusableView : public UIView {
public:
    static std::shared_ptr<UICollectionReusableView> create(const CGRect& frame = CGRect());

    // Set by the collection view when it first hands the view out.
    QString reuseIdentifier() const { return reuseIdentifier_; }

    // Called when a recycled view is handed out again, before the data source
    // configures it.
    virtual void prepareForReuse() {}
    // Puts the view where the layout says: size, centre, transform, alpha,
    // hidden. Overrides should call the base.
    virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes);

protected:
    explicit UICollectionReusableView(const CGRect& frame);

private:
    friend class UICollectionView;
    QString reuseIdentifier_;
};
