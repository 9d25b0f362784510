#pragma once
#include "platform/ui/UITableViewCell.h"

#include <QtCore/QList>

#include <functional>

class LayoutConstraint;
class Record;
class RecommondViewContentView;
class RecommondViewModel;
class UITapGestureRecognizer;

// A white card of linked items under a red heading: each item a title line and
// a text of any length, grey once read. A tap on an item marks it read and
// reports its position; the host decides what that opens and reloads the row
// to show the read colour. The row itself never selects.
//
// Hosts size the row from a template of this class: the content view's fitted
// height plus 20 (the card sits 10 below the row's top, 10 above the next).
class RecommondViewCell : public UITableViewCell {
public:
    static std::shared_ptr<RecommondViewCell> cellWithTableView(UITableView& tableView,
                                                                const QString& identifier);
    static std::shared_ptr<RecommondViewCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = QString());
    ~RecommondViewCell() override;

    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIView* containerView() const { return containerView_.get(); }
    UIView* topLineView() const { return topLineView_.get(); }
    bool didSetupConstraints() const { return didSetupConstraints_; }

    const QList<std::shared_ptr<RecommondViewModel>>& recommend() const { return recommend_; }
    // Replaces every item; their indexes start at 0.
    void setRecommend(const QList<std::shared_ptr<RecommondViewModel>>& recommend);
    // The records the host made the items from; never read here.
    QList<std::shared_ptr<Record>> recommendSoure;
    // Called with the tapped item's index.
    std::function<void(qint64 index)> selectedBlock;

    // The item views, in order.
    std::vector<std::shared_ptr<RecommondViewContentView>> itemViews() const;

    void layoutSubviews() override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    RecommondViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void build();
    void contentViewTap(UITapGestureRecognizer& tap);
    // Measures every item at the width it is drawn at and sets the container's height.
    void measureItems();
    CGFloat itemWidth() const;

    QList<std::shared_ptr<RecommondViewModel>> recommend_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIView> topLineView_;
    std::shared_ptr<LayoutConstraint> containerHeight_;
    CGFloat measuredWidth_ = -1;
    bool didSetupConstraints_ = false;
};
