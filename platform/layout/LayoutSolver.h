#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A small linear-constraint solver for view layout: an incremental simplex
// tableau in the manner of Cassowary, built fresh for each layout question.
//
// Constraints are linear (in)equalities over numbered variables. Each is
// required, or belongs to a priority level: errors are minimised strongest
// level first, so no amount of error at a weaker level buys any error at a
// stronger one. Within a level the errors add up, each scaled by its weight.
// Variables nobody pins down stay at 0.
class LayoutSolver {
public:
    enum class Relation { lessOrEqual, equal, greaterOrEqual };
    struct Term {
        int variable;
        double coefficient;
    };
    static constexpr int required = -1;
    static constexpr int maxLevels = 8;

    // Levels are 0 (strongest) .. levelCount - 1.
    LayoutSolver(int variableCount, int levelCount);

    // Adds  sum(terms) + constant  REL  0. False when a required constraint
    // cannot hold together with those added before: the tableau is then
    // spoilt and the caller starts again without it.
    bool add(const Term* terms, int count, double constant, Relation relation, int level, double weight = 1);
    // Minimises the errors. False when it gave up after its step limit (never
    // seen; the answer is then feasible but maybe not the best).
    bool optimize();
    double value(int variable) const;

private:
    enum class Kind : std::uint8_t { external, slack, error, dummy };
    struct Cell {
        int symbol;
        double coefficient;
    };
    struct Row {
        int basic = -1;
        double constant = 0;
        std::vector<Cell> cells;

        double coefficientOf(int symbol) const;
        void insert(int symbol, double coefficient);
        void insertRow(const Row& other, double coefficient);
        void remove(int symbol);
        void negate();
        // Rewrites the row, read as 0 = constant + cells, for `symbol`.
        void solveFor(int symbol);
        // Swaps the row's basic symbol for `symbol`.
        void solveFor(int lhs, int rhs);
    };
    using Weights = std::array<double, maxLevels>;
    struct ObjectiveCell {
        int symbol;
        Weights weights;
    };

    int newSymbol(Kind kind);
    bool restricted(int symbol) const { return kinds_[std::size_t(symbol)] != Kind::external; }
    void insertRow(Row row);
    void eraseRow(int symbol);
    void substitute(int symbol, const Row& row);
    void objectiveAdd(int symbol, const Weights& weights, double factor);
    bool objectiveNegative(const Weights& w) const;
    int leavingRowFor(int entering) const;
    void pivot(int entering, int leavingRowIndex);
    bool optimizeArtificial(Row& artificial);
    bool addWithArtificial(Row row);

    int levelCount_;
    std::vector<Kind> kinds_;
    std::vector<int> rowOf_;  // symbol -> index into rows_, or -1
    std::vector<Row> rows_;
    std::vector<ObjectiveCell> objective_;
    Row* artificial_ = nullptr;
};
