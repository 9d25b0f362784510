/*
 * Stores a view's name tag as an associated object under one fixed key, reads it back, and
 * provides two layout-debugging entry points that ignore their arguments.
 */
#include "widgets/AutoLayoutDebugging.h"

#include "platform/ui/UIView.h"

namespace AutoLayoutDebugging {

namespace {
// Each view has one slot under this key, so setting a tag again replaces the previous one.
const QString autoLayoutNameTagKey = QStringLiteral("abc_nameTag");
}

void setAbc_NameTag(UIView& view, std::shared_ptr<void> tag) {
    view.setAssociatedObject(autoLayoutNameTagKey, std::move(tag));
}

std::shared_ptr<void> abc_nameTag(const UIView& view) {
    return view.associatedObject(autoLayoutNameTagKey);
}

void printAutoLayoutTrace(UIView&) {}

void exerciseAmiguityInLayoutRepeatedly(UIView&, bool) {}

}  // namespace AutoLayoutDebugging
