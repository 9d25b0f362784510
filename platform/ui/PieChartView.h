#pragma once
#include "platform/ui/UIView.h"

#include <vector>

class Timer;

// A ring chart: elements (value, colour) become sectors between the inner and
// outer radius, centred in the view, in element order from the start angle,
// together filling the span to the end angle in proportion to their values.
// Angles in degrees, 0 pointing right, growing counter-clockwise. Negative
// values count as 0; nothing is drawn while the values sum to 0. An animated
// insert moves the sectors to their new shares over the animation duration.
class PieChartView : public UIView {
public:
    struct Element {
        CGFloat value = 0;
        UIColor color;
    };

    static std::shared_ptr<PieChartView> create(const CGRect& frame = CGRect());
    ~PieChartView() override;

    CGFloat outerRadius() const { return outerRadius_; }
    void setOuterRadius(CGFloat r);
    CGFloat innerRadius() const { return innerRadius_; }
    void setInnerRadius(CGFloat r);
    CGFloat startAngle() const { return startAngle_; }
    void setStartAngle(CGFloat degrees);
    CGFloat endAngle() const { return endAngle_; }
    void setEndAngle(CGFloat degrees);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = std::max(0.0, seconds); }
    // Element titles are not drawn by this chart; the switch is kept.
    bool showTitles() const { return showTitles_; }
    void setShowTitles(bool s) { showTitles_ = s; }
    // The drawing follows the painter's scale; kept for callers that set it.
    CGFloat renderScale() const { return renderScale_; }
    void setRenderScale(CGFloat s) { renderScale_ = s; }

    int elementCount() const { return int(elements_.size()); }
    // An element by position; a default one when out of range.
    Element elementAt(int index) const;
    // Position clamped to 0...count.
    void insertElement(const Element& element, int index, bool animated);
    void removeElement(int index);
    // Redraws at once.
    void setElementValue(int index, CGFloat value);

    void drawRect(QPainter& painter) override;

protected:
    explicit PieChartView(const CGRect& frame);

private:
    std::vector<double> shares() const;  // of the span, per element, 0 when the sum is 0
    std::vector<double> shownShares() const;
    void startTransition(std::vector<double> from);

    std::vector<Element> elements_;
    CGFloat outerRadius_ = 100;
    CGFloat innerRadius_ = 0;
    CGFloat startAngle_ = 0;
    CGFloat endAngle_ = 360;
    double animationDuration_ = 0.6;
    bool showTitles_ = false;
    CGFloat renderScale_ = 0;
    // The shares drawn at the start of an animated change.
    std::vector<double> fromShares_;
    double transitionStart_ = 0;
    std::shared_ptr<Timer> transitionTimer_;
};
