/*
 * Pull-down refresh view placed just above a scroll view's content. Dragging past its height arms
 * it, release starts refreshing, which widens the top inset and scrolls it into view; the end
 * shrinks the inset back and stamps the current time. That time is kept in user defaults under
 * kLastUpdateKey, loaded when the time label is first built and shown as today, same year or full
 * date.
 */
#include "widgets/PullwickHeaderView.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIScrollViewExtension.h"

#include <numbers>

std::shared_ptr<PullwickHeaderView> PullwickHeaderView::header() {
    // An empty frame: the base forces the height to 64, and joining sets the width and the y above
    // the content.
    auto view = std::shared_ptr<PullwickHeaderView>(new PullwickHeaderView(CGRect()));
    view->setUp();
    return view;
}

void PullwickHeaderView::setUp() {
    PullwickBaseView::setUp();
    setPullToRefreshText(QStringLiteral("下拉可以刷新"));
    setReleaseToRefreshText(QStringLiteral("松开立即刷新"));
    setRefreshingText(QStringLiteral("正在刷新数据..."));
}

// ---- Last update time

std::shared_ptr<UILabel> PullwickHeaderView::lastUpdateTimeLabel() {
    // Built on first read; layoutSubviews reads it, so it normally appears with the first layout.
    if (auto label = lastUpdateTimeLabel_.lock()) return label;
    auto label = UILabel::create();
    label->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    label->setFont(textfont::boldCaption());
    label->setTextColor(palette::pullText());
    label->setBackgroundColor(palette::clear());
    label->setTextAlignment(NSTextAlignment::center);
    addSubview(label);
    // Must be stored before the next line: setLastUpdateTime reaches updateTimeLabel, which calls
    // this getter, and an unset member would rebuild the label again.
    lastUpdateTimeLabel_ = label;
    setLastUpdateTime(UserDefaults::standard()->dateForKey(kLastUpdateKey));
    return label;
}

void PullwickHeaderView::setLastUpdateTime(const QDateTime& date) {
    lastUpdateTime_ = date;
    // The label is made with the stored time: writing that back would put a
    // disk write (and any deferred one) into the frame that shows the header.
    auto defaults = UserDefaults::standard();
    // Writes and synchronizes only when the value differs, so loading the stored time costs no
    // disk write.
    if (defaults->dateForKey(kLastUpdateKey) != date) {
        defaults->setDate(kLastUpdateKey, date);
        defaults->synchronize();
    }
    updateTimeLabel();
}

void PullwickHeaderView::updateTimeLabel() {
    // An invalid time leaves the label as it is, empty on first build.
    if (!lastUpdateTime_.isValid()) return;
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::wallNow();
    QString pattern;
    // Today shows only the time, an earlier day of this year adds month and day, and older times
    // add the year too.
    if (calendar.isSameDay(lastUpdateTime_, now)) {
        pattern = QStringLiteral("今天 HH:mm");
    } else if (calendar.isSame(Calendar::Year, lastUpdateTime_, now)) {
        pattern = QStringLiteral("MM-dd HH:mm");
    } else {
        pattern = QStringLiteral("yyyy-MM-dd HH:mm");
    }
    const QString time = DateFormatter(pattern).format(lastUpdateTime_);
    lastUpdateTimeLabel()->setText(QStringLiteral("最后更新：%1").arg(time));
}

// ---- Layout and joining

void PullwickHeaderView::layoutSubviews() {
    PullwickBaseView::layoutSubviews();
    const CGSize size = bounds().size;
    // Halves of the header: at height 64 the status label takes y 0 to 32 and the time label 32 to
    // 64.
    statusLabel()->setFrame(CGRect(0, 0, size.width, size.height * 0.5));
    lastUpdateTimeLabel()->setFrame(CGRect(0, size.height * 0.5, size.width, size.height * 0.5));
}

void PullwickHeaderView::willMoveToSuperview(UIView* newSuperview) {
    PullwickBaseView::willMoveToSuperview(newSuperview);
    if (!newSuperview) return;
    CGRect f = frame();
    // Just above the content: at height 64, y is -64.
    f.origin.y = -f.size.height;
    setFrame(f);
}

// ---- Dragging

void PullwickHeaderView::contentOffsetDidChange() {
    if (state() == PullwickState::refreshing) return;
    adjustStateWithContentOffset();
}

void PullwickHeaderView::adjustStateWithContentOffset() {
    auto scroll = scrollView();
    if (!scroll) return;
    const CGFloat y = scroll->contentOffset().y;
    // Example: top inset 64 gives start -64 and threshold -128; pulling the offset below -128 arms
    // the refresh.
    const CGFloat start = -scrollViewOriginalInset().top;
    if (y >= start) return;
    if (scroll->isDragging()) {
        const CGFloat threshold = start - frame().size.height;
        if (state() == PullwickState::normal && y < threshold) {
            setState(PullwickState::pulling);
        } else if (state() == PullwickState::pulling && y >= threshold) {
            setState(PullwickState::normal);
        }
    } else if (state() == PullwickState::pulling) {
        setState(PullwickState::refreshing);
    }
}

void PullwickHeaderView::setState(PullwickState state) {
    const PullwickState old = this->state();
    if (old == state) return;
    PullwickBaseView::setState(state);
    // The base may have refused or replaced the state, as in a nested begin; then the header adds
    // nothing.
    if (this->state() != state) return;
    auto arrow = arrowImage();
    switch (state) {
        case PullwickState::pulling:
            UIView::animate(kShortAnimation, [arrow] {
                arrow->setTransform(CGAffineTransform::makeRotation(std::numbers::pi));
            });
            break;
        case PullwickState::refreshing: {
            auto scroll = scrollView();
            if (!scroll) break;
            // Example: inset 64 plus height 64 gives 128; the offset -128 brings the whole header
            // into view.
            const CGFloat top = scrollViewOriginalInset().top + frame().size.height;
            UIView::animate(kShortAnimation, [scroll, top] {
                UIScrollViewExtension::setContentInsetTop(*scroll, top);
                UIScrollViewExtension::setContentOffsetY(*scroll, -top);
            });
            break;
        }
        case PullwickState::normal:
            if (old == PullwickState::refreshing) {
                arrow->setTransform(CGAffineTransform::identity());
                // Stamped when a refresh ends, not when it starts, and saved to user defaults at
                // once.
                setLastUpdateTime(Clock::wallNow());
                auto scroll = scrollView();
                const CGFloat top = scrollViewOriginalInset().top;
                auto self = sharedRefreshView();
                UIView::animate(
                    kInsetReturn,
                    [scroll, top] {
                        if (scroll) UIScrollViewExtension::setContentInsetTop(*scroll, top);
                    },
                    [self](bool) {
                        // Read now: a plain end meanwhile has cleared it.
                        if (auto done = self->refreshingAnimationDoneCallback()) done();
                    });
            } else {
                // Leaving pulling without a refresh turns the arrow back over kShortAnimation.
                UIView::animate(kShortAnimation,
                                [arrow] { arrow->setTransform(CGAffineTransform::identity()); });
            }
            break;
        default:
            break;
    }
}
