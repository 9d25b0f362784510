/*
 * Lays out one recommended item with constraints. The layout is a 0.5 pt line at the top, a title
 * whose top gap and height are kept as adjustable constraints, and a multi-line detail text pinned
 * 10 pt above the bottom. setRecommondViewModel fills both labels and turns them pale when the
 * HomeCacheTool reports the content id as read. It also collapses the title when the title is
 * empty. layoutSubviews then gives the detail label the view's width to wrap at, so its height
 * follows the text. create() runs build() first, because the model setter needs the constraints
 * that build stores.
 */
#include "question/views/RecommondViewContentView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "question/RecommondViewModel.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

namespace {
// This gap is used twice: above the title and between the title and the detail text.
constexpr CGFloat kRecommondTitleGap = 5;
constexpr CGFloat kRecommondTitleHeight = 20;
}  // namespace

std::shared_ptr<RecommondViewContentView> RecommondViewContentView::create(const CGRect& frame) {
    auto view = std::shared_ptr<RecommondViewContentView>(new RecommondViewContentView(frame));
    view->build();
    return view;
}

RecommondViewContentView::RecommondViewContentView(const CGRect& frame) : UIView(frame) {}
RecommondViewContentView::~RecommondViewContentView() = default;

void RecommondViewContentView::build() {
    setBackgroundColor(palette::clear());
    sepLineView_ = UIView::create();
    sepLineView_->setBackgroundColor(palette::cardBorder());
    addSubview(sepLineView_);

    tilteLabel_ = UILabel::create();
    tilteLabel_->setFont(textfont::body());
    addSubview(tilteLabel_);

    detailLabel_ = UILabel::create();
    detailLabel_->setFont(textfont::footnote());
    detailLabel_->setNumberOfLines(0);
    addSubview(detailLabel_);

    const UIView* self = this;
    const UIView* line = sepLineView_.get();
    const UIView* title = tilteLabel_.get();
    sepLineView_->makeConstraints([self](ConstraintMaker& m) {
        m.top().left().right().equalTo(self);
        m.height().equalTo(0.5);
    });
    // The top and height constraints are stored so that setRecommondViewModel can change their
    // constants later. Both start at 0, so the title takes no room until a model with a title is
    // set.
    tilteLabel_->makeConstraints([&](ConstraintMaker& m) {
        titleTop_ = m.top().equalTo(line->bottomAnchor()).constraint();
        m.left().right().equalTo(self);
        titleHeight_ = m.height().equalTo(0).constraint();
    });
    detailLabel_->makeConstraints([self, title](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(kRecommondTitleGap);
        m.left().right().equalTo(self);
        m.bottom().equalTo(self).offset(-10);
    });
}

void RecommondViewContentView::setRecommondViewModel(const std::shared_ptr<RecommondViewModel>& model) {
    model_ = model;
    // A null model gives empty texts, the normal colour and a collapsed title.
    const QString title = model ? model->title : QString();
    tilteLabel_->setText(title);
    detailLabel_->setText(model ? model->content : QString());
    const bool read = model && HomeCacheTool::isReadWithId(model->contentId);
    const UIColor colour = read ? palette::paleText() : palette::text();
    tilteLabel_->setTextColor(colour);
    detailLabel_->setTextColor(colour);
    // An empty title takes no room: the text follows the line directly.
    const bool hasTitle = !title.isEmpty();
    // Worked heights: with a title, 0.5 + 5 + 20 + 5 + detail + 10. Without one, 0.5 + 0 + 0 + 5 +
    // detail + 10, because the gap under the collapsed title stays.
    titleTop_->setConstant(hasTitle ? kRecommondTitleGap : 0);
    titleHeight_->setConstant(hasTitle ? kRecommondTitleHeight : 0);
    setNeedsLayout();
}

void RecommondViewContentView::layoutSubviews() {
    UIView::layoutSubviews();
    // This runs after the base layout, so bounds hold the final width. The detail label wraps to
    // that width, and its height is measured against it on the next layout pass.
    detailLabel_->setPreferredMaxLayoutWidth(bounds().size.width);
}
