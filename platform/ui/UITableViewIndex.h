#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class UILabel;
class UITableView;

// The section index down a table's right edge: the titles centred in a
// column; a touch, or a finger dragged along it, jumps the table to the
// section of the title under it.
class UITableViewIndex : public UIView {
public:
    static std::shared_ptr<UITableViewIndex> create(const std::weak_ptr<UITableView>& table);
    static constexpr CGFloat width = 20;
    static constexpr CGFloat lineHeight = 14;

    const QStringList& titles() const { return titles_; }
    void setTitles(const QStringList& titles);
    // The title row at a point in this view (-1 when none).
    int titleIndexAt(CGPoint point) const;
    CGRect titleRect(int index) const;

    void layoutSubviews() override;
    // Follows the table's index colour.
    void updateColors();
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

private:
    explicit UITableViewIndex(const std::weak_ptr<UITableView>& table);
    void jump(const UITouches& touches);
    std::weak_ptr<UITableView> table_;
    QStringList titles_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    int lastIndex_ = -1;
};
