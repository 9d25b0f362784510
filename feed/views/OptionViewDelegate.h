#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/geometry/CGFloat.h"

#include <QtCore/QtGlobal>

class OptionView;

// What the recommended-columns grid asks and tells. Held weakly by the grid.
class OptionViewDataSource {
public:
    virtual ~OptionViewDataSource() = default;
    // Whether a tap may take a column; unanswered: yes.
    virtual DelegateAnswer<bool> optionViewCanSelected() { return std::nullopt; }
    // The count the rows are worked out for; unanswered: the buttons'.
    virtual DelegateAnswer<qint64> maxCountShowForOptionView(OptionView&) { return std::nullopt; }
    // The most the grid may show; unanswered: no cut.
    virtual DelegateAnswer<CGFloat> optionViewOfSupperViewLeftMaxHeight(OptionView&) { return std::nullopt; }
};

class OptionViewDelegate {
public:
    virtual ~OptionViewDelegate() = default;
    virtual Implemented optionViewSelectedButtonIndex(qint64) { return Implemented::no; }
};
