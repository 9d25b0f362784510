#include "widgets/PraiseTapGate.h"

#include "tests/widgets/WidgetTestKit.h"

namespace {

// One step on a row's gate: a tap on the button showing `id` (drawn praised
// when `praised`), or the end of the pulse begun for `id` while the row shows
// `shown`; what the gate answers, and whether "已点赞" is then on screen.
struct GateStep {
    enum Kind { tap, end } kind;
    QString id;
    bool praised = false;  // tap only
    QString shown;         // end only
    bool answer;
    bool toast = false;
};

GateStep tapOn(const QString& id, bool answer, bool toast = false, bool praised = false) {
    return {GateStep::tap, id, praised, {}, answer, toast};
}
GateStep endOf(const QString& id, const QString& shown, bool answer) {
    return {GateStep::end, id, false, shown, answer, false};
}

class PraiseTapGateTest : public WidgetScreen {};

}  // namespace

TEST_F(PraiseTapGateTest, OnePraisePerRecordAndNothingCarriedToAnother) {
    const struct {
        const char* what;
        std::vector<GateStep> steps;
    } cases[] = {
        {"a double tap",
         {tapOn("a", true), tapOn("a", false), endOf("a", "a", true), tapOn("a", false, true)}},
        {"a praised record", {tapOn("a", false, true, true)}},
        {"no record", {tapOn("", false)}},
        // The record tapped first was never praised: free again.
        {"reused during the pulse",
         {tapOn("a", true), tapOn("b", true), endOf("a", "b", false), endOf("b", "b", true), tapOn("a", true),
          endOf("a", "a", true)}},
        // Left untapped while it showed another: the pulse's end still frees it.
        {"reused during the pulse, untapped, then the first again",
         {tapOn("a", true), endOf("a", "b", false), tapOn("a", true), endOf("a", "a", true)}},
        {"reused, tapped, back and tapped again",
         {tapOn("a", true), tapOn("b", true), tapOn("a", true), endOf("a", "a", true), endOf("b", "a", false),
          endOf("a", "a", false)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PraiseTapGate gate;
        int index = 0;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(index++);
            const bool answer = step.kind == GateStep::tap ? gate.tap(step.id, step.praised)
                                                           : gate.pulseEnded(step.id, step.shown);
            EXPECT_EQ(answer, step.answer);
            EXPECT_EQ(driver.visibleTexts().contains(QStringLiteral("已点赞")), step.toast);
            driver.advance(1);  // a toast runs out
        }
    }
}

TEST_F(PraiseTapGateTest, WithoutAPulseTheTapHandsOn) {
    PraiseTapGate gate;
    EXPECT_TRUE(gate.tapAndHandOn("a", false));
    EXPECT_FALSE(gate.tapAndHandOn("a", false));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("已点赞")));
    driver.advance(1);
    EXPECT_TRUE(gate.tapAndHandOn("b", false)) << "another record on the reused row";
    EXPECT_FALSE(gate.tapAndHandOn("c", true));
}
