#pragma once
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

class MJHorizMenuDataSource;
class MJHorizMenuDelegate;
class UIButton;

// A horizontally scrolling row of text items, one of them selected, built
// whole from a data source on every reload. Item i is a CustomButton tagged
// itemTagBase + i. The current item's title is regular 15, items tapped
// before it regular 13, items never tapped bold 15.
class MJHorizMenu : public UIScrollView {
public:
    static std::shared_ptr<MJHorizMenu> create(const CGRect& frame = CGRect());

    std::shared_ptr<MJHorizMenuDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<MJHorizMenuDataSource> source) { dataSource_ = std::move(source); }
    std::shared_ptr<MJHorizMenuDelegate> itemSelectedDelegate() const { return delegate_.lock(); }
    void setItemSelectedDelegate(std::weak_ptr<MJHorizMenuDelegate> d) { delegate_ = std::move(d); }

    qint64 itemCount() const { return itemCount_; }
    const UIImage& selectedImage() const { return selectedImage_; }
    // The item last selected by a tap or setSelectedIndex; a reload keeps it,
    // so it may be a removed button until the next selection.
    std::shared_ptr<UIButton> selectedButton() const { return selectedButton_; }
    // Added on every reload; it never gets a size.
    std::shared_ptr<UIView> progressView() const { return progressView_; }
    // Kept for the caller; the menu never reads it.
    const QStringList& titles() const { return titles_; }
    void setTitles(QStringList titles) { titles_ = std::move(titles); }

    // Rebuilds every item from the data source; a menu untouched since the
    // last reload, asked for the same items, stays as it is.
    void reloadData();
    // Selects an item as a tap would, telling the delegate; the flag has no
    // effect. An index without an item does nothing.
    void setSelectedIndex(qint64 index, bool animated);
    void buttonTapped(UIButton& button);
    // Scrolls (always animated) so that an item whose left edge is at x shows.
    void moveScrolViewWithX(CGFloat x, bool animated);

    void awakeFromNib() override;

    static constexpr int itemTagBase = 10000;
    static constexpr CGFloat itemPadding = 30;

protected:
    explicit MJHorizMenu(const CGRect& frame);

private:
    // The item button of an index, or null.
    UIButton* itemButton(qint64 index) const;
    std::vector<const UIView*> subviewAddresses() const;

    // What the last reload built from, until a tap.
    struct Built {
        QStringList titles;
        UIImage image;
        std::optional<qint64> index;
        CGRect bounds;
        std::vector<const UIView*> subviews;
    };
    std::optional<Built> built_;

    std::weak_ptr<MJHorizMenuDataSource> dataSource_;
    std::weak_ptr<MJHorizMenuDelegate> delegate_;
    qint64 itemCount_ = 0;
    UIImage selectedImage_;
    std::shared_ptr<UIButton> selectedButton_;
    std::shared_ptr<UIView> progressView_;
    QStringList titles_;
};
