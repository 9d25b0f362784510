#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QtGlobal>

#include <memory>

class LoadMoreView;
class QuestionDetailViewController;
class UIView;

// What closes the question page's answer sections: a thin gap under each
// shown answer, the more-answers strip under the last one, and the picture
// under an empty list. Held by the page, holds it weakly.
class QuestionAnswerFooters {
public:
    explicit QuestionAnswerFooters(const std::shared_ptr<QuestionDetailViewController>& page);

    // The strip's tap loads more answers on the page; made once.
    std::shared_ptr<LoadMoreView> loadMoreView();
    // Made once, as wide as the screen.
    std::shared_ptr<UIView> noResultBackgroundView();
    // The picture under an empty list of answers, `width` wide.
    static std::shared_ptr<UIView> makeNoResultBackgroundView(CGFloat width);
    // Made once: what stands in the list while the page has never loaded and
    // its last load failed, so that a failure never reads as "no answers".
    std::shared_ptr<UIView> loadFailedView();

    // The footer of `section` with `shown` of `total` answers shown.
    static CGFloat height(qint64 section, qint64 shown, qint64 total);
    std::shared_ptr<UIView> view(qint64 section, qint64 shown, qint64 total);

private:
    std::weak_ptr<QuestionDetailViewController> page_;
    std::shared_ptr<LoadMoreView> loadMoreView_;
    std::shared_ptr<UIView> noResultBackgroundView_;
    std::shared_ptr<UIView> loadFailedView_;
};
