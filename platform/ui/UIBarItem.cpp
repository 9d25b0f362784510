/*
 * Keeps the title, image, enabled flag, tag and per-state title attributes of a bar entry, and
 * fires `changed` from each setter of what the item shows, except setTag.
 */
#include "platform/ui/UIBarItem.h"

UIBarItem::~UIBarItem() = default;

void UIBarItem::setTitle(const QString& title) {
    // QString treats null and empty as equal, so the isNull check makes a change between null and
    // empty still fire `changed`.
    if (title == title_ && title.isNull() == title_.isNull()) return;
    title_ = title;
    notifyChanged();
}

void UIBarItem::setImage(const UIImage& image) {
    if (image == image_) return;
    image_ = image;
    notifyChanged();
}

void UIBarItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notifyChanged();
}

void UIBarItem::setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state) {
    // Stores or replaces the entry for this state and fires `changed` even when the attributes are
    // the same.
    attributes_[quint32(state)] = attributes;
    notifyChanged();
}

NSTextAttributes UIBarItem::titleTextAttributesForState(UIControlState state) const {
    const auto it = attributes_.find(quint32(state));
    return it == attributes_.end() ? NSTextAttributes() : it->second;
}
