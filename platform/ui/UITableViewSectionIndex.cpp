// UITableView: the section index strip down its right edge.
#include "platform/ui/UITableView.h"

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewIndex.h"

// ---- Section index

void UITableView::setSectionIndexColor(const UIColor& color) {
    // A live index view recolours its labels from the new colour straight away.
    sectionIndexColor_ = color;
    if (index_) index_->updateColors();
}

void UITableView::setSectionIndexBackgroundColor(const UIColor& color) {
    sectionIndexBackgroundColor_ = color;
    if (index_) index_->setBackgroundColor(color);
}

void UITableView::reloadSectionIndexTitles() {
    auto ds = dataSource();
    const QStringList titles =
        ds ? ds->sectionIndexTitlesForTableView(*this).value_or(QStringList()) : QStringList();
    // No titles removes the index view altogether; a later call with titles makes a new one.
    if (titles.isEmpty()) {
        if (index_) index_->removeFromSuperview();
        index_.reset();
        return;
    }
    if (!index_) {
        // The index view gets a weak reference to this table.
        index_ = UITableViewIndex::create(std::static_pointer_cast<UITableView>(shared_from_this()));
        addSubview(index_);
    }
    // The background colour and the titles are applied again on every call.
    index_->setBackgroundColor(sectionIndexBackgroundColor_);
    index_->setTitles(titles);
    layoutIndex();
}

void UITableView::layoutIndex() {
    if (!index_) return;
    const CGRect b = bounds();
    const UIEdgeInsets in = contentInset();
    const CGFloat h =
        std::max<CGFloat>(0, b.size.height - std::max<CGFloat>(0, in.top) - std::max<CGFloat>(0, in.bottom));
    index_->setFrame(CGRect(b.origin.x + b.size.width - UITableViewIndex::width,
                            b.origin.y + std::max<CGFloat>(0, in.top), UITableViewIndex::width, h));
    // The index is moved to the front only when another subview, such as a cell added later, is
    // above it.
    if (subviews().back() != index_) bringSubviewToFront(index_.get());
}

void UITableView::indexTouched(qint64 index, const QString& title) {
    auto ds = dataSource();
    // The data source may map a title to a different section; with no answer, the title's position
    // is used. Any result out of range is ignored.
    const qint64 section = ds ? ds->sectionForSectionIndexTitle(*this, title, index).value_or(index) : index;
    if (section >= 0 && section < numberOfSections()) jumpToSection(section);
}
