/*
 * Solves linear rows incrementally in simplex tableau form. Each Row states its basic symbol as a
 * constant plus coefficients times parametric symbols. Symbols are the caller's external
 * variables, numbered first, plus slack, error and dummy markers created per row. add rewrites a
 * new row in current parametric symbols, adds markers by relation and priority, and solves it for
 * a subject, falling back to a phase-one artificial when no subject keeps it feasible. optimize
 * pivots until no objective weight vector is lexicographically negative, and value reads each
 * variable's row constant.
 */
#include "platform/layout/LayoutSolver.h"

#include <cmath>
#include <utility>

namespace {
constexpr double kEpsilon = 1e-8;
// A runaway guard only: Bland's rule below cannot cycle.
constexpr int kStepLimit = 10000;

bool nearZero(double v) {
    return std::fabs(v) < kEpsilon;
}
}  // namespace

// ---- Rows

double LayoutSolver::Row::coefficientOf(int symbol) const {
    for (const Cell& c : cells) {
        if (c.symbol == symbol) return c.coefficient;
    }
    return 0;
}

// Adds to an existing cell and drops it once it is near zero, moving the last cell into its slot,
// so cell order is not kept.
void LayoutSolver::Row::insert(int symbol, double coefficient) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].symbol != symbol) continue;
        cells[i].coefficient += coefficient;
        if (nearZero(cells[i].coefficient)) {
            cells[i] = cells.back();
            cells.pop_back();
        }
        return;
    }
    if (!nearZero(coefficient)) cells.push_back({symbol, coefficient});
}

// Adds coefficient times the other row, constant included.
void LayoutSolver::Row::insertRow(const Row& other, double coefficient) {
    constant += other.constant * coefficient;
    for (const Cell& c : other.cells) insert(c.symbol, c.coefficient * coefficient);
}

void LayoutSolver::Row::remove(int symbol) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].symbol == symbol) {
            cells[i] = cells.back();
            cells.pop_back();
            return;
        }
    }
}

void LayoutSolver::Row::negate() {
    constant = -constant;
    for (Cell& c : cells) c.coefficient = -c.coefficient;
}

void LayoutSolver::Row::solveFor(int symbol) {
    // Turns row = 0 into symbol = ...: from 2 + 3a - 2s = 0, solving for s gives s = 1 + 1.5a.
    const double factor = -1.0 / coefficientOf(symbol);
    remove(symbol);
    constant *= factor;
    for (Cell& c : cells) c.coefficient *= factor;
}

void LayoutSolver::Row::solveFor(int lhs, int rhs) {
    // Moves the current basic lhs across (expr - lhs = 0), then solves for rhs.
    insert(lhs, -1.0);
    solveFor(rhs);
}

// ---- Solver

LayoutSolver::LayoutSolver(int variableCount, int levelCount)
    : levelCount_(levelCount < 1 ? 1 : (levelCount > maxLevels ? maxLevels : levelCount)) {
    // External variables keep the caller's indices 0 to variableCount - 1; markers are numbered
    // after them.
    kinds_.assign(std::size_t(variableCount), Kind::external);
    rowOf_.assign(std::size_t(variableCount), -1);
    rows_.reserve(std::size_t(variableCount) * 2);
    kinds_.reserve(std::size_t(variableCount) * 4);
    rowOf_.reserve(std::size_t(variableCount) * 4);
    objective_.reserve(std::size_t(variableCount) * 2);
}

int LayoutSolver::newSymbol(Kind kind) {
    kinds_.push_back(kind);
    rowOf_.push_back(-1);
    return int(kinds_.size()) - 1;
}

void LayoutSolver::insertRow(Row row) {
    // rowOf_ maps each basic symbol to its row index, with -1 marking a parametric symbol.
    rowOf_[std::size_t(row.basic)] = int(rows_.size());
    rows_.push_back(std::move(row));
}

void LayoutSolver::eraseRow(int symbol) {
    const int index = rowOf_[std::size_t(symbol)];
    if (index < 0) return;
    const int last = int(rows_.size()) - 1;
    // Moves the last row into the hole and updates that row's index entry.
    if (index != last) {
        rows_[std::size_t(index)] = std::move(rows_[std::size_t(last)]);
        rowOf_[std::size_t(rows_[std::size_t(index)].basic)] = index;
    }
    rows_.pop_back();
    rowOf_[std::size_t(symbol)] = -1;
}

void LayoutSolver::objectiveAdd(int symbol, const Weights& weights, double factor) {
    // The objective is sparse, with one cell per symbol and a weight per level. factor scales the
    // added weights, and a cell whose weights all reach zero is removed.
    for (std::size_t i = 0; i < objective_.size(); ++i) {
        if (objective_[i].symbol != symbol) continue;
        bool zero = true;
        for (int k = 0; k < levelCount_; ++k) {
            objective_[i].weights[std::size_t(k)] += weights[std::size_t(k)] * factor;
            if (!nearZero(objective_[i].weights[std::size_t(k)])) zero = false;
        }
        if (zero) {
            objective_[i] = objective_.back();
            objective_.pop_back();
        }
        return;
    }
    ObjectiveCell cell{symbol, {}};
    bool zero = true;
    for (int k = 0; k < levelCount_; ++k) {
        cell.weights[std::size_t(k)] = weights[std::size_t(k)] * factor;
        if (!nearZero(cell.weights[std::size_t(k)])) zero = false;
    }
    if (!zero) objective_.push_back(cell);
}

bool LayoutSolver::objectiveNegative(const Weights& w) const {
    // Lexicographic sign: the first level that is not near zero decides, so {0, -2, 5} counts as
    // negative.
    for (int k = 0; k < levelCount_; ++k) {
        if (w[std::size_t(k)] < -kEpsilon) return true;
        if (w[std::size_t(k)] > kEpsilon) return false;
    }
    return false;
}

// Replaces symbol by the row's expression everywhere it occurs: in the rows, in the objective and
// in the phase-one row while one is in use.
void LayoutSolver::substitute(int symbol, const Row& row) {
    for (Row& r : rows_) {
        const double c = r.coefficientOf(symbol);
        if (c == 0) continue;
        r.remove(symbol);
        r.insertRow(row, c);
    }
    for (std::size_t i = 0; i < objective_.size(); ++i) {
        if (objective_[i].symbol != symbol) continue;
        const Weights w = objective_[i].weights;
        objective_[i] = objective_.back();
        objective_.pop_back();
        for (const Cell& c : row.cells) objectiveAdd(c.symbol, w, c.coefficient);
        break;
    }
    if (artificial_) {
        const double c = artificial_->coefficientOf(symbol);
        if (c != 0) {
            artificial_->remove(symbol);
            artificial_->insertRow(row, c);
        }
    }
}

bool LayoutSolver::add(const Term* terms, int count, double constant, Relation relation, int level,
                       double weight) {
    Row row;
    row.cells.reserve(8);
    row.constant = constant;
    for (int i = 0; i < count; ++i) {
        const Term& t = terms[i];
        // A variable that is already basic is replaced by its row, so the new row contains only
        // parametric symbols.
        const int at = rowOf_[std::size_t(t.variable)];
        if (at >= 0) {
            row.insertRow(rows_[std::size_t(at)], t.coefficient);
        } else {
            row.insert(t.variable, t.coefficient);
        }
    }
    if (level >= levelCount_) level = levelCount_ - 1;
    Weights w{};
    if (level != required) w[std::size_t(level)] = weight;

    int marker = -1;
    int other = -1;
    // A row expr <= 0 gains a slack +s (s >= 0) and expr >= 0 gains -s. A non-required inequality
    // also gets an error with the opposite sign, weighted at its level, so it can be violated at a
    // cost.
    if (relation != Relation::equal) {
        const double c = relation == Relation::lessOrEqual ? 1.0 : -1.0;
        marker = newSymbol(Kind::slack);
        row.insert(marker, c);
        if (level != required) {
            other = newSymbol(Kind::error);
            row.insert(other, -c);
            objectiveAdd(other, w, 1);
        }
    } else if (level == required) {
        marker = newSymbol(Kind::dummy);
        row.insert(marker, 1);
    } else {
        marker = newSymbol(Kind::error);
        other = newSymbol(Kind::error);
        row.insert(marker, -1);
        row.insert(other, 1);
        objectiveAdd(marker, w, 1);
        objectiveAdd(other, w, 1);
    }
    // Keeps the constant non-negative, so a restricted subject solved from this row starts at a
    // non-negative value.
    if (row.constant < 0) row.negate();

    // The subject: a free variable if the row has one, else a restricted
    // marker whose solved value stays non-negative.
    int subject = -1;
    for (const Cell& c : row.cells) {
        if (kinds_[std::size_t(c.symbol)] == Kind::external) {
            subject = c.symbol;
            break;
        }
    }
    if (subject < 0) {
        auto usable = [&](int s) {
            return s >= 0 &&
                   (kinds_[std::size_t(s)] == Kind::slack || kinds_[std::size_t(s)] == Kind::error) &&
                   row.coefficientOf(s) < 0;
        };
        // The marker must have a negative coefficient: solving for it then gives
        // constant/|coefficient| plus other terms, which is non-negative when the parameters are
        // zero.
        if (usable(marker)) {
            subject = marker;
        } else if (usable(other)) {
            subject = other;
        }
    }
    if (subject < 0) {
        bool allDummies = true;
        for (const Cell& c : row.cells) {
            if (kinds_[std::size_t(c.symbol)] != Kind::dummy) allDummies = false;
        }
        if (allDummies) {
            // A required equality the others already imply, or one they rule out.
            if (!nearZero(row.constant)) return false;
            if (row.cells.empty()) return true;
            subject = marker;
        } else {
            // Otherwise phase one looks for a feasible subject.
            return addWithArtificial(std::move(row));
        }
    }
    row.solveFor(subject);
    substitute(subject, row);
    row.basic = subject;
    insertRow(std::move(row));
    return true;
}

int LayoutSolver::leavingRowFor(int entering) const {
    int best = -1;
    double bestRatio = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        // Minimum-ratio test over restricted basic rows in which the entering symbol lowers the
        // basic value. For s1 = 4 - 2e and s2 = 3 - e the ratios are 2 and 3, so s1 leaves; ties
        // go to the lowest basic symbol.
        if (!restricted(r.basic)) continue;
        const double c = r.coefficientOf(entering);
        if (c >= 0) continue;
        const double ratio = -r.constant / c;
        if (best < 0 || ratio < bestRatio - kEpsilon ||
            (ratio <= bestRatio + kEpsilon && r.basic < rows_[std::size_t(best)].basic)) {
            best = int(i);
            bestRatio = ratio;
        }
    }
    return best;
}

void LayoutSolver::pivot(int entering, int leavingRowIndex) {
    Row row = std::move(rows_[std::size_t(leavingRowIndex)]);
    const int leaving = row.basic;
    // The moved-from slot keeps the leaving symbol as its basic, so eraseRow finds that slot
    // through rowOf_ and removes it.
    rows_[std::size_t(leavingRowIndex)].basic = leaving;  // moved-from, erased next
    eraseRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    row.basic = entering;
    insertRow(std::move(row));
}

bool LayoutSolver::optimize() {
    for (int step = 0; step < kStepLimit; ++step) {
        // Bland's rule: the lowest-numbered improving symbol enters.
        int entering = -1;
        for (const ObjectiveCell& c : objective_) {
            // Dummies never enter; among the others, the lowest-numbered symbol with a negative
            // weight vector enters.
            if (kinds_[std::size_t(c.symbol)] == Kind::dummy || !objectiveNegative(c.weights)) continue;
            if (entering < 0 || c.symbol < entering) entering = c.symbol;
        }
        if (entering < 0) return true;
        const int leaving = leavingRowFor(entering);
        if (leaving < 0) return false;  // unbounded: errors are bounded below, so not reached
        pivot(entering, leaving);
    }
    // When the step limit is reached the result is false, which the engine logs as stopping early.
    return false;
}

bool LayoutSolver::optimizeArtificial(Row& artificial) {
    for (int step = 0; step < kStepLimit; ++step) {
        int entering = -1;
        for (const Cell& c : artificial.cells) {
            // Candidates are symbols whose coefficient in the artificial row is clearly negative.
            if (kinds_[std::size_t(c.symbol)] == Kind::dummy || c.coefficient >= -kEpsilon) continue;
            if (entering < 0 || c.symbol < entering) entering = c.symbol;
        }
        if (entering < 0) return true;
        const int leaving = leavingRowFor(entering);
        if (leaving < 0) return false;
        pivot(entering, leaving);
    }
    return false;
}

bool LayoutSolver::addWithArtificial(Row row) {
    // Phase one: a new slack stands for the row; drive it to zero.
    const int art = newSymbol(Kind::slack);
    // The objective is a copy of the row. artificial_ points at it so substitute keeps it current
    // through the pivots, and it is cleared before the copy goes out of scope.
    Row artificial = row;
    row.basic = art;
    insertRow(std::move(row));
    artificial_ = &artificial;
    optimizeArtificial(artificial);
    artificial_ = nullptr;
    // The row is satisfiable only if the artificial value reached zero.
    const bool success = nearZero(artificial.constant);

    const int at = rowOf_[std::size_t(art)];
    // If art is still basic, its row is pivoted on a slack or error symbol so art becomes
    // parametric. A row with no cells is simply dropped, and one with neither kind of symbol
    // fails.
    if (at >= 0) {
        Row r = std::move(rows_[std::size_t(at)]);
        rows_[std::size_t(at)].basic = art;
        eraseRow(art);
        if (r.cells.empty()) return success;
        int entering = -1;
        for (const Cell& c : r.cells) {
            const Kind k = kinds_[std::size_t(c.symbol)];
            if (k == Kind::slack || k == Kind::error) {
                entering = c.symbol;
                break;
            }
        }
        if (entering < 0) return false;
        r.basic = art;
        r.solveFor(art, entering);
        substitute(entering, r);
        r.basic = entering;
        insertRow(std::move(r));
    }
    // art is removed from every row and from the objective, which fixes its value at zero.
    for (Row& r : rows_) r.remove(art);
    for (std::size_t i = 0; i < objective_.size(); ++i) {
        if (objective_[i].symbol == art) {
            objective_[i] = objective_.back();
            objective_.pop_back();
            break;
        }
    }
    return success;
}

double LayoutSolver::value(int variable) const {
    const int at = rowOf_[std::size_t(variable)];
    // A parametric symbol's value is 0.
    return at >= 0 ? rows_[std::size_t(at)].constant : 0.0;
}
