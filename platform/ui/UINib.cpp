/*
 * Keeps one process-wide table of named view factories. Registration fills the table,
 * nibWithNibName wraps a found factory in a UINib, and instantiate runs it, drops null views and
 * calls awakeFromNib on each view's whole subtree.
 */
#include "platform/ui/UINib.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIView.h"

#include <QtCore/QHash>

namespace {
QHash<QString, UINib::Factory>& nibs() {
    // A function-local static, built on the first call.
    static QHash<QString, UINib::Factory> table;
    return table;
}

void awake(UIView& view) {
    view.awakeFromNib();
    // The child list is copied before recursing, so an awakeFromNib that adds or removes subviews
    // does not disturb the loop.
    const auto children = view.subviews();
    for (const auto& child : children) awake(*child);
}
}  // namespace

void UINib::registerNib(const QString& name, Factory factory) {
    // Empty names and empty factories are ignored without a warning.
    if (name.isEmpty() || !factory) return;
    nibs().insert(name, std::move(factory));
}

bool UINib::contains(const QString& name) {
    return nibs().contains(name);
}

std::shared_ptr<UINib> UINib::nibWithNibName(const QString& name) {
    auto it = nibs().constFind(name);
    if (it == nibs().constEnd()) {
        qCWarning(logUi) << "no view resource named" << name;
        return nullptr;
    }
    return std::shared_ptr<UINib>(new UINib(name, it.value()));
}

std::vector<std::shared_ptr<UIView>> UINib::loadNibNamed(const QString& name) {
    auto nib = nibWithNibName(name);
    return nib ? nib->instantiate() : std::vector<std::shared_ptr<UIView>>{};
}

std::vector<std::shared_ptr<UIView>> UINib::instantiate() const {
    auto views = factory_();
    // Nulls from the factory are dropped before waking, so callers never receive a null view.
    std::erase(views, nullptr);
    for (const auto& v : views) awake(*v);
    return views;
}
