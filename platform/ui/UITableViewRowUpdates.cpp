// UITableView: reloading, and rows and sections inserted or deleted under
// the cells, selection and measured heights the table keeps.
#include "platform/ui/UITableView.h"

#include "platform/ui/UITableViewCell.h"

#include <algorithm>

// ---- Reloading

void UITableView::reloadData() {
    // Holding a strong reference keeps the table alive for the whole reload, even if something it
    // calls drops every other reference.
    auto self = shared_from_this();
    std::vector<Shown> leaving = std::move(shown_);
    // A moved-from vector is only valid but unspecified; clear makes sure it is empty.
    shown_.clear();
    for (auto& sh : leaving) recycle(sh, true);
    std::vector<ShownSupplement> sups = std::move(supplements_);
    supplements_.clear();
    for (auto& s : sups) recycleSupplement(s);
    // The selection, the touched row and the cached heights all name rows of the old model, so
    // they are all dropped.
    selected_.reset();
    touchedPath_.reset();
    heightCache_.clear();
    measuredBefore_.clear();
    if (heightsStillHold_) {
        // Measured since the last reload or carried through it: a row out of
        // view since then keeps its height, else each reload would shrink
        // the rows above the view back to the estimate and move what is in it.
        for (const Section& sec : sections_) {
            // -1 marks a row with no kept height. Example: heights {44, 60, 44} with measured
            // {true, false, true} give {44, -1, 44}.
            std::vector<CGFloat> known(sec.heights.size(), -1);
            for (size_t r = 0; r < known.size() && r < sec.measured.size(); ++r)
                if (sec.measured[r]) known[r] = sec.heights[r];
            measuredBefore_.push_back(std::move(known));
        }
    }
    // Read before rebuildModel changes the content, and passed to keepWithinLimits afterwards.
    const bool springingBack = isSpringingBack();
    rebuildModel();
    // measuredBefore_ is filled just before the rebuild and emptied just after it, so it is used
    // only while rebuildModel runs.
    measuredBefore_.clear();
    // Fewer or shorter rows than before: a list resting past its new end
    // comes back to it rather than showing an empty stretch.
    keepWithinLimits(springingBack);
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableView::reloadSections(const std::vector<qint64>& sections) {
    auto self = shared_from_this();
    // A pending full rebuild runs first, so the section range checked below is the current one.
    if (needsReload_) rebuildModel();
    for (qint64 section : sections) {
        // Sections out of range are skipped without comment.
        if (section < 0 || section >= qint64(sections_.size())) continue;
        std::vector<Shown> leaving;
        // Cells of this section are taken out of shown_ before any of them is recycled.
        std::erase_if(shown_, [&](const Shown& sh) {
            if (sh.path.section() != section) return false;
            leaving.push_back(sh);
            return true;
        });
        for (auto& sh : leaving) recycle(sh, true);
        std::vector<ShownSupplement> sups;
        std::erase_if(supplements_, [&](const ShownSupplement& s) {
            if (s.section != section) return false;
            sups.push_back(s);
            return true;
        });
        for (auto& s : sups) recycleSupplement(s);
        heightCache_.removeSection(section);
        if (selected_ && selected_->section() == section) selected_.reset();
        // Heights are asked for again for the whole section; offsets and content size are
        // recomputed once, after the loop.
        measureSection(section, sections_[size_t(section)]);
    }
    recomputeOffsets();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    auto self = shared_from_this();
    if (needsReload_) rebuildModel();
    for (const IndexPath& p : indexPaths) {
        if (!validPath(p)) continue;
        auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& sh) { return sh.path == p; });
        if (it != shown_.end()) {
            // Copied before the erase, because erasing invalidates it.
            Shown sh = *it;
            shown_.erase(it);
            recycle(sh, true);
        }
        heightCache_.remove(p);
        askRowHeight(p, sections_[size_t(p.section())], false);
    }
    recomputeOffsets();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    // With a rebuild pending, the whole table reloads instead of shifting paths.
    if (needsReload_) return reloadData();
    std::vector<IndexPath> sorted = indexPaths;
    // Ascending order means each path is in the final numbering. Example: inserting (0,2) and
    // (0,5) moves a shown row 4 to 5, then to 6.
    std::sort(sorted.begin(), sorted.end());
    for (const IndexPath& p : sorted) {
        auto shift = [&](IndexPath q) {
            return q.section() == p.section() && q.row() >= p.row() ? IndexPath(q.section(), q.row() + 1) : q;
        };
        for (auto& sh : shown_) sh.path = shift(sh.path);
        if (selected_) selected_ = shift(*selected_);
        heightCache_.move(shift);
    }
    rebuildModel();
    setNeedsLayout();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    if (needsReload_) return reloadData();
    auto self = shared_from_this();
    std::vector<IndexPath> sorted = indexPaths;
    // Descending order keeps each path naming the row it meant. Deleting (0,5) before (0,2) leaves
    // row 2 where it was.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const IndexPath& p : sorted) {
        auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& sh) { return sh.path == p; });
        if (it != shown_.end()) {
            Shown sh = *it;
            shown_.erase(it);
            recycle(sh, true);
        }
        // The selection is dropped when its row goes, before the remaining paths shift.
        if (selected_ && *selected_ == p) selected_.reset();
        heightCache_.remove(p);
        auto shift = [&](IndexPath q) {
            // Rows after the deleted one move up by one. Example: after deleting (0,5), row (0,7)
            // becomes (0,6).
            return q.section() == p.section() && q.row() > p.row() ? IndexPath(q.section(), q.row() - 1) : q;
        };
        for (auto& sh : shown_) sh.path = shift(sh.path);
        if (selected_) selected_ = shift(*selected_);
        heightCache_.move(shift);
    }
    rebuildModel();
    setNeedsLayout();
}

// Sections move everything after them: rows keep their cells, selection and
// cached heights at their new section numbers; what a deleted section held is
// dropped.
void UITableView::insertSections(const std::vector<qint64>& sections) {
    if (needsReload_) return reloadData();
    std::vector<qint64> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    // Duplicates are removed, so a section listed twice is inserted once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    auto moved = [&](qint64 section) {
        // Example: inserting {1, 3} maps old section 0 to 0, old 1 to 2 and old 2 to 4. The new
        // sections take 1 and 3.
        for (qint64 inserted : sorted)
            if (section >= inserted) ++section;
        return section;
    };
    for (auto& sh : shown_) sh.path = IndexPath(moved(sh.path.section()), sh.path.row());
    for (auto& sup : supplements_) sup.section = moved(sup.section);
    if (selected_) selected_ = IndexPath(moved(selected_->section()), selected_->row());
    if (touchedPath_) touchedPath_ = IndexPath(moved(touchedPath_->section()), touchedPath_->row());
    heightCache_.move([&](const IndexPath& p) { return IndexPath(moved(p.section()), p.row()); });
    rebuildModel();
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableView::deleteSections(const std::vector<qint64>& sections) {
    if (needsReload_) return reloadData();
    auto self = shared_from_this();
    std::vector<qint64> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The new number of a section, or -1 when it goes.
    auto moved = [&](qint64 section) {
        // Example: deleting {1, 3} maps section 1 to -1, section 2 to 1 and section 4 to 2.
        qint64 before = 0;
        for (qint64 deleted : sorted) {
            if (deleted == section) return qint64(-1);
            if (deleted < section) ++before;
        }
        return section - before;
    };
    std::vector<Shown> leaving;
    std::erase_if(shown_, [&](Shown& sh) {
        const qint64 to = moved(sh.path.section());
        if (to < 0) {
            leaving.push_back(sh);
            return true;
        }
        sh.path = IndexPath(to, sh.path.row());
        return false;
    });
    std::vector<ShownSupplement> sups;
    std::erase_if(supplements_, [&](ShownSupplement& sup) {
        const qint64 to = moved(sup.section);
        if (to < 0) {
            sups.push_back(sup);
            return true;
        }
        sup.section = to;
        return false;
    });
    auto movedPath = [&](const std::optional<IndexPath>& p) -> std::optional<IndexPath> {
        if (!p) return std::nullopt;
        const qint64 to = moved(p->section());
        if (to < 0) return std::nullopt;
        return IndexPath(to, p->row());
    };
    selected_ = movedPath(selected_);
    touchedPath_ = movedPath(touchedPath_);
    // Uses the same mapping as the selection, which gives no path for rows of a deleted section.
    heightCache_.move(movedPath);
    // Cells are recycled only after every kept path has been renumbered.
    for (auto& sh : leaving) recycle(sh, true);
    for (auto& sup : sups) recycleSupplement(sup);
    rebuildModel();
    setNeedsLayout();
    setNeedsDisplay();
}
