/*
 * Keeps a header and a footer refresh view per scroll view, each in a slot stored as an associated
 * object under its own key. The slot holds the view weakly along with a change signal; the scroll
 * view's subviews are what keep the view alive. Adding finds or makes the view, removing detaches
 * it and clears the slot, and every other call looks the view up and forwards to it. Each time a
 * slot's view is set, including to null, its signal fires.
 */
#include "widgets/UIScrollViewPullwick.h"

#include "platform/ui/UIScrollView.h"
#include "widgets/PullwickFooterView.h"
#include "widgets/PullwickHeaderView.h"

namespace {

// What a scroll view keeps under a key: the view, weakly, and the notice of
// its changes.
struct PullwickViewSlot {
    // Weak, so a view freed elsewhere reads back as null and the next add makes a fresh one; the
    // slot itself is held strongly by the scroll view.
    std::weak_ptr<PullwickBaseView> view;
    // Fired only by pullwickSetView; a view that expires on its own sends no notice.
    Signal<> changed;
};

// Casts whatever is stored under the key to a slot, so the two keys must hold only objects made by
// pullwickSlot; null before anything is stored.
PullwickViewSlot* pullwickFindSlot(const UIScrollView& scrollView, const QString& key) {
    return static_cast<PullwickViewSlot*>(scrollView.associatedObject(key).get());
}

// Makes the slot on first use and reuses it after, so a signal connected before any view exists is
// the one later adds fire.
PullwickViewSlot& pullwickSlot(UIScrollView& scrollView, const QString& key) {
    if (auto* slot = pullwickFindSlot(scrollView, key)) return *slot;
    auto slot = std::make_shared<PullwickViewSlot>();
    scrollView.setAssociatedObject(key, slot);
    return *slot;
}

void pullwickSetView(UIScrollView& scrollView, const QString& key,
                     const std::shared_ptr<PullwickBaseView>& view) {
    auto& slot = pullwickSlot(scrollView, key);
    slot.view = view;
    // Fires after storing, so a listener calling header() or footer() sees the new view, or null
    // after a remove.
    slot.changed.fire();
}

std::shared_ptr<PullwickBaseView> pullwickView(const UIScrollView& scrollView, const QString& key) {
    auto* slot = pullwickFindSlot(scrollView, key);
    return slot ? slot->view.lock() : nullptr;
}

// The scroll view's view under `key`, made by `make` and added on first use.
template <class View>
std::shared_ptr<View> pullwickEnsure(UIScrollView& scrollView, const QString& key,
                                     std::shared_ptr<View> (*make)()) {
    // The cast trusts the key: in this file, each key only ever receives views of the type this
    // template is called with for it.
    if (auto existing = std::static_pointer_cast<View>(pullwickView(scrollView, key))) return existing;
    auto view = make();
    // Added before it is recorded, so listeners of the change signal find it already in the
    // hierarchy.
    scrollView.addSubview(view);
    pullwickSetView(scrollView, key, view);
    return view;
}

// The local strong pointer keeps the view alive across removeFromSuperview, which may drop its
// other owner, until the slot is cleared.
void pullwickRemove(UIScrollView& scrollView, const QString& key) {
    auto view = pullwickView(scrollView, key);
    if (!view) return;
    view->removeFromSuperview();
    pullwickSetView(scrollView, key, nullptr);
}

// The callback is stored before endRefreshing starts the end animation that later runs it; with no
// view it is dropped unrun.
void pullwickEnd(const std::shared_ptr<PullwickBaseView>& view, UIScrollViewPullwick::Callback done) {
    if (!view) return;
    view->setRefreshingAnimationDoneCallback(std::move(done));
    view->endRefreshing();
}

}  // namespace

void UIScrollViewPullwick::addHeaderWithCallback(UIScrollView& scrollView, Callback callback) {
    // The first call makes the header, adds it and fires headerChanged; later calls only swap the
    // callback and fire nothing.
    pullwickEnsure<PullwickHeaderView>(scrollView, kHeaderKey, &PullwickHeaderView::header)
        ->setBeginRefreshingCallback(std::move(callback));
}

void UIScrollViewPullwick::addHeaderWithTarget(UIScrollView& scrollView, std::weak_ptr<void> target,
                                               Action action) {
    auto view = pullwickEnsure<PullwickHeaderView>(scrollView, kHeaderKey, &PullwickHeaderView::header);
    view->setBeginRefreshingTaget(std::move(target));
    view->setBeginRefreshingAction(std::move(action));
}

void UIScrollViewPullwick::addFooterWithCallback(UIScrollView& scrollView, Callback callback) {
    pullwickEnsure<PullwickFooterView>(scrollView, kFooterKey, &PullwickFooterView::footer)
        ->setBeginRefreshingCallback(std::move(callback));
}

void UIScrollViewPullwick::addFooterWithTarget(UIScrollView& scrollView, std::weak_ptr<void> target,
                                               Action action) {
    auto view = pullwickEnsure<PullwickFooterView>(scrollView, kFooterKey, &PullwickFooterView::footer);
    view->setBeginRefreshingTaget(std::move(target));
    view->setBeginRefreshingAction(std::move(action));
}

void UIScrollViewPullwick::removeHeader(UIScrollView& scrollView) {
    pullwickRemove(scrollView, kHeaderKey);
}
void UIScrollViewPullwick::removeFooter(UIScrollView& scrollView) {
    pullwickRemove(scrollView, kFooterKey);
}

// Without a header this does nothing, so the header must be added first.
void UIScrollViewPullwick::headerBeginRefreshing(UIScrollView& scrollView) {
    if (auto view = header(scrollView)) view->beginRefreshing();
}

void UIScrollViewPullwick::footerBeginRefreshing(UIScrollView& scrollView) {
    if (auto view = footer(scrollView)) view->beginRefreshing();
}

void UIScrollViewPullwick::headerEndRefreshingWithDoneCallback(UIScrollView& scrollView, Callback done) {
    pullwickEnd(header(scrollView), std::move(done));
}

void UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(UIScrollView& scrollView, Callback done) {
    pullwickEnd(footer(scrollView), std::move(done));
}

void UIScrollViewPullwick::headerEndRefreshing(UIScrollView& scrollView) {
    pullwickEnd(header(scrollView), {});
}
void UIScrollViewPullwick::footerEndRefreshing(UIScrollView& scrollView) {
    pullwickEnd(footer(scrollView), {});
}

// False also when there is no header at all.
bool UIScrollViewPullwick::isHeaderHidden(const UIScrollView& scrollView) {
    auto view = header(scrollView);
    return view && view->isHidden();
}

void UIScrollViewPullwick::setHeaderHidden(UIScrollView& scrollView, bool hidden) {
    if (auto view = header(scrollView)) view->setHidden(hidden);
}

bool UIScrollViewPullwick::isFooterHidden(const UIScrollView& scrollView) {
    auto view = footer(scrollView);
    return view && view->isHidden();
}

void UIScrollViewPullwick::setFooterHidden(UIScrollView& scrollView, bool hidden) {
    if (auto view = footer(scrollView)) view->setHidden(hidden);
}

// Each expansion defines one getter and one setter for a header or footer text, both going through
// the given lookup.
#define PULLWICK_TEXT(Getter, Setter, Find, ViewGetter, ViewSetter)                    \
    QString UIScrollViewPullwick::Getter(const UIScrollView& scrollView) {             \
        auto view = Find(scrollView);                                                  \
        return view ? view->ViewGetter() : QString();                                  \
    }                                                                                  \
    void UIScrollViewPullwick::Setter(UIScrollView& scrollView, const QString& text) { \
        if (auto view = Find(scrollView)) view->ViewSetter(text);                      \
    }

PULLWICK_TEXT(headerPullToRefreshText, setHeaderPullToRefreshText, header, pullToRefreshText,
              setPullToRefreshText)
PULLWICK_TEXT(headerReleaseToRefreshText, setHeaderReleaseToRefreshText, header, releaseToRefreshText,
              setReleaseToRefreshText)
PULLWICK_TEXT(headerRefreshingText, setHeaderRefreshingText, header, refreshingText, setRefreshingText)
PULLWICK_TEXT(footerPullToRefreshText, setFooterPullToRefreshText, footer, pullToRefreshText,
              setPullToRefreshText)
PULLWICK_TEXT(footerReleaseToRefreshText, setFooterReleaseToRefreshText, footer, releaseToRefreshText,
              setReleaseToRefreshText)
PULLWICK_TEXT(footerRefreshingText, setFooterRefreshingText, footer, refreshingText, setRefreshingText)

#undef PULLWICK_TEXT

std::shared_ptr<PullwickHeaderView> UIScrollViewPullwick::header(const UIScrollView& scrollView) {
    // Downcast from the slot's base pointer; valid because only PullwickHeaderView instances are
    // stored under kHeaderKey here.
    return std::static_pointer_cast<PullwickHeaderView>(pullwickView(scrollView, kHeaderKey));
}

std::shared_ptr<PullwickFooterView> UIScrollViewPullwick::footer(const UIScrollView& scrollView) {
    return std::static_pointer_cast<PullwickFooterView>(pullwickView(scrollView, kFooterKey));
}

// Makes an empty slot when needed, so listeners can connect before the header exists and hear its
// first add.
Signal<>& UIScrollViewPullwick::headerChanged(UIScrollView& scrollView) {
    return pullwickSlot(scrollView, kHeaderKey).changed;
}
Signal<>& UIScrollViewPullwick::footerChanged(UIScrollView& scrollView) {
    return pullwickSlot(scrollView, kFooterKey).changed;
}
