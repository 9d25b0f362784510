/*
 * Test double for collection view tests. CollectionSource acts as both data source and flow-layout
 * delegate, answering from plain fields a test sets and appending each request it receives to
 * vectors the test inspects afterwards. Returning std::nullopt means the source gives no answer,
 * so the layout's own values apply. makeCollection builds the collection view, registers the
 * identifiers the source dequeues with, and installs the source in both roles.
 */
#pragma once
#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewFlowLayout.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A configurable data source and flow delegate that records what it is asked.
struct CollectionSource : UICollectionViewDataSource, UICollectionViewDelegateFlowLayout {
    // Item count per section, where the vector's size is the section count; the default is one
    // section with no items.
    std::vector<qint64> counts{0};
    // When false, the section count is left unanswered, so the collection view falls back to its
    // own.
    bool answerSections = true;
    // Per-item size; none leaves the layout's item size.
    std::function<std::optional<CGSize>(const IndexPath&)> sizeFor;
    std::map<qint64, CGSize> headerSizes;  // per section; missing: the layout's
    std::map<qint64, CGSize> footerSizes;
    // When false, headers are refused with no view, though each ask is still recorded in
    // supplementaryAsks.
    bool giveHeaders = true;
    bool giveFooters = true;

    // Logs of what the collection view asked for or reported, each in call order.
    std::vector<IndexPath> cellAsks;
    std::vector<std::pair<QString, IndexPath>> supplementaryAsks;
    std::vector<IndexPath> selects;
    std::vector<IndexPath> deselects;
    std::vector<IndexPath> endedDisplay;
    int countAsks = 0;
    // Runs inside each item-count ask before counts is read, so it can still change counts for
    // that answer.
    std::function<void(UICollectionView&, qint64)> onCount;
    std::function<void(UICollectionView&, UICollectionViewCell&, const IndexPath&)> onWillDisplayCell;
    std::function<void(UICollectionView&, UICollectionReusableView&, const QString&, const IndexPath&)>
        onWillDisplaySupplementary;

    // Registers "Cell", "Header" and "Footer", the identifiers the dequeue calls below ask for.
    static void registerViews(UICollectionView& cv) {
        cv.registerCellClass<UICollectionViewCell>(QStringLiteral("Cell"));
        cv.registerSupplementaryViewClass<UICollectionReusableView>(UICollectionElementKindSectionHeader,
                                                                    QStringLiteral("Header"));
        cv.registerSupplementaryViewClass<UICollectionReusableView>(UICollectionElementKindSectionFooter,
                                                                    QStringLiteral("Footer"));
    }

    qint64 numberOfItemsInSection(UICollectionView& cv, qint64 section) override {
        ++countAsks;
        if (onCount) onCount(cv, section);
        // at() throws std::out_of_range for a section past the end of counts.
        return counts.at(std::size_t(section));
    }
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) override {
        if (!answerSections) return std::nullopt;
        return qint64(counts.size());
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                 const IndexPath& ip) override {
        cellAsks.push_back(ip);
        return cv.dequeueReusableCell(QStringLiteral("Cell"), ip);
    }
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& cv, const QString& kind, const IndexPath& ip) override {
        supplementaryAsks.push_back({kind, ip});
        const bool header = kind == UICollectionElementKindSectionHeader;
        // A refused kind returns nullopt after the ask was logged; header or footer is chosen by
        // the kind string.
        if (header ? !giveHeaders : !giveFooters) return std::nullopt;
        return cv.dequeueReusableSupplementaryView(
            kind, header ? QStringLiteral("Header") : QStringLiteral("Footer"), ip);
    }
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                  const IndexPath& ip) override {
        // Unset sizeFor gives no answer; a sizeFor that returns nullopt gives none either, for
        // that item alone.
        if (!sizeFor) return std::nullopt;
        return sizeFor(ip);
    }
    DelegateAnswer<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64 s) override {
        // Only sections with an entry get an answer; the others use the layout's header size.
        auto it = headerSizes.find(s);
        if (it == headerSizes.end()) return std::nullopt;
        return it->second;
    }
    DelegateAnswer<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64 s) override {
        auto it = footerSizes.find(s);
        if (it == footerSizes.end()) return std::nullopt;
        return it->second;
    }
    // The hook runs only if set, but the answer is always yes, telling the collection view the
    // method is implemented.
    Implemented willDisplayCell(UICollectionView& cv, UICollectionViewCell& cell,
                                const IndexPath& ip) override {
        if (onWillDisplayCell) onWillDisplayCell(cv, cell, ip);
        return Implemented::yes;
    }
    Implemented willDisplaySupplementaryView(UICollectionView& cv, UICollectionReusableView& view,
                                             const QString& kind, const IndexPath& ip) override {
        if (onWillDisplaySupplementary) onWillDisplaySupplementary(cv, view, kind, ip);
        return Implemented::yes;
    }
    Implemented didEndDisplayingCell(UICollectionView&, UICollectionViewCell&, const IndexPath& ip) override {
        endedDisplay.push_back(ip);
        return Implemented::yes;
    }
    Implemented didSelectItemAtIndexPath(UICollectionView&, const IndexPath& ip) override {
        selects.push_back(ip);
        return Implemented::yes;
    }
    Implemented didDeselectItemAtIndexPath(UICollectionView&, const IndexPath& ip) override {
        deselects.push_back(ip);
        return Implemented::yes;
    }
};

// A collection view of `frame` with `source` as data source and delegate.
inline std::shared_ptr<UICollectionView> makeCollection(const CGRect& frame,
                                                        std::shared_ptr<UICollectionViewLayout> layout,
                                                        const std::shared_ptr<CollectionSource>& source) {
    // Views are registered before the source is installed, so any dequeue the source makes finds
    // its identifiers.
    auto cv = UICollectionView::create(frame, std::move(layout));
    CollectionSource::registerViews(*cv);
    cv->setDataSource(source);
    cv->setCollectionDelegate(source);
    return cv;
}
