/*
 * Tests the pull-to-refresh header and footer that UIScrollViewPullwick attaches to a scroll view.
 * The tests drive tables through presses, drags, pulls and direct offset changes under virtual
 * time. They follow each view through its states, normal, pulling, willRefresh and refreshing.
 * Along the way they check the begin and done callbacks, the status texts, the content inset and
 * offset, and the drawn offset of the presentation layer during animations. The last tests cover
 * the add and remove operations and the single-component setters of UIScrollViewExtension.
 */
#include "tests/widgets/PullwickTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/UIScrollViewExtension.h"

using Pullwick = UIScrollViewPullwick;

namespace {

// One record per offset change: the offset, the header's state then, and whether a finger was
// dragging.
struct PullwickStateSample {
    CGFloat y;
    PullwickState state;
    bool dragging;
};

// The lowest content point on screen, e.g. 64 plus 667 is 731 when the footer is scrolled fully
// into view.
CGFloat pullwickVisibleBottom(const UIScrollView& scroll) {
    return scroll.contentOffset().y + scroll.bounds().size.height;
}

}  // namespace

// ---- Header

TEST_F(PullwickFixture, HeaderTurnsPullingExactlyPastItsHeightWhileDragging) {
    // Rows are 44 pt, so 40 rows give 1760 pt of content.
    auto table = makeTable(40);
    int begun = 0;
    Pullwick::addHeaderWithCallback(*table, [&] { ++begun; });
    auto header = Pullwick::header(*table);
    ASSERT_TRUE(header);
    // The header hangs above the content, its 64 pt height ending at y 0.
    EXPECT_EQ(header->frame(), CGRect(0, -64, 375, 64));
    EXPECT_EQ(header->state(), PullwickState::normal);

    // A finger holds the list; offsets set meanwhile count as dragged.
    press(CGPoint(200, 200), CGPoint(200, 230));
    ASSERT_TRUE(table->isDragging());
    struct Step {
        CGFloat y;
        PullwickState expected;
    };
    // Pulling starts only strictly past -64, so -64 itself is normal, both going down and coming
    // back.
    const Step steps[] = {
        {-30, PullwickState::normal},   {-64, PullwickState::normal},    {-64.5, PullwickState::pulling},
        {-120, PullwickState::pulling}, {-64.5, PullwickState::pulling}, {-64, PullwickState::normal},
        {-10, PullwickState::normal},   {-65, PullwickState::pulling},
    };
    for (const Step& s : steps) {
        table->setContentOffset(CGPoint(0, s.y));
        EXPECT_EQ(header->state(), s.expected) << "at y " << s.y;
        EXPECT_EQ(header->statusLabel()->text(), s.expected == PullwickState::pulling
                                                     ? QStringLiteral("松开立即刷新")
                                                     : QStringLiteral("下拉可以刷新"));
    }
    // Back within the header's height before the finger lifts, so the release starts no refresh.
    table->setContentOffset(CGPoint(0, -30));
    lift();
    driver.advance(1);
    EXPECT_EQ(header->state(), PullwickState::normal);
    EXPECT_EQ(begun, 0);
}

TEST_F(PullwickFixture, DraggedPastAndBackThenReleasedStaysNormal) {
    auto table = makeTable(40);
    int begun = 0;
    Pullwick::addHeaderWithCallback(*table, [&] { ++begun; });
    auto header = Pullwick::header(*table);
    std::vector<PullwickStateSample> samples;
    table->contentOffsetChanged.connect([&](CGPoint o) {
        samples.push_back({o.y, header->state(), table->isDragging()});
    });

    std::vector<UIDriver::TimedPoint> path;
    // 400 pt down over one second, then 380 back up over the next, ending 20 below the start.
    for (int i = 0; i <= 20; ++i) path.push_back({CGPoint(200, 150 + 20 * i), 0.05 * i});      // down 400
    for (int i = 1; i <= 20; ++i) path.push_back({CGPoint(200, 550 - 19 * i), 1 + 0.05 * i});  // back up 380
    driver.drag(path);
    driver.advance(2);

    bool sawPulling = false;
    for (const auto& s : samples) {
        if (!s.dragging) continue;
        if (s.y >= 0) continue;
        // Only samples taken while dragging above the content's top count, and each must be
        // pulling exactly when past -64.
        EXPECT_EQ(s.state, s.y < -64 ? PullwickState::pulling : PullwickState::normal) << "at y " << s.y;
        sawPulling |= s.state == PullwickState::pulling;
    }
    EXPECT_TRUE(sawPulling);
    EXPECT_EQ(header->state(), PullwickState::normal);
    EXPECT_EQ(begun, 0);
}

TEST_F(PullwickFixture, ReleasePastTheEdgeRefreshesAndEndingTakesPointThreeThenPointFour) {
    auto table = makeTable(40);
    int begun = 0;
    // Starts true, so false afterwards shows the callback ran and found the header not yet
    // refreshing.
    bool refreshingInside = true;
    auto header = UIScrollViewPullwick::header(*table);
    Pullwick::addHeaderWithCallback(*table, [&] {
        ++begun;
        refreshingInside = Pullwick::header(*table)->isRefreshing();
    });
    header = Pullwick::header(*table);
    // Pulls 300 pt and lets go, well past the 64 pt header.
    pull(300);
    ASSERT_EQ(header->state(), PullwickState::refreshing);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(refreshingInside);
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("正在刷新数据..."));
    EXPECT_TRUE(header->arrowImage()->isHidden());
    EXPECT_FALSE(header->activityView()->isHidden());
    // The inset and the offset are set at once and drawn moving for 0.25 s.
    EXPECT_EQ(table->contentInset().top, 64);
    EXPECT_EQ(table->contentOffset().y, -64);
    // The presentation layer's bounds origin is the offset as drawn, still past -64 while the
    // model offset is already -64.
    const CGFloat released = table->layer()->presentation().bounds.origin.y;
    EXPECT_LT(released, -64);
    driver.advance(0.12);
    const CGFloat midway = table->layer()->presentation().bounds.origin.y;
    EXPECT_GT(midway, released);
    EXPECT_LT(midway, -64);
    // 0.12 plus 0.14 passes the 0.25 s move, so the drawn offset has arrived.
    driver.advance(0.14);
    EXPECT_EQ(table->layer()->presentation().bounds.origin.y, -64);

    // The end: normal at 0.3 s, the inset back and the done callback at 0.7 s.
    int done = 0;
    // The header turns normal between 0.295 and 0.305 s after this call.
    Pullwick::headerEndRefreshingWithDoneCallback(*table, [&] { ++done; });
    const QDateTime endCalled = Clock::wallNow();
    driver.advance(0.295);
    EXPECT_EQ(header->state(), PullwickState::refreshing);
    driver.advance(0.01);
    EXPECT_EQ(header->state(), PullwickState::normal);
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("下拉可以刷新"));
    EXPECT_TRUE(header->activityView()->isHidden());
    EXPECT_FALSE(header->arrowImage()->isHidden());
    // The model inset is already back at 0.305 s, while the drawn offset keeps moving until about
    // 0.7 s.
    EXPECT_EQ(table->contentInset().top, 0);
    // The update time is stamped when the header turns normal, 300 ms after the end call, and is
    // saved under kLastUpdateKey.
    EXPECT_EQ(endCalled.msecsTo(header->lastUpdateTime()), 300);
    EXPECT_EQ(UserDefaults::standard()->dateForKey(PullwickHeaderView::kLastUpdateKey),
              header->lastUpdateTime());
    // 0.305 plus 0.385 brings the time to 0.69 s.
    driver.advance(0.385);  // 0.69 s
    EXPECT_EQ(done, 0);
    EXPECT_LT(table->layer()->presentation().bounds.origin.y, 0);
    driver.advance(0.02);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->layer()->presentation().bounds.origin.y, 0);

    // A second end finds the header normal: nothing more runs.
    Pullwick::headerEndRefreshing(*table);
    driver.advance(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(header->state(), PullwickState::normal);
    EXPECT_EQ(begun, 1);
}

TEST_F(PullwickFixture, APlainEndBeforeTheAnimationEndsDropsTheDoneCallback) {
    struct Case {
        double plainEndAt;  // seconds after the end with a done callback; < 0: none
        int doneRuns;
    };
    // Without a plain end the done callback runs once; a plain end at 0.1 or 0.5 s drops it; one
    // at 0.8 s comes after it has already run.
    for (const Case c : {Case{-1, 1}, Case{0.1, 0}, Case{0.5, 0}, Case{0.8, 1}}) {
        SCOPED_TRACE(c.plainEndAt);
        auto table = makeTable(40);
        Pullwick::addHeaderWithCallback(*table, [] {});
        Pullwick::headerBeginRefreshing(*table);
        ASSERT_TRUE(Pullwick::header(*table)->isRefreshing());
        int done = 0;
        Pullwick::headerEndRefreshingWithDoneCallback(*table, [&] { ++done; });
        if (c.plainEndAt >= 0) {
            driver.advance(c.plainEndAt);
            Pullwick::headerEndRefreshing(*table);
        }
        driver.advance(3);
        EXPECT_EQ(done, c.doneRuns);
        EXPECT_EQ(Pullwick::header(*table)->state(), PullwickState::normal);
        // Taken off the window, so each case starts from a table of its own.
        table->removeFromSuperview();
    }
}

TEST_F(PullwickFixture, HiddenFadedOrDeafHeadersIgnoreScrolling) {
    struct Case {
        const char* name;
        std::function<void(PullwickHeaderView&)> apply;
        bool refreshes;
    };
    // Alpha 0.01 is ignored and 0.02 refreshes, so the cut-off lies between the two.
    const Case cases[] = {
        {"hidden", [](PullwickHeaderView& h) { h.setHidden(true); }, false},
        {"alpha 0.01", [](PullwickHeaderView& h) { h.setAlpha(0.01); }, false},
        {"alpha 0.02", [](PullwickHeaderView& h) { h.setAlpha(0.02); }, true},
        {"no interaction", [](PullwickHeaderView& h) { h.setUserInteractionEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = makeTable(40);
        int begun = 0;
        Pullwick::addHeaderWithCallback(*table, [&] { ++begun; });
        c.apply(*Pullwick::header(*table));
        pull(300);
        EXPECT_EQ(begun, c.refreshes ? 1 : 0);
        EXPECT_EQ(Pullwick::header(*table)->isRefreshing(), c.refreshes);
        EXPECT_EQ(table->contentInset().top, c.refreshes ? 64 : 0);
        table->removeFromSuperview();
        // Lets any pending end run out before the next case.
        driver.advance(2);
    }
}

TEST_F(PullwickFixture, ABeginBeforeTheWindowStartsAtTheFirstDraw) {
    // The table is kept out of the window, so a begin cannot start yet.
    auto table = makeTable(40, false);
    int begun = 0;
    Pullwick::addHeaderWithCallback(*table, [&] { ++begun; });
    Pullwick::headerBeginRefreshing(*table);
    auto header = Pullwick::header(*table);
    // A begin before the window waits as willRefresh, still showing the pull text, and even a
    // second passing runs no callback.
    EXPECT_EQ(header->state(), PullwickState::willRefresh);
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("下拉可以刷新"));
    driver.advance(1);
    EXPECT_EQ(begun, 0);

    window->addSubview(table);
    EXPECT_EQ(begun, 0);
    // Joining the window alone starts nothing; the refresh starts when the table is first drawn.
    driver.settle();
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(table->contentInset().top, 64);
    EXPECT_EQ(table->contentOffset().y, -64);
    driver.advance(1);
    EXPECT_EQ(begun, 1);

    // Ended before it was ever drawn, a pending refresh never starts.
    auto other = makeTable(40, false);
    int otherBegun = 0;
    Pullwick::addHeaderWithCallback(*other, [&] { ++otherBegun; });
    Pullwick::headerBeginRefreshing(*other);
    Pullwick::headerEndRefreshing(*other);
    // 0.3 s lets the end finish before the table is ever shown.
    driver.advance(0.3);
    window->addSubview(other);
    driver.advance(1);
    EXPECT_EQ(otherBegun, 0);
    EXPECT_EQ(Pullwick::header(*other)->state(), PullwickState::normal);
}

TEST_F(PullwickFixture, ABeginCallbackThatBeginsAgainRunsOnce) {
    auto table = makeTable(40);
    int begun = 0;
    Pullwick::addHeaderWithCallback(*table, [&] {
        ++begun;
        // A begin from inside the callback finds the header already begun and runs nothing more.
        Pullwick::headerBeginRefreshing(*table);
    });
    Pullwick::headerBeginRefreshing(*table);
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(Pullwick::header(*table)->isRefreshing());
}

TEST_F(PullwickFixture, OneSpinnerTurnsAppWide) {
    auto turning = [](const std::shared_ptr<UIImageView>& v) {
        return !v->isHidden() &&
               v->layer()->animationForKey(PullwickBaseView::kRotateAnimationKey) != nullptr;
    };
    for (bool endFirst : {true, false}) {
        SCOPED_TRACE(endFirst ? "the first list ends" : "the last list ends");
        auto first = makeTable(40);
        auto second = makeTable(40);
        Pullwick::addHeaderWithCallback(*first, [] {});
        Pullwick::addHeaderWithCallback(*second, [] {});
        auto spinnerA = Pullwick::header(*first)->activityView();
        auto spinnerB = Pullwick::header(*second)->activityView();

        // Beginning the second list hides and stops the first list's spinner, so only one spinner
        // turns at a time.
        Pullwick::headerBeginRefreshing(*first);
        EXPECT_TRUE(turning(spinnerA));
        Pullwick::headerBeginRefreshing(*second);
        EXPECT_FALSE(turning(spinnerA));
        EXPECT_TRUE(spinnerA->isHidden());
        EXPECT_TRUE(turning(spinnerB));
        // Turn after turn, and the earlier spinner's late stop notice does
        // not disturb the one turning now.
        driver.advance(3.5);
        EXPECT_TRUE(turning(spinnerB));
        EXPECT_FALSE(turning(spinnerA));

        // Ending either list stops it.
        Pullwick::headerEndRefreshing(endFirst ? *first : *second);
        // 0.3 s passes the end delay; ending either list, even the one whose spinner was already
        // stopped, stops the spinner that is turning.
        driver.advance(0.3);
        EXPECT_FALSE(turning(spinnerB));
        EXPECT_TRUE(spinnerB->isHidden());
        driver.advance(3);
        EXPECT_FALSE(turning(spinnerA));
        EXPECT_FALSE(turning(spinnerB));
        // The list not ended is still refreshing, though no spinner turns for it.
        EXPECT_EQ(Pullwick::header(endFirst ? *second : *first)->isRefreshing(), true);
        first->removeFromSuperview();
        second->removeFromSuperview();
    }
}

// ---- Footer

TEST_F(PullwickFixture, FooterUnderShortContentSitsAtTheBottomAndCoversTheShortfall) {
    auto table = makeTable(3);  // 132 pt of rows in 667
    int begun = 0;
    qint32 countInside = -1;
    Pullwick::addFooterWithCallback(*table, [&] {
        ++begun;
        countInside = Pullwick::footer(*table)->lastRefreshCount();
    });
    auto footer = Pullwick::footer(*table);
    // Under short content the footer sits at the view's height, 667, not at the content's 132.
    EXPECT_EQ(footer->frame(), CGRect(0, 667, 375, 64));
    EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("上拉可以加载更多数据"));
    EXPECT_EQ(footer->happenOffsetY(), 0);
    // The shortfall is negative: 132 minus 667 is -535.
    EXPECT_EQ(footer->heightForContentBreakView(), 132 - 667);

    // Not quite far enough: back to normal without a refresh.
    press(CGPoint(200, 600), CGPoint(200, 200));
    // With happenOffsetY 0, the threshold is the footer's 64 pt height: 64 stays normal and 64.5
    // turns pulling.
    table->setContentOffset(CGPoint(0, 64));
    EXPECT_EQ(footer->state(), PullwickState::normal);
    table->setContentOffset(CGPoint(0, 64.5));
    EXPECT_EQ(footer->state(), PullwickState::pulling);
    EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("松开立即加载更多数据"));
    table->setContentOffset(CGPoint(0, 64));
    EXPECT_EQ(footer->state(), PullwickState::normal);
    table->setContentOffset(CGPoint(0, 90));
    lift();
    // One frame at 60 Hz lets the release take effect.
    driver.advance(1.0 / 60);
    ASSERT_EQ(footer->state(), PullwickState::refreshing);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(footer->lastRefreshCount(), 3);
    EXPECT_EQ(countInside, 0) << "the count is taken after the callbacks";
    EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("正在加载数据..."));
    // 64 for the footer plus the 535 pt the content falls short.
    EXPECT_EQ(table->contentInset().bottom, 64 + 535);
    // The spring back ends with the footer whole at the bottom.
    driver.advance(1);
    // Offset 64 puts the footer's foot at the bottom of the view, 667 plus 64.
    EXPECT_EQ(table->contentOffset().y, 64);
    EXPECT_EQ(pullwickVisibleBottom(*table), 667 + 64);

    // Ending turns the footer normal after 0.3 s and drops the inset, and the list springs back to
    // 0.
    Pullwick::footerEndRefreshing(*table);
    driver.advance(0.3);
    EXPECT_EQ(footer->state(), PullwickState::normal);
    EXPECT_EQ(table->contentInset().bottom, 0);
    driver.advance(1);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(PullwickFixture, AddedRowsStopTheScrollingWhenTheFooterEnds) {
    for (bool added : {true, false}) {
        SCOPED_TRACE(added ? "rows added" : "no rows added");
        auto table = makeTable(40);  // 1760 pt of rows
        Pullwick::addFooterWithCallback(*table, [] {});
        auto footer = Pullwick::footer(*table);
        EXPECT_EQ(footer->frame().origin.y, 1760);
        // Scrolled to the content's end, 1760 minus 667.
        table->setContentOffset(CGPoint(0, 1760 - 667));
        Pullwick::footerBeginRefreshing(*table);
        ASSERT_TRUE(footer->isRefreshing());
        EXPECT_EQ(footer->lastRefreshCount(), 40);
        // Content taller than the view falls short of nothing, so the inset is the footer's 64
        // alone.
        EXPECT_EQ(table->contentInset().bottom, 64);
        table->setContentOffset(CGPoint(0, 1760 + 64 - 667));

        if (added) {
            rows->count = 60;
            table->reloadData();
            // A reload moves the footer to the new content height, 60 times 44.
            EXPECT_EQ(footer->frame().origin.y, 60 * 44);
        }
        Pullwick::footerEndRefreshing(*table);
        // A flick towards the top, still gliding when the end comes.
        std::vector<UIDriver::TimedPoint> flick;
        // The finger moves 300 pt down in 0.05 s, flinging the list towards its top.
        for (int i = 0; i <= 5; ++i) flick.push_back({CGPoint(200, 200 + 60 * i), 0.01 * i});
        driver.drag(flick);
        ASSERT_TRUE(table->isDecelerating());
        driver.advance(0.3);
        EXPECT_EQ(footer->state(), PullwickState::normal);
        // When the end finds new rows it halts the glide; without them the glide goes on.
        EXPECT_EQ(table->isDecelerating(), !added);
        const CGFloat at = table->contentOffset().y;
        driver.advance(0.2);
        if (added) {
            EXPECT_EQ(table->contentOffset().y, at);
        } else {
            EXPECT_LT(table->contentOffset().y, at);
        }
        table->removeFromSuperview();
    }
}

// A pull-up on a list with no rows that brings its first rows: when the
// refresh ends the list starts at its top, the first row whole under it, as
// a pull-down's first page does, instead of at the offset the pull left. A
// finger still on the list keeps its place.
TEST_F(PullwickFixture, FirstRowsBroughtByAPullUpStartAtTheTop) {
    for (bool fingerDown : {false, true}) {
        SCOPED_TRACE(fingerDown ? "the finger still down" : "the finger lifted");
        auto table = makeTable(0);
        Pullwick::addFooterWithCallback(*table, [] {});
        auto footer = Pullwick::footer(*table);
        press(CGPoint(200, 600), CGPoint(200, 200));
        table->setContentOffset(CGPoint(0, 90));
        lift();
        driver.advance(1.0 / 60);
        ASSERT_EQ(footer->state(), PullwickState::refreshing);
        EXPECT_EQ(footer->lastRefreshCount(), 0);
        driver.advance(1);
        // Nothing to scroll, so offset 64 is the footer shown under an empty list.
        EXPECT_EQ(table->contentOffset().y, 64) << "the footer shown under the empty list";

        if (fingerDown) press(CGPoint(200, 400), CGPoint(200, 380));
        const CGFloat held = table->contentOffset().y;
        rows->count = 30;
        table->reloadData();
        Pullwick::footerEndRefreshing(*table);
        if (fingerDown) {
            // The refresh ends and the inset returns while the finger stays.
            driver.advance(PullwickBaseView::kEndDelay + PullwickBaseView::kInsetReturn + 0.1);
            EXPECT_EQ(footer->state(), PullwickState::normal);
            EXPECT_GT(held, 0);
            EXPECT_EQ(table->contentOffset().y, held) << "where the finger held it";
            lift();
        }
        driver.advance(1);
        EXPECT_EQ(footer->state(), PullwickState::normal);
        EXPECT_EQ(table->contentInset().bottom, 0);
        if (!fingerDown) {
            EXPECT_EQ(table->contentOffset().y, 0);
            auto first = table->cellForRowAtIndexPath(IndexPath(0, 0));
            ASSERT_TRUE(first);
            // Converting to nil gives window coordinates, so the first row's top sits at the
            // screen's top.
            EXPECT_EQ(first->convertRectToView(first->bounds(), nullptr).minY(), 0);
        }
        table->removeFromSuperview();
    }
}

// ---- Counting rows

TEST_F(PullwickFixture, RowCountAddsUpTableSectionsAndIsZeroForPlainScrollViews) {
    // Three sections with section s holding s plus 2 rows: 2, 3 and 4, 9 in all.
    struct Sections : PullwickRows {
        DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 3; }
        qint64 numberOfRowsInSection(UITableView&, qint64 section) override { return section + 2; }
    };
    auto sections = std::make_shared<Sections>();
    auto table = UITableView::create(CGRect(0, 0, 375, 667));
    table->setDataSource(sections);
    window->addSubview(table);
    table->reloadData();
    Pullwick::addFooterWithCallback(*table, [] {});
    EXPECT_EQ(Pullwick::footer(*table)->totalDataCountInScrollView(), 2 + 3 + 4);

    // A plain scroll view has no rows to count, so its total is 0.
    auto plain = UIScrollView::create(CGRect(0, 0, 375, 667));
    window->addSubview(plain);
    Pullwick::addFooterWithCallback(*plain, [] {});
    EXPECT_EQ(Pullwick::footer(*plain)->totalDataCountInScrollView(), 0);
}

// ---- The category

TEST_F(PullwickFixture, AddsReplaceTheCallbackAndOtherOperationsNeedTheView) {
    auto table = makeTable(40);
    // Without views: nothing happens and nothing is kept.
    Pullwick::setHeaderPullToRefreshText(*table, QStringLiteral("早了"));
    Pullwick::setFooterRefreshingText(*table, QStringLiteral("早了"));
    Pullwick::headerBeginRefreshing(*table);
    Pullwick::footerEndRefreshing(*table);
    Pullwick::setHeaderHidden(*table, true);
    // Hiding a missing header keeps nothing, so it still reads as not hidden, and the text getter
    // gives a null string.
    EXPECT_FALSE(Pullwick::isHeaderHidden(*table));
    EXPECT_TRUE(Pullwick::headerPullToRefreshText(*table).isNull());
    EXPECT_FALSE(Pullwick::header(*table));

    int changes = 0;
    // Connected before any header exists, so it counts every add and remove that changes the view.
    Pullwick::headerChanged(*table).connect([&] { ++changes; });
    int first = 0, second = 0, byTarget = 0;
    Pullwick::addHeaderWithCallback(*table, [&] { ++first; });
    auto header = Pullwick::header(*table);
    EXPECT_EQ(header->pullToRefreshText(), QStringLiteral("下拉可以刷新"));
    // A later add replaces the callback on the same header: first never runs and changes stays 1.
    Pullwick::addHeaderWithCallback(*table, [&] { ++second; });
    struct Target {
        int* count;
        void began(PullwickBaseView& v) {
            EXPECT_FALSE(v.isRefreshing());
            ++*count;
        }
    };
    auto target = std::make_shared<Target>(Target{&byTarget});
    // The target is held as a pointer to void, and the lambda casts it back to call began.
    Pullwick::addHeaderWithTarget(*table, target, [](const std::shared_ptr<void>& t, PullwickBaseView& v) {
        static_cast<Target*>(t.get())->began(v);
    });
    EXPECT_EQ(Pullwick::header(*table), header);
    EXPECT_EQ(changes, 1);
    int headers = 0;
    // However many adds, the table holds one header view.
    for (const auto& v : table->subviews()) headers += dynamic_cast<PullwickHeaderView*>(v.get()) ? 1 : 0;
    EXPECT_EQ(headers, 1);

    Pullwick::setHeaderPullToRefreshText(*table, QStringLiteral("往下拉"));
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("往下拉"));
    Pullwick::setHeaderRefreshingText(*table, QStringLiteral("稍等"));
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("往下拉")) << "another state's text waits";
    Pullwick::headerBeginRefreshing(*table);
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("稍等"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(byTarget, 1);
    Pullwick::headerEndRefreshing(*table);
    driver.advance(1);

    // A target that has gone is skipped; the callback still runs.
    target.reset();
    Pullwick::headerBeginRefreshing(*table);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(byTarget, 1);
    Pullwick::headerEndRefreshing(*table);
    driver.advance(1);

    Pullwick::setHeaderHidden(*table, true);
    EXPECT_TRUE(Pullwick::isHeaderHidden(*table));
    // Once the local pointer and the removal are gone, nothing else holds the header.
    std::weak_ptr<PullwickHeaderView> weak = header;
    header.reset();
    Pullwick::removeHeader(*table);
    EXPECT_FALSE(Pullwick::header(*table));
    EXPECT_TRUE(weak.expired()) << "the scroll view does not keep it";
    EXPECT_EQ(changes, 2);
    // Text set with no header is lost; the next header starts with its default pull text.
    Pullwick::setHeaderPullToRefreshText(*table, QStringLiteral("丢了"));
    Pullwick::addHeaderWithCallback(*table, [] {});
    EXPECT_EQ(Pullwick::headerPullToRefreshText(*table), QStringLiteral("下拉可以刷新"));
}

// Starting values that all differ show whether a setter touches any component but its own.
TEST(UIScrollViewExtension, EachSetterReplacesOneComponent) {
    auto scroll = UIScrollView::create(CGRect(0, 0, 300, 400));
    scroll->setContentSize(CGSize(600, 900));
    scroll->setContentInset(UIEdgeInsets(1, 2, 3, 4));
    scroll->setContentOffset(CGPoint(5, 6));
    using E = UIScrollViewExtension;
    E::setContentInsetTop(*scroll, 10);
    E::setContentInsetLeft(*scroll, 20);
    E::setContentInsetBottom(*scroll, 30);
    E::setContentInsetRight(*scroll, 40);
    EXPECT_EQ(scroll->contentInset(), UIEdgeInsets(10, 20, 30, 40));
    E::setContentOffsetX(*scroll, 50);
    EXPECT_EQ(scroll->contentOffset(), CGPoint(50, 6));
    E::setContentOffsetY(*scroll, 60);
    EXPECT_EQ(scroll->contentOffset(), CGPoint(50, 60));
    E::setContentSizeWidth(*scroll, 700);
    E::setContentSizeHeight(*scroll, 800);
    EXPECT_EQ(scroll->contentSize(), CGSize(700, 800));
    // 10 plus 20 plus 30 plus 40 is 100.
    EXPECT_EQ(E::contentInsetTop(*scroll) + E::contentInsetLeft(*scroll) + E::contentInsetBottom(*scroll) +
                  E::contentInsetRight(*scroll),
              100);
    EXPECT_EQ(E::contentOffsetX(*scroll), 50);
    EXPECT_EQ(E::contentOffsetY(*scroll), 60);
    EXPECT_EQ(E::contentSizeWidth(*scroll), 700);
    EXPECT_EQ(E::contentSizeHeight(*scroll), 800);
}
