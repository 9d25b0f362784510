#pragma once
#include "platform/geometry/CGFloat.h"
#include "platform/layout/LayoutTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <memory>

class RoleIconView;
class RoleModel;
class UIImageView;
class UILabel;
class UIView;

// The foot the question rows share: a divider under the picture, a strip of
// up to four role heads (names cut to four characters) and the answer count
// with its icon at the right.
class RoleHeadStrip {
public:
    static constexpr int kHeadCount = 4;
    static constexpr CGFloat kHeight = 50;
    static constexpr CGFloat kHeadStep = 56;

    // Adds the views to `content`: the strip and its heads hidden until shown.
    void build(UIView& content);
    // Heads for the first four roles and the count's text.
    void fill(const QList<std::shared_ptr<RoleModel>>& roles, const QString& count);
    // Places the foot under `picture` with the strip ending at `stripEnd` − 10,
    // and `content`'s bottom 10 below the strip.
    void makeConstraints(UIView& content, const UIView& picture, const LayoutAnchor& stripEnd);
    // A row without roles: divider, count and icon stay hidden.
    void hideFoot();
    // A layout pass of a row with roles: the strip and the first `count` heads.
    void show(qsizetype count);

    UIView* lineView() const { return lineView_.get(); }
    UIView* headerContentView() const { return headerContentView_.get(); }
    RoleIconView* roleHead(int index) const;
    UIImageView* commentImageView() const { return commentImageView_.get(); }
    UILabel* commentLabel() const { return commentLabel_.get(); }

private:
    std::shared_ptr<UIView> lineView_;
    std::shared_ptr<UIView> headerContentView_;
    std::array<std::shared_ptr<RoleIconView>, kHeadCount> heads_;
    std::shared_ptr<UIImageView> commentImageView_;
    std::shared_ptr<UILabel> commentLabel_;
};
