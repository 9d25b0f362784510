/*
 * Declares the recommended-item view. It is made only through create() and holds its model, an
 * index for the owner, its three subviews and the two title constraints that the model setter
 * adjusts.
 */
#pragma once
#include "platform/ui/UIView.h"

class LayoutConstraint;
class RecommondViewModel;
class UILabel;

// One item of a recommended block: a hairline, a title line and a text of any
// length, grey once the item was read.
class RecommondViewContentView : public UIView {
public:
    static std::shared_ptr<RecommondViewContentView> create(const CGRect& frame = CGRect());
    ~RecommondViewContentView() override;

    const std::shared_ptr<RecommondViewModel>& recommondViewModel() const { return model_; }
    void setRecommondViewModel(const std::shared_ptr<RecommondViewModel>& model);

    // Nothing inside the view reads the index; the owner sets it and reads it back.
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }

    UIView* sepLineView() const { return sepLineView_.get(); }
    UILabel* tilteLabel() const { return tilteLabel_.get(); }
    UILabel* detailLabel() const { return detailLabel_.get(); }

    void layoutSubviews() override;

protected:
    // Protected so that views come from create(), which runs build() before the constraints are
    // used.
    explicit RecommondViewContentView(const CGRect& frame);

private:
    void build();

    std::shared_ptr<RecommondViewModel> model_;
    qint64 index_ = 0;
    std::shared_ptr<UIView> sepLineView_;
    std::shared_ptr<UILabel> tilteLabel_;
    std::shared_ptr<UILabel> detailLabel_;
    // Both are set once in build(). Only their constants change afterwards.
    std::shared_ptr<LayoutConstraint> titleTop_;
    std::shared_ptr<LayoutConstraint> titleHeight_;
};
