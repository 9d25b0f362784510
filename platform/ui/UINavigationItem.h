#pragma once
#include "platform/foundation/Signal.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class UIBarButtonItem;
class UIView;

// What a navigation bar shows for one screen: a title or a title view (which
// replaces it), and the left and right item arrays. Left items are laid from
// the left edge in order; right items from the right edge, the first one
// rightmost. A pushed screen with no left items gets a back button.
class UINavigationItem {
public:
    using Items = std::vector<std::shared_ptr<UIBarButtonItem>>;

    static std::shared_ptr<UINavigationItem> create(const QString& title = {});

    QString title() const { return title_; }
    void setTitle(const QString& title);
    // Kept at its own size, centred in the bar.
    std::shared_ptr<UIView> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);

    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items, bool animated = false);
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;  // the first
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items, bool animated = false);
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);

    // The title the next screen's back button shows for this one.
    std::shared_ptr<UIBarButtonItem> backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // Fires after any change (and after a change of one of its items).
    Signal<> changed;

private:
    struct Key {};

public:
    explicit UINavigationItem(Key) {}

private:
    void itemsChanged();
    QString title_;
    std::shared_ptr<UIView> titleView_;
    Items left_;
    Items right_;
    std::shared_ptr<UIBarButtonItem> back_;
    bool hidesBack_ = false;
    Lifetime itemLinks_;
};
