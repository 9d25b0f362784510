/*
 * Times the fitted height of one constraint-built question row at a given width. The row is built
 * once per benchmark. The loop then only swaps the two-line text (or alternates the width) and
 * asks the content view for its fitted size, so view creation stays outside the measurement. The
 * text run adds label layout to the solve; the empty-label run measures the solve without text.
 */
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <benchmark/benchmark.h>

namespace {

// A 6-view question row: content, picture, title, two-line text, state line
// and a rule; 20 constraints of the builder plus the labels' content sizes.
struct Row {
    std::shared_ptr<UIView> content = UIView::create();
    // Kept as a member so the benchmark can change its text between fits.
    std::shared_ptr<UILabel> text;

    explicit Row(bool withText) {
        auto picture = UIImageView::create();
        content->addSubview(picture);
        // With withText false every label stays empty, which removes text layout from the fit.
        auto make = [&](CGFloat size, const QString& s) {
            auto l = UILabel::create();
            l->setFont(UIFont::systemFontOfSize(size));
            if (withText) l->setText(s);
            content->addSubview(l);
            return l;
        };
        auto title = make(19, QStringLiteral("Hi，某角色，"));
        text = make(16, QStringLiteral("一个问题"));
        // Limits the question text to two lines, so long texts grow the row by at most two lines.
        text->setNumberOfLines(2);
        auto state = make(10, QStringLiteral("某人の脑洞"));
        auto rule = UIView::create();
        content->addSubview(rule);
        // Top and bottom are pinned 11 points in, so an unopposed height of 85 gives a 107-point
        // row; because that height is only high priority, other constraints can override it.
        picture->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content).offset(11);
            m.bottom().equalTo(content).offset(-11);
            m.trailing().equalTo(content).offset(-13);
            m.width().equalTo(124);
            m.height().equalTo(85).priorityHigh();
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(picture->topAnchor());
            m.leading().equalTo(content).offset(13);
            // At width 375 the picture spans 238 to 362, so the title runs from 13 to 225, which
            // is 212 points wide.
            m.trailing().equalTo(picture->leadingAnchor()).offset(-13);
        });
        text->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(7);
            m.leading().trailing().equalTo(title);
            // Less-or-equal lets the text end above the state line, at least 5 points clear of it,
            // without forcing the gap closed.
            m.bottom().lessOrEqual(state->topAnchor()).offset(-5);
        });
        state->makeConstraints([&](ConstraintMaker& m) {
            m.height().lessOrEqual(10);
            m.leading().trailing().equalTo(title);
            m.bottom().equalTo(picture->bottomAnchor());
        });
        rule->makeConstraints([&](ConstraintMaker& m) {
            m.leading().trailing().bottom().equalTo(content);
            // A half-point rule pinned along the bottom of the content view.
            m.height().equalTo(0.5);
        });
    }
};

// Fitted heights of 1,000 rows on one template row, each with its own text,
// as a table measures them after a reload.
void BM_FitRowsWithText(benchmark::State& state) {
    Row row(true);
    QStringList texts;
    // Each text is repeated 1 to 3 times (for i = 4 that is 2 copies), so the lengths vary and
    // some texts wrap.
    for (int i = 0; i < 1000; ++i) texts << QStringLiteral("第%1个问题，长短不一").arg(i).repeated(1 + i % 3);
    double sum = 0;
    for (auto _ : state) {
        for (const QString& t : texts) {
            row.text->setText(t);
            // Heights are summed so the results are used and the work can't be dropped.
            sum += row.content->fittingSizeAtWidth(375).height;
        }
    }
    benchmark::DoNotOptimize(sum);
    // Reports 1,000 fits per iteration, so the rate reads per row.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FitRowsWithText)->Unit(benchmark::kMillisecond);

// The solver alone: the same row with empty labels (no text layout).
void BM_FitRowsSolverOnly(benchmark::State& state) {
    Row row(false);
    double sum = 0;
    for (auto _ : state) {
        // Widths alternate between 320 and 375 (i % 2 × 55), so consecutive fits differ in width.
        for (int i = 0; i < 1000; ++i) sum += row.content->fittingSizeAtWidth(320 + i % 2 * 55).height;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FitRowsSolverOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
