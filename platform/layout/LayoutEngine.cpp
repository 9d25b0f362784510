/*
 * Answers layout and fitting questions for a view tree by building a fresh linear system each
 * time. collect walks the root, its constraint-using descendants (four unknowns each, in the
 * root's coordinates) and fixed boxes for other children, then gathers the active constraints
 * whose items lie in the system. buildRows turns those constraints, intrinsic-size hugging and
 * compression rows and, when fitting, a pull on the root's height into PendingRows. solveRows
 * feeds them to LayoutSolver by priority level, dropping any row it refuses and starting over.
 * solve repeats this while wrapping labels change height, and layoutSubviews or fittingSize read
 * the results.
 */
#include "platform/layout/LayoutEngine.h"

#include "platform/foundation/Log.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutSolver.h"
#include "platform/layout/ViewLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>

namespace {

LayoutEngine::ControllerHook g_controllerHook = nullptr;
// Counts every row the solver refused in solveRows; it is never reset.
int g_broken = 0;

// A view quantity in the system's coordinates: one variable (or none) plus a
// constant.
struct Lin {
    // A negative value means the quantity is the constant alone.
    int var = -1;
    double c = 0;
};

struct Box {
    UIView* view = nullptr;
    // Index of the parent box in System::boxes, -1 for the root. The x and y quantities are in the
    // root's coordinates, with the root itself at 0.
    int parent = -1;
    // True for constraint-using views, whose four quantities are unknowns; fixed boxes carry only
    // constants and their parent's variables.
    bool managed = false;
    Lin x, y, w, h;
    // A multi-line label that wraps at whatever width it is given.
    const UILabel* wrapping = nullptr;
    double wrapWidth = -1;  // the width its height was measured at, < 0 none
    double wrapHeight = 0;
};

struct PendingRow {
    // Four terms suffice: each side contributes an attribute's main quantity and at most one extra
    // (width or height), and add merges repeated variables.
    LayoutSolver::Term terms[4];
    int count = 0;
    double constant = 0;
    LayoutSolver::Relation relation = LayoutSolver::Relation::equal;
    bool required = true;
    // Compared exactly in solveRows, where each distinct key becomes its own level.
    float key = 0;  // priority level, when not required
    const LayoutConstraint* source = nullptr;

    // Folds in the constant scaled by the coefficient and merges a variable already present. For
    // a.right, with x as variable 4 and width as 6, add(x, 1) then add(w, 1) yields 4:1 and 6:1.
    void add(const Lin& l, double coefficient) {
        constant += l.c * coefficient;
        if (l.var < 0) return;
        for (int i = 0; i < count; ++i) {
            if (terms[i].variable == l.var) {
                terms[i].coefficient += coefficient;
                return;
            }
        }
        terms[count++] = {l.var, coefficient};
    }
    // Coefficients can cancel, as in a.width == a.width, which leaves nothing to solve.
    bool hasVariables() const {
        for (int i = 0; i < count; ++i) {
            if (terms[i].coefficient != 0) return true;
        }
        return false;
    }
};

struct System {
    std::vector<Box> boxes;
    std::vector<const LayoutConstraint*> constraints;
    int variables = 0;
    bool fitting = false;
    bool anyManaged = false;

    // Linear search; -1 means the view is outside the system, which collect uses to drop
    // constraints to outside views.
    int find(const UIView* v) const {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].view == v) return int(i);
        }
        return -1;
    }
};

bool usesConstraints(const UIView* v) {
    const ViewLayout* s = v->layoutState();
    return s && s->usesConstraints;
}

// A fixed box shares its parent's x and y variables, offset by its own frame, so it moves with a
// managed parent. For example, parent x = {4, 0}, child centre.x 50 and width 20 give x = {4, 40}.
// Its size stays constant.
Box fixedChild(UIView* child, int parentIndex, const Box& parent) {
    Box b;
    b.view = child;
    b.parent = parentIndex;
    const CGSize size = child->bounds().size;
    const CGPoint c = child->center();
    b.x = {parent.x.var, parent.x.c + c.x - size.width / 2};
    b.y = {parent.y.var, parent.y.c + c.y - size.height / 2};
    b.w = {-1, size.width};
    b.h = {-1, size.height};
    return b;
}

// The view, its constraint-laid descendants and the fixed boxes among their
// children, top-down; and the active constraints among them.
void collect(System& sys, UIView& root, CGFloat width) {
    // In fitting mode the root's width is the given one and its height is the first unknown (index
    // 0 in a fresh System); in a layout pass both come from the bounds.
    Box r;
    r.view = &root;
    if (sys.fitting) {
        r.w = {-1, width};
        r.h = {sys.variables++, 0};
    } else {
        r.w = {-1, root.bounds().size.width};
        r.h = {-1, root.bounds().size.height};
    }
    sys.boxes.push_back(r);
    // An indexed loop over a growing vector: boxes appended below are visited in turn, giving a
    // top-down, breadth-first order.
    for (std::size_t i = 0; i < sys.boxes.size(); ++i) {
        // Only the root and managed boxes are descended into; a fixed child's own subviews are not
        // part of the system.
        if (i != 0 && !sys.boxes[i].managed) continue;
        for (const auto& child : sys.boxes[i].view->subviews()) {
            if (!usesConstraints(child.get())) {
                sys.boxes.push_back(fixedChild(child.get(), int(i), sys.boxes[i]));
                continue;
            }
            Box b;
            b.view = child.get();
            b.parent = int(i);
            b.managed = true;
            // Four consecutive unknowns: x, y, width, height.
            const int v = sys.variables;
            sys.variables += 4;
            b.x = {v, 0};
            b.y = {v + 1, 0};
            b.w = {v + 2, 0};
            b.h = {v + 3, 0};
            if (auto* label = dynamic_cast<const UILabel*>(child.get())) {
                // Only a label allowed more than one line and without a preferred wrapping width
                // is remeasured at its solved width.
                if (label->numberOfLines() != 1 && label->preferredMaxLayoutWidth() <= 0) b.wrapping = label;
            }
            sys.boxes.push_back(b);
            sys.anyManaged = true;
        }
    }
    for (const Box& b : sys.boxes) {
        const ViewLayout* s = b.view->layoutState();
        if (!s) continue;
        for (const auto& c : s->constraints) {
            if (!c->isActive()) continue;
            const UIView* second = c->secondItem();
            const bool hasSecond = c->secondAttribute() != NSLayoutAttribute::notAnAttribute;
            // Constraints whose second view is gone or lies outside this system are left out.
            if (hasSecond && (!second || sys.find(second) < 0)) continue;
            // In a layout pass the view's own size is given: its own constraints
            // belong to its superview's system.
            if (!sys.fitting && b.view == &root && (!hasSecond || second == &root)) continue;
            sys.constraints.push_back(c.get());
        }
    }
    if (!sys.fitting) {
        // The view's size is given in a layout pass: constraints that tie its
        // edges to its content are the ones to break when the size disagrees,
        // so they go last.
        std::stable_partition(sys.constraints.begin(), sys.constraints.end(), [&](const LayoutConstraint* c) {
            // Stable, so constraints keep their installation order within each group. solveRows
            // breaks the later of two conflicting required rows, which is then the one touching
            // the root.
            return c->firstItem() != &root && c->secondItem() != &root;
        });
    }
}

// Returns the attribute's main quantity and, through extra and half, the share of width or height
// to add: right is x + w and centerX is x + 0.5·w. Leading and trailing are treated as left and
// right.
Lin attributeTerm(const Box& b, NSLayoutAttribute a, double* half, Lin* extra) {
    *half = 0;
    *extra = {};
    switch (a) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::leading:
            return b.x;
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::trailing:
            *extra = b.w;
            *half = 1;
            return b.x;
        case NSLayoutAttribute::top:
            return b.y;
        case NSLayoutAttribute::bottom:
            *extra = b.h;
            *half = 1;
            return b.y;
        case NSLayoutAttribute::width:
            return b.w;
        case NSLayoutAttribute::height:
            return b.h;
        case NSLayoutAttribute::centerX:
            *extra = b.w;
            *half = 0.5;
            return b.x;
        case NSLayoutAttribute::centerY:
            *extra = b.h;
            *half = 0.5;
            return b.y;
        case NSLayoutAttribute::notAnAttribute:
            break;
    }
    return {};
}

// sign is 1 for the constraint's left-hand side and -1 for its right-hand side.
void addAttribute(PendingRow& row, const Box& b, NSLayoutAttribute a, double sign) {
    double half = 0;
    Lin extra;
    const Lin main = attributeTerm(b, a, &half, &extra);
    row.add(main, sign);
    if (half != 0) row.add(extra, sign * half);
}

LayoutSolver::Relation relationOf(NSLayoutRelation r) {
    switch (r) {
        case NSLayoutRelation::lessThanOrEqual:
            return LayoutSolver::Relation::lessOrEqual;
        case NSLayoutRelation::greaterThanOrEqual:
            return LayoutSolver::Relation::greaterOrEqual;
        case NSLayoutRelation::equal:
            break;
    }
    return LayoutSolver::Relation::equal;
}

void setPriority(PendingRow& row, float priority, float tieBreak = 0) {
    row.required = priority >= UILayoutPriorityRequired;
    // tieBreak lifts a key between levels: compression at 750 gets key 750.5, a distinct level
    // just above hugging or other rows at 750.
    row.key = priority + tieBreak;
}

// Each row states first - second - constant REL 0. For label.top == title.bottom + 7 this gives
// label.y:1, title.y:-1, title.h:-1, constant -7, equal.
std::vector<PendingRow> buildRows(System& sys) {
    std::vector<PendingRow> rows;
    rows.reserve(sys.constraints.size() + sys.boxes.size() * 2 + 1);
    for (const LayoutConstraint* c : sys.constraints) {
        PendingRow row;
        row.source = c;
        const Box& first = sys.boxes[std::size_t(sys.find(c->firstItem()))];
        addAttribute(row, first, c->firstAttribute(), 1);
        if (c->secondAttribute() != NSLayoutAttribute::notAnAttribute) {
            addAttribute(row, sys.boxes[std::size_t(sys.find(c->secondItem()))], c->secondAttribute(), -1);
        }
        row.constant -= c->constant();
        row.relation = relationOf(c->relation());
        setPriority(row, c->priority());
        // A row left with no unknowns, such as one between two fixed boxes, is dropped rather than
        // handed to the solver.
        if (row.hasVariables()) rows.push_back(row);
    }
    for (Box& b : sys.boxes) {
        if (!b.managed) continue;
        const CGSize intrinsic = b.view->intrinsicContentSize();
        const ViewLayout* s = b.view->layoutState();
        for (int axis = 0; axis < 2; ++axis) {
            double size = axis == 0 ? intrinsic.width : intrinsic.height;
            // After the first round, the height measured at the solved width replaces the
            // intrinsic height.
            if (axis == 1 && b.wrapping && b.wrapWidth >= 0) size = b.wrapHeight;
            // A negative intrinsic size means there is none on that axis.
            if (size < 0) continue;
            // Records the intrinsic height as the baseline that solve compares new measurements
            // against.
            if (axis == 1 && b.wrapping) b.wrapHeight = size;
            const Lin& dim = axis == 0 ? b.w : b.h;
            // Compression resistance wins ties: at equal priority content is
            // not cut to suit another constraint.
            PendingRow grow;
            grow.add(dim, 1);
            grow.constant -= size;
            grow.relation = LayoutSolver::Relation::greaterOrEqual;
            setPriority(grow, s->compression[axis], 0.5f);
            rows.push_back(grow);
            PendingRow hug;
            hug.add(dim, 1);
            hug.constant -= size;
            hug.relation = LayoutSolver::Relation::lessOrEqual;
            setPriority(hug, s->hugging[axis]);
            rows.push_back(hug);
        }
    }
    if (sys.fitting) {
        PendingRow pull;
        // An equality with 0 at fitting priority pulls the root's height toward zero, giving the
        // smallest height the stronger rows allow.
        pull.add(sys.boxes[0].h, 1);
        setPriority(pull, UILayoutPriorityFittingSizeLevel);
        rows.push_back(pull);
    }
    return rows;
}

// Solves the rows, breaking required ones that conflict with those before
// them. Fills `values` (one per variable).
void solveRows(std::vector<PendingRow>& rows, int variables, std::vector<double>& values) {
    // Distinct non-required keys, highest first, become solver levels 0, 1, and so on; keys 750,
    // 250.5 and 250 map to 0, 1 and 2. Keys past maxLevels - 1 share the last level.
    std::vector<float> keys;
    for (const PendingRow& r : rows) {
        if (!r.required) keys.push_back(r.key);
    }
    std::sort(keys.begin(), keys.end(), std::greater<float>());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    auto levelOf = [&](float key) {
        const auto it = std::find(keys.begin(), keys.end(), key);
        return std::min(int(it - keys.begin()), LayoutSolver::maxLevels - 1);
    };
    for (;;) {
        // At least one level is created even when every row is required.
        LayoutSolver solver(variables, int(std::min<std::size_t>(std::max<std::size_t>(keys.size(), 1),
                                                                 LayoutSolver::maxLevels)));
        bool restart = false;
        for (PendingRow& r : rows) {
            if (r.count == 0) continue;  // broken, or nothing to solve
            const int level = r.required ? LayoutSolver::required : levelOf(r.key);
            if (solver.add(r.terms, r.count, r.constant, r.relation, level)) continue;
            ++g_broken;
            if (r.source) {
                qCWarning(logUi).noquote() << "constraint conflict: breaking" << r.source->description();
            } else {
                qCWarning(logUi) << "constraint conflict: breaking a required content size";
            }
            // A zero count disables the row, and the solve restarts from an empty solver. Each
            // restart disables one row, so the loop ends after at most as many restarts as there
            // are rows.
            r.count = 0;
            restart = true;
            break;
        }
        if (restart) continue;
        // values are still read when optimize stops early.
        if (!solver.optimize()) qCWarning(logUi) << "constraint layout stopped early";
        values.assign(std::size_t(variables), 0);
        for (int v = 0; v < variables; ++v) values[std::size_t(v)] = solver.value(v);
        return;
    }
}

double eval(const Lin& l, const std::vector<double>& values) {
    return l.c + (l.var >= 0 ? values[std::size_t(l.var)] : 0);
}

// Solves the system; multi-line labels are measured again at the widths they
// get until the widths settle.
void solve(System& sys, std::vector<double>& values) {
    // At most four rounds run; the last round's values are kept even if a label's height is still
    // changing.
    for (int round = 0; round < 4; ++round) {
        std::vector<PendingRow> rows = buildRows(sys);
        solveRows(rows, sys.variables, values);
        bool again = false;
        for (Box& b : sys.boxes) {
            if (!b.wrapping) continue;
            const double w = std::max(0.0, eval(b.w, values));
            // The width is unchanged since the last measurement, so no new measure is taken.
            if (b.wrapWidth >= 0 && std::fabs(w - b.wrapWidth) < 1e-6) continue;
            b.wrapWidth = w;
            // A zero width gives height 0 without measuring.
            const double h = w > 0 ? b.wrapping->sizeThatFits(CGSize(w, 0)).height : 0;
            // Solved again only when the text's height at that width differs.
            if (std::fabs(h - b.wrapHeight) > 1e-9) again = true;
            b.wrapHeight = h;
        }
        if (!again) return;
    }
}

CGSize fittingHook(const UIView& view, CGFloat width, bool* handled) {
    return LayoutEngine::fittingSize(view, width, handled);
}

}  // namespace

void LayoutEngine::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Static flag: only the first call installs the hook.
    UIView::setFittingHook(&fittingHook);
}

void LayoutEngine::layoutSubviews(UIView& view) {
    const auto& children = view.subviews();
    // With no constraint-using child, frames are left untouched.
    if (std::none_of(children.begin(), children.end(),
                     [](const auto& c) { return usesConstraints(c.get()); })) {
        return;
    }
    System sys;
    collect(sys, view, 0);
    std::vector<double> values;
    solve(sys, values);
    for (const Box& b : sys.boxes) {
        if (!b.managed) continue;
        const Box& p = sys.boxes[std::size_t(b.parent)];
        // Box positions are in root coordinates, so subtracting the parent's gives a position
        // within the parent.
        const double x = eval(b.x, values) - eval(p.x, values);
        const double y = eval(b.y, values) - eval(p.y, values);
        // Negative solved sizes are clamped to 0.
        const double w = std::max(0.0, eval(b.w, values));
        const double h = std::max(0.0, eval(b.h, values));
        UIView* v = b.view;
        // Bounds and centre, so a transform (an animation's scale) is kept.
        v->setBounds(CGRect(v->bounds().origin, CGSize(w, h)));
        v->setCenter(CGPoint(x + w / 2, y + h / 2));
    }
}

CGSize LayoutEngine::fittingSize(const UIView& constView, CGFloat width, bool* handled) {
    UIView& view = const_cast<UIView&>(constView);
    // The constraint pass first, as a layout would.
    view.updateConstraintsIfNeeded();
    const auto& children = view.subviews();
    // With neither own constraints nor constraint-using children, handled is false and the
    // returned size is only a placeholder.
    if (view.constraints().empty() && std::none_of(children.begin(), children.end(),
                                                   [](const auto& c) { return usesConstraints(c.get()); })) {
        if (handled) *handled = false;  // a frame-laid view answers from sizeThatFits
        return CGSize(width, 0);
    }
    System sys;
    sys.fitting = true;
    collect(sys, view, width);
    // collect can still find nothing to solve, for example when all the view's own constraints
    // point at views outside the system.
    if (!sys.anyManaged && sys.constraints.empty()) {
        if (handled) *handled = false;
        return CGSize(width, 0);
    }
    if (handled) *handled = true;
    std::vector<double> values;
    solve(sys, values);
    // The width comes back unchanged; the height is the root's solved height variable, clamped at
    // 0.
    return CGSize(width, std::max(0.0, eval(sys.boxes[0].h, values)));
}

void LayoutEngine::setControllerHook(ControllerHook hook) {
    g_controllerHook = hook;
}

LayoutEngine::ControllerHook LayoutEngine::controllerHook() {
    return g_controllerHook;
}

int LayoutEngine::brokenConstraintCount() {
    return g_broken;
}
