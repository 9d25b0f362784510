#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/IndexPath.h"
#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIScrollView.h"

#include <memory>
#include <optional>

class UITableView;
class UITableViewCell;
class UIView;

// What a table tells and asks about looks and selection. Held weakly by the
// table, which also hands it the scroll view's events. Every message is
// optional.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // ---- Heights. Unanswered: the table's rowHeight, sectionHeaderHeight,
    // sectionFooterHeight (and estimatedRowHeight for the estimate). A header
    // or footer height of 0 means none; fractions such as 0.1 are kept.
    virtual DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath&) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
        return std::nullopt;
    }
    virtual DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64) { return std::nullopt; }
    virtual DelegateAnswer<CGFloat> heightForFooterInSection(UITableView&, qint64) { return std::nullopt; }

    // ---- Section header and footer views, asked whenever one comes into
    // view (a fresh view each time or one dequeued by identifier). A null
    // view falls back to the section's title, if any.
    virtual DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView&, qint64) {
        return std::nullopt;
    }
    virtual DelegateAnswer<std::shared_ptr<UIView>> viewForFooterInSection(UITableView&, qint64) {
        return std::nullopt;
    }

    // ---- Display.
    virtual Implemented willDisplayCell(UITableView&, UITableViewCell&, const IndexPath&) {
        return Implemented::no;
    }
    virtual Implemented didEndDisplayingCell(UITableView&, UITableViewCell&, const IndexPath&) {
        return Implemented::no;
    }

    // ---- Selection. willSelect may redirect to another row, or answer an
    // empty optional to refuse.
    virtual DelegateAnswer<std::optional<IndexPath>> willSelectRowAtIndexPath(UITableView&,
                                                                              const IndexPath&) {
        return std::nullopt;
    }
    virtual Implemented didSelectRowAtIndexPath(UITableView&, const IndexPath&) { return Implemented::no; }
    virtual Implemented didDeselectRowAtIndexPath(UITableView&, const IndexPath&) { return Implemented::no; }
};
