#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/IndexPath.h"

#include <QtCore/QString>

#include <memory>

class UICollectionView;
class UICollectionViewCell;
class UICollectionReusableView;

// What a collection view asks for its content. Held weakly by the collection
// view. Items and cells are required; unanswered sections mean one section and
// an unanswered supplementary view means none (its space stays).
class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;

    virtual qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) = 0;
    // Asked only when the item comes into view. Null gives an empty
    // placeholder cell (and a warning in the log).
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                         const IndexPath& indexPath) = 0;

    virtual DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) {
        return std::nullopt;
    }
    // Asked for each header or footer of non-zero size that comes into view.
    virtual DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView&, const QString& /*kind*/, const IndexPath&) {
        return std::nullopt;
    }
};
