#pragma once
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIControl.h"

#include <QtCore/QStringList>

#include <map>

class UILabel;

// Segments of equal width with titles. A user's tap on another segment
// selects it and sends value-changed; a tap on the selected segment and a
// set from code send nothing. Each title is a label inside the control, so
// the driver finds a segment by its title.
class UISegmentedControl : public UIControl {
public:
    static std::shared_ptr<UISegmentedControl> create(const QStringList& items,
                                                      const CGRect& frame = CGRect());

    static constexpr int noSegment = -1;

    int numberOfSegments() const { return int(titles_.size()); }
    QString titleForSegmentAtIndex(int index) const;
    void setTitle(const QString& title, int segment);

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);  // out of range: none

    // The tint draws the border, dividers and the selected segment's fill.
    void setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    NSTextAttributes titleTextAttributes(UIControlState state) const;

    CGRect segmentRect(int index) const;
    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    CGSize sizeThatFits(CGSize size) const override;

protected:
    explicit UISegmentedControl(const CGRect& frame);

private:
    void refreshTitles();
    UIColor tint() const;

    QStringList titles_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    int selected_ = noSegment;
    std::map<quint32, NSTextAttributes> attributes_;
    UIColor shownTint_;
};
