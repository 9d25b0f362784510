/*
 * Holds what a navigation bar shows for one screen and fires `changed` whenever any of it is set.
 * Title, title view and hides-back skip the fire when the value is unchanged, while the item
 * arrays and the back item always fire. After each array set, itemsChanged rewires links so that a
 * change of any left or right bar button item also fires this item's `changed`.
 */
#include "platform/ui/UINavigationItem.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIView.h"

std::shared_ptr<UINavigationItem> UINavigationItem::create(const QString& title) {
    // Key can be named only inside the class, so outside code has to make items through create.
    auto item = std::make_shared<UINavigationItem>(Key{});
    item->title_ = title;
    return item;
}

void UINavigationItem::setTitle(const QString& title) {
    // A null and an empty QString compare equal, so the isNull check lets a switch between the two
    // still store and fire.
    if (title == title_ && title.isNull() == title_.isNull()) return;
    title_ = title;
    changed.fire();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    if (view == titleView_) return;
    titleView_ = std::move(view);
    changed.fire();
}

void UINavigationItem::setLeftBarButtonItems(Items items, bool) {
    left_ = std::move(items);
    itemsChanged();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    // A null item clears the array instead of storing a null entry.
    setLeftBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void UINavigationItem::setRightBarButtonItems(Items items, bool) {
    right_ = std::move(items);
    itemsChanged();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    setRightBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    back_ = std::move(item);
    changed.fire();
}

void UINavigationItem::setHidesBackButton(bool hides, bool) {
    if (hides == hidesBack_) return;
    hidesBack_ = hides;
    changed.fire();
}

void UINavigationItem::itemsChanged() {
    // Dropping the old links first means items no longer in either array stop forwarding their
    // changes.
    itemLinks_.reset();
    for (const Items* list : {&left_, &right_}) {
        for (const auto& item : *list) {
            if (item) item->changed.connect(itemLinks_, [this] { changed.fire(); });
        }
    }
    changed.fire();
}
