/*
 * Implements view helpers as calls on a view the caller passes in: an object carried under one
 * fixed associated key, subview clearing, grid arithmetic, a visibility test against the view's
 * window, fitted-size measurement, a recursive tree dump and a clipped gradient fill. The three
 * index helpers feed rectForIndexOfSubView and rectForViewSubViewCount, and each of them treats a
 * row size of 0 the same way. Apart from that key, nothing is stored here.
 */
#include "widgets/UIViewExtension.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <QtCore/QString>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <cxxabi.h>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace {
// The one associated key, so object and setObject always read and write the same slot; a second
// setObject replaces the first object.
const QString kCarriedObjectKey = QStringLiteral("NSObject_key");
}

std::shared_ptr<void> UIViewExtension::object(const UIView& view) {
    return view.associatedObject(kCarriedObjectKey);
}

void UIViewExtension::setObject(UIView& view, std::shared_ptr<void> object) {
    view.setAssociatedObject(kCarriedObjectKey, std::move(object));
}

void UIViewExtension::removeAllSubviews(UIView& view) {
    // The subview list is read again on each pass because each removal shortens it.
    while (!view.subviews().empty()) {
        // Held while it leaves: its hooks may run after the tree lets go.
        const std::shared_ptr<UIView> last = view.subviews().back();
        last->removeFromSuperview();
    }
}

qint64 UIViewExtension::rowsForCount(qint64 count, qint64 perRow) {
    if (perRow == 0) return 0;
    // Ceiling division: count 7 with perRow 3 gives (7 + 2) / 3 = 3 rows.
    return (count + perRow - 1) / perRow;
}

qint64 UIViewExtension::rowForIndex(qint64 index, qint64 perRow) {
    if (perRow == 0) return -1;
    return index / perRow;
}

qint64 UIViewExtension::colForIndex(qint64 index, qint64 perRow) {
    if (perRow == 0) return index;
    return index % perRow;
}

CGRect UIViewExtension::rectForIndexOfSubView(const UIView& view, qint64 index, CGFloat height, qint64 perRow,
                                              CGFloat insetX, CGFloat insetY) {
    if (perRow == 0) return CGRect();
    const CGFloat n = CGFloat(perRow);
    // The width left after perRow + 1 gaps, shared equally: bounds width 320, perRow 3, insetX 10
    // gives (320 − 40) / 3 ≈ 93.3.
    const CGFloat width = (view.bounds().size.width - (n + 1) * insetX) / n;
    const CGFloat col = CGFloat(colForIndex(index, perRow));
    const CGFloat row = CGFloat(rowForIndex(index, perRow));
    // Continuing that example, index 4 is column 1, row 1: x = 93.3 + 2 × 10 ≈ 113.3 and y =
    // height + 2 × insetY.
    return CGRect(col * width + (col + 1) * insetX, row * height + (row + 1) * insetY, width, height);
}

CGRect UIViewExtension::rectForViewSubViewCount(const UIView& view, qint64 count, CGFloat subViewHeight,
                                                qint64 perRow, CGFloat insetY) {
    const CGFloat rows = CGFloat(rowsForCount(count, perRow));
    // Example: 7 cells, 3 per row, height 50, insetY 10 give 3 × 50 + 4 × 10 = 190. With perRow 0
    // there are no rows and the height is insetY truncated.
    const CGFloat height = std::trunc(rows * subViewHeight + (rows + 1) * insetY);
    return CGRect(0, 0, view.frame().size.width, height);
}

bool UIViewExtension::isOnScreen(const UIView& view) {
    UIWindow* window = view.window();
    if (!window) return false;
    // Walks from the view up to the root; any hidden view or one with alpha at or below 0.01 hides
    // the whole chain.
    for (const UIView* v = &view; v; v = v->superview())
        if (v->isHidden() || v->alpha() <= 0.01) return false;
    const CGRect shown = view.convertRectToView(view.bounds(), nullptr).intersection(window->bounds());
    // Strictly more than half: with a bounds width of 320, 200 points visible gives true and 160
    // gives false.
    return !shown.isNull() && shown.width() > view.bounds().width() / 2;
}

std::shared_ptr<UIView> UIViewExtension::layoutContainerView() {
    UIView* container = UIWindow::keyLayoutContainerView();
    // A shared pointer to the container, or null when UIWindow has no key container.
    return container ? container->sharedView() : nullptr;
}

CGSize UIViewExtension::getFittingCompressedSizeWithBounds(UIView& view, const CGRect& bounds) {
    // Setting the bounds comes before the constraint and layout passes, so the measurement below
    // is taken at this width.
    view.setBounds(bounds);
    view.updateConstraintsIfNeeded();
    view.layoutIfNeeded();
    return view.fittingSizeAtWidth(bounds.size.width);
}

namespace {
QString viewDumpClassNameOf(const UIView& view) {
    const QString registered = TypeRegistry::nameOfObject(view);
    if (!registered.isEmpty()) return registered;
    int status = 0;
    // The demangler allocates its result with malloc; it is freed below, and free on null does
    // nothing. typeid on the reference gives the view's dynamic class.
    char* demangled = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    // When demangling fails, the raw mangled name is used.
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(view).name());
    std::free(demangled);
    return name;
}
}  // namespace

void UIViewExtension::dumpView(const UIView& view, int indent, QString& into) {
    // A negative indent gives no dashes, but its number is still printed.
    into += QStringLiteral("--").repeated(qMax(0, indent));
    // Example: indent 2 gives "----[ 2] " and then the class name.
    into += QString::asprintf("[%2d] ", indent) + viewDumpClassNameOf(view) + u'\n';
    for (const auto& sub : view.subviews()) {
        // Null entries in the subview list are skipped; the recursion goes as deep as the tree
        // does.
        if (sub) dumpView(*sub, indent + 1, into);
    }
}

void UIViewExtension::_drawGradientColor(QPainter& context, const CGRect& rect, unsigned options,
                                         const std::vector<UIColor>& colors) {
    (void)options;
    // With no colours the painter is left untouched.
    if (colors.empty()) return;
    context.save();
    const QRectF area(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    // IntersectClip narrows any clip already set, and save/restore puts back the clip set before
    // this call.
    context.setClipRect(area, Qt::IntersectClip);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    // Each colour through its RGBA form, whatever space it was made in.
    const qsizetype last = qsizetype(colors.size()) - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QColor rgba = colors[size_t(i)].toQColor().toRgb();
        // Stops are spread evenly: three colours sit at 0, 0.5 and 1, and a single colour sits at
        // 0 and fills the whole rectangle.
        gradient.setColorAt(last == 0 ? 0.0 : double(i) / double(last), rgba);
    }
    context.fillRect(area, gradient);
    context.restore();
}
