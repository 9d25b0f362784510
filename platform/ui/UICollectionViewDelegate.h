#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/IndexPath.h"
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIScrollView.h"

#include <QtCore/QString>

class UICollectionView;
class UICollectionViewCell;
class UICollectionViewLayout;
class UICollectionReusableView;

// What a collection view tells and asks about display and selection. Held
// weakly by the collection view, which also hands it the scroll view's events.
// Every message is optional.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    // ---- Display. Sent after the element got its layout attributes and just
    // before it shows; a frame change made here stays until the layout gives
    // the element different attributes (or the data is reloaded).
    virtual Implemented willDisplayCell(UICollectionView&, UICollectionViewCell&, const IndexPath&) {
        return Implemented::no;
    }
    virtual Implemented willDisplaySupplementaryView(UICollectionView&, UICollectionReusableView&,
                                                     const QString& /*kind*/, const IndexPath&) {
        return Implemented::no;
    }
    virtual Implemented didEndDisplayingCell(UICollectionView&, UICollectionViewCell&, const IndexPath&) {
        return Implemented::no;
    }

    // ---- Selection (by touch; programmatic selection sends nothing).
    // Unanswered: yes.
    virtual DelegateAnswer<bool> shouldSelectItemAtIndexPath(UICollectionView&, const IndexPath&) {
        return std::nullopt;
    }
    virtual Implemented didSelectItemAtIndexPath(UICollectionView&, const IndexPath&) {
        return Implemented::no;
    }
    virtual Implemented didDeselectItemAtIndexPath(UICollectionView&, const IndexPath&) {
        return Implemented::no;
    }
};

// The flow layout's questions, answered per item or per section. Unanswered,
// the layout's own properties apply.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                          const IndexPath&) {
        return std::nullopt;
    }
    virtual DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                qint64 /*section*/) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGFloat> minimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                        UICollectionViewLayout&,
                                                                        qint64 /*section*/) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGFloat> minimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                             UICollectionViewLayout&,
                                                                             qint64 /*section*/) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                                   qint64 /*section*/) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                                   qint64 /*section*/) {
        return std::nullopt;
    }
};
