#pragma once

#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <functional>
#include <vector>

class UIButton;

// The panel of extra input actions under a conversation's input bar: a grid
// of titled items (album, camera, location by default). Items can be removed
// by index; the rest close up.
class PluginBoardView : public UIView {
public:
    static std::shared_ptr<PluginBoardView> create(const CGRect& frame = CGRect());

    // Tags of the default items.
    static constexpr int albumTag = 1001;
    static constexpr int cameraTag = 1002;
    static constexpr int locationTag = 1003;

    void insertItem(const QString& title, int tag, int index = -1);
    // Out of range: nothing happens.
    void removeItemAtIndex(int index);
    int itemCount() const { return int(items_.size()); }
    QStringList itemTitles() const;
    int tagAtIndex(int index) const;

    // Called with the tag of a tapped item.
    std::function<void(int tag)> onSelect;

    void layoutSubviews() override;

protected:
    explicit PluginBoardView(const CGRect& frame);

private:
    struct Item {
        QString title;
        int tag;
        std::shared_ptr<UIButton> button;
    };
    std::vector<Item> items_;
};
