/*
 * Builds the footers that close the question page's answer sections and the views that stand in
 * for an empty or failed list. The strip, the empty-list picture and the failure notice are each
 * made on first request at screen width and then reused. `height` and `view` split sections the
 * same way, so their results stay in step. Sections before the last shown answer get a thin gap,
 * the last shown one gets the strip, and every later section gets a near-zero footer with no view.
 * If `shown` is 0, every section takes that last case.
 */
#include "question/QuestionAnswerFooters.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "question/QuestionDetailViewController.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {
CGFloat answerFootersScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
}  // namespace

QuestionAnswerFooters::QuestionAnswerFooters(const std::shared_ptr<QuestionDetailViewController>& page)
    : page_(page) {}

std::shared_ptr<LoadMoreView> QuestionAnswerFooters::loadMoreView() {
    if (!loadMoreView_) {
        loadMoreView_ = LoadMoreView::create(CGRect(0, 0, answerFootersScreenWidth(), 30));
        loadMoreView_->tipLabel()->setTextColor(palette::accent());
        loadMoreView_->tipLabel()->setFont(textfont::body());
        // The page is only reached if it is still alive when the strip is first made; after that
        // the tap target stays as wired.
        if (auto page = page_.lock())
            loadMoreView_->addTarget(page, &QuestionDetailViewController::loadMore,
                                     UIControlEvents(UIControlEvent::touchUpInside));
    }
    return loadMoreView_;
}

std::shared_ptr<UIView> QuestionAnswerFooters::noResultBackgroundView() {
    if (!noResultBackgroundView_)
        noResultBackgroundView_ = makeNoResultBackgroundView(answerFootersScreenWidth());
    return noResultBackgroundView_;
}

std::shared_ptr<UIView> QuestionAnswerFooters::makeNoResultBackgroundView(CGFloat width) {
    const UIImage image = UIImageExtension::scaleWithImageName(QStringLiteral("detail_no_result"), 0.3f);
    // When the scaled image cannot be loaded, a 120 by 120 placeholder keeps the view's size
    // fixed.
    const CGSize size = image.isNull() ? CGSize(120, 120) : image.size();
    auto view = UIView::create(CGRect(0, 0, width, size.height + 20));
    view->setBackgroundColor(palette::background());
    auto picture = UIImageView::create(CGRect(0, 0, size.width, size.height));
    picture->setImage(image.isNull() ? PictureOrPlaceholder::named(QStringLiteral("detail_no_result"), size)
                                     : image);
    // Centring sets x; y is then moved to 10 so the picture has 10 points above and 10 below in a
    // view that is `size.height + 20` tall.
    picture->setCenter(CGPoint(width / 2, (size.height + 20) / 2));
    CGRect frame = picture->frame();
    frame.origin.y = 10;
    picture->setFrame(frame);
    view->addSubview(picture);
    return view;
}

std::shared_ptr<UIView> QuestionAnswerFooters::loadFailedView() {
    if (!loadFailedView_) loadFailedView_ = LoadFailedNotice::makeView(answerFootersScreenWidth());
    return loadFailedView_;
}

CGFloat QuestionAnswerFooters::height(qint64 section, qint64 shown, qint64 total) {
    // With shown 10 and total 25, sections 0 to 8 get 1 and section 9 gets 40. With shown equal to
    // total, section 9 gets 0.1 instead, so the hidden strip takes no space.
    if (section < shown - 1) return 1;
    if (section == shown - 1) return shown < total ? 40 : 0.1;
    return 0.1;
}

std::shared_ptr<UIView> QuestionAnswerFooters::view(qint64 section, qint64 shown, qint64 total) {
    if (section < shown - 1) {
        // The gap view is 10 tall, but the height above sizes it to 1.
        auto gap = UIView::create(CGRect(0, 0, answerFootersScreenWidth(), 10));
        gap->setBackgroundColor(palette::clear());
        return gap;
    }
    if (section == shown - 1) {
        auto footer = loadMoreView();
        const qint64 rest = total - shown;
        if (rest > 0) {
            // With 15 answers left the tip shows 10, because each tap of the strip never promises
            // more than 10.
            footer->tipLabel()->setText(QStringLiteral("更多 %1 条回复").arg(std::min<qint64>(rest, 10)));
            footer->tipLabel()->setHidden(false);
            footer->setUserInteractionEnabled(true);
        } else {
            // The same cached strip is reused, so it must be hidden and made untappable again once
            // nothing remains.
            footer->tipLabel()->setHidden(true);
            footer->setUserInteractionEnabled(false);
        }
        return std::static_pointer_cast<UIView>(footer);
    }
    return std::shared_ptr<UIView>();
}
