#pragma once
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UICollectionViewLayout.h"

enum class UICollectionViewScrollDirection { vertical, horizontal };

// Items in lines, section after section, each section as
//   header, inset top, lines (line spacing apart), inset bottom, footer
// along the scroll direction (vertical: lines are rows and the sections stack
// downwards; horizontal: lines are columns and the sections run rightwards).
//
// An item joins the current line when, after the items already on it and the
// minimum inter-item spacing, it still fits in the line's length: the
// collection view's width (height when horizontal) less its content inset and
// the section inset. An item too long for an empty line gets a line of its
// own. The standard placement spreads a line's leftover length evenly between
// its items (first and last touch the insets); a lone item is centred. Items
// shorter than their line are centred across it.
//
// Headers and footers span the collection view across the scroll direction
// and take their reference size's height (width when horizontal); a zero
// length means none. Values come from the delegate when it answers
// (UICollectionViewDelegateFlowLayout), else from the properties here.
// Changing a property invalidates the layout.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    static std::shared_ptr<UICollectionViewFlowLayout> create();
    ~UICollectionViewFlowLayout() override;

    UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UICollectionViewScrollDirection direction);
    CGSize itemSize() const { return itemSize_; }  // default 50 x 50
    void setItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }  // default 10
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }  // default 10
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& inset);
    CGSize headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(CGSize size);

    void prepareLayout() override;
    CGSize collectionViewContentSize() override;
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const CGRect& rect) override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath) override;
    // Yes when the bounds size changes (the lines depend on it).
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) override;
    void invalidateLayout() override;

protected:
    UICollectionViewFlowLayout();

    // Where the items of one line start along it, relative to the line's
    // start (the section inset). `lengths` are the items' lengths along the
    // line, `available` the line's length, `spacing` the minimum inter-item
    // spacing. The standard answer spreads the leftover evenly and centres a
    // lone item.
    virtual std::vector<CGFloat> lineItemOffsets(const std::vector<CGFloat>& lengths, CGFloat available,
                                                 CGFloat spacing) const;

private:
    struct Computed;
    void compute();
    Computed& computed();

    UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::vertical;
    CGSize itemSize_{50, 50};
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    CGSize headerReferenceSize_;
    CGSize footerReferenceSize_;
    CGSize preparedBoundsSize_;
    std::unique_ptr<Computed> computed_;
    bool dirty_ = true;
};
