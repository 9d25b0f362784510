#pragma once
#include "platform/foundation/Signal.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

#include <map>
#include <memory>

// What navigation, tab and tool bars show for one entry: a title, an image and
// per-state title attributes. Bars listen to `changed` and redraw.
class UIBarItem : public std::enable_shared_from_this<UIBarItem> {
public:
    virtual ~UIBarItem();
    UIBarItem(const UIBarItem&) = delete;
    UIBarItem& operator=(const UIBarItem&) = delete;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    UIImage image() const { return image_; }
    void setImage(const UIImage& image);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Only the attributes set for a state; unset members fall back to the
    // normal state's, then to the bar's defaults.
    void setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    NSTextAttributes titleTextAttributesForState(UIControlState state) const;

    // Fires after any change of what the item shows.
    Signal<> changed;

protected:
    UIBarItem() = default;
    void notifyChanged() { changed.fire(); }

private:
    QString title_;
    UIImage image_;
    bool enabled_ = true;
    int tag_ = 0;
    // Few states, large values: a map allocates per entry, not a table up front.
    std::map<quint32, NSTextAttributes> attributes_;
};
