// UITableView: row heights measured on template cells, and their cache.
#include "platform/ui/UITableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"

// ---- Template-cell heights

UITableViewCell* UITableView::templateCell(const QString& identifier) {
    // Each identifier gets one template, made on first request and kept in templates_ for later
    // measurements.
    auto it = templates_.constFind(identifier);
    if (it != templates_.constEnd()) return it->get();
    // An unregistered identifier yields null, which heightForCellWithIdentifier turns into a
    // height of 0.
    if (!cells_.isRegistered(identifier)) {
        qCWarning(logUi) << "no cell registered for template" << identifier;
        return nullptr;
    }
    auto cell = cells_.make(identifier);
    if (!cell) return nullptr;
    cell->setReuseIdentifier(identifier);
    templates_.insert(identifier, cell);
    return cell.get();
}

void UITableView::setTemplateUsesFrameLayout(const QString& identifier, bool frameLayout) {
    templateFrameLayout_.insert(identifier, frameLayout);
}

CGFloat UITableView::measureTemplate(UITableViewCell& cell, const Configure& configure) {
    // The screen width is used when the table has not been laid out yet and its width is 0.
    const CGFloat w =
        bounds().size.width > 0 ? bounds().size.width : UIScreen::mainScreen().bounds().size.width;
    // The template is reset so that content from the previous measurement does not carry into this
    // one.
    cell.prepareForReuse();
    // Only the width is changed; the cell keeps its current height while it is configured.
    cell.setFrame(CGRect(0, 0, w, cell.bounds().size.height));
    if (configure) configure(cell);
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
    // The separator is added only on the content-view path; the frame-layout path returns
    // sizeThatFits as it is.
    const CGFloat separator = separatorStyle_ == UITableViewCellSeparatorStyle::none ? 0 : hairline();
    // Identifiers never set through setTemplateUsesFrameLayout measure their content view.
    if (templateFrameLayout_.value(cell.reuseIdentifier(), false))
        return cell.sizeThatFits(CGSize(w, 0)).height;
    return cell.contentView()->fittingSizeAtWidth(cell.contentView()->bounds().size.width).height + separator;
}

CGFloat UITableView::heightForCellWithIdentifier(const QString& identifier, const IndexPath& cacheKey,
                                                 const Configure& configure) {
    // The lookup uses the table's current width. A hit skips configuring and laying out the
    // template.
    if (const auto cached = heightCache_.heightAt(cacheKey, bounds().size.width)) return *cached;
    const CGFloat h = heightForCellWithIdentifier(identifier, configure);
    heightCache_.insert(cacheKey, h);
    return h;
}

CGFloat UITableView::heightForCellWithIdentifier(const QString& identifier, const Configure& configure) {
    UITableViewCell* cell = templateCell(identifier);
    if (!cell) return 0;
    return measureTemplate(*cell, configure);
}

void UITableView::invalidateHeightCache() {
    heightCache_.clear();
}
void UITableView::invalidateHeightCache(const IndexPath& indexPath) {
    heightCache_.remove(indexPath);
}
bool UITableView::hasCachedHeight(const IndexPath& indexPath) const {
    return heightCache_.contains(indexPath);
}
