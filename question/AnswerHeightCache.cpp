/*
 * Measures the question page's rows by filling a reused off-screen template view and asking its
 * content view for the height that fits a given width. sizingTemplate keeps one template per key
 * in templates_ and builds it on first need. Reply heights are stored on the reply model itself.
 * Main answer heights are stored on the answer and also recorded in mainHeights_ with the content
 * key and width they came from, so a repeat call skips layout. Advert and related-rows heights are
 * laid out afresh on every call.
 */
#include "question/AnswerHeightCache.h"

#include "api/records/AdvertiseModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/ui/UITableViewCell.h"
#include "question/cells/AdvertiseCell.h"
#include "question/cells/RecommondViewCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"

namespace {
const QString kAdvertTemplateKey = QStringLiteral("AdvertiseCellKey");
// Size at which mainHeights_ is swept of freed answers; once live answers alone reach it, the
// sweep runs on every insert.
constexpr qsizetype kMainHeightsPruneAt = 256;
}  // namespace

AnswerHeightCache::AnswerHeightCache() = default;
AnswerHeightCache::~AnswerHeightCache() = default;

template <class View>
std::shared_ptr<View> AnswerHeightCache::sizingTemplate(const QString& key,
                                                        const std::function<std::shared_ptr<View>()>& make) {
    // The cast gives null both when the key is absent and when the stored view is of another type;
    // either way a new template is made and insert replaces the old entry.
    auto sizing = std::dynamic_pointer_cast<View>(templates_.value(key));
    if (!sizing) {
        sizing = make();
        templates_.insert(key, sizing);
    }
    return sizing;
}

double AnswerHeightCache::secondaryAnswerCellHeight(const std::shared_ptr<SecondaryAnswerModel>& reply,
                                                    CGFloat width) {
    if (!reply) return 0;
    // A stored height is reused only when positive and the reply has no more-replies strip; with
    // the strip the row is laid out on every call.
    if (reply->viewHeight > 0 && !reply->showLoadMore) return reply->viewHeight;
    const QString identifier = SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*reply);
    auto sizing = sizingTemplate<SecondaryAnswerCell>(identifier, [&identifier] {
        return SecondaryAnswerCell::create(UITableViewCellStyle::defaultStyle, identifier);
    });
    sizing->setSecondaryAnswer(reply);
    // Only the width matters for the fit; the template keeps whatever height it had.
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->layoutIfNeeded();
    reply->viewHeight = sizing->contentView()->fittingSizeAtWidth(width).height;
    return reply->viewHeight;
}

double AnswerHeightCache::mainAnswerHeaderHeight(const std::shared_ptr<MainAnswerModel>& answer,
                                                 CGFloat width) {
    if (!answer) return 0;
    const QString key = MainAnswerHeaderView::contentKey(*answer);
    // Keyed by raw pointer, so the lock() check keeps a new answer at a freed answer's address
    // from reusing the old entry.
    auto known = mainHeights_.constFind(answer.get());
    // A reset viewHeight (a tool bar opened or closed) no longer equals the
    // stored height, and asks again like a change of content.
    if (known != mainHeights_.constEnd() && known->answer.lock() == answer && known->contentKey == key &&
        known->width == width && answer->viewHeight == known->height)
        return known->height;
    const QString identifier = MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*answer);
    auto sizing = sizingTemplate<MainAnswerHeaderView>(identifier,
                                                       [] { return MainAnswerHeaderView::createTemplate(); });
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->setMainAnswer(answer);
    // Written back to the answer, where the next call compares it against the stored height.
    answer->viewHeight = sizing->contentView()->fittingSizeAtWidth(width).height;
    // Answers of earlier loads go once they are freed.
    if (mainHeights_.size() >= kMainHeightsPruneAt) {
        // erase returns the following entry, so the loop steps on only past entries it keeps.
        for (auto it = mainHeights_.begin(); it != mainHeights_.end();)
            it = it->answer.expired() ? mainHeights_.erase(it) : std::next(it);
    }
    // Replaces any earlier entry for the same answer.
    mainHeights_.insert(answer.get(), MainHeaderHeight{answer, key, width, answer->viewHeight});
    return answer->viewHeight;
}

CGFloat AnswerHeightCache::advertHeight(const std::shared_ptr<AdvertiseModel>& advert, CGFloat width) {
    // One template serves every advert under a single key.
    auto sizing = sizingTemplate<AdvertiseCell>(kAdvertTemplateKey, [] { return AdvertiseCell::create(); });
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->setAdvertiseModel(advert);
    sizing->layoutIfNeeded();
    return sizing->contentView()->fittingSizeAtWidth(width).height;
}

// Each key gets its own template; `fill` runs after the width is set, so the content lays out at
// that width.
CGFloat AnswerHeightCache::recommendHeight(const QString& key, CGFloat width,
                                           const std::function<void(RecommondViewCell&)>& fill) {
    auto sizing = sizingTemplate<RecommondViewCell>(key, [] { return RecommondViewCell::create(); });
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    fill(*sizing);
    sizing->layoutIfNeeded();
    return sizing->contentView()->fittingSizeAtWidth(width).height;
}
