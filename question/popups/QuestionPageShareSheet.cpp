/*
 * Builds and drives the question page's share sheet, keeping only a weak reference to the page.
 * view makes the sheet once, passing the page as its data source. It routes platform picks to the
 * page's share call and the two extra items to the page's invite actions. title and image answer
 * the data source for those two items, index 0 and 1, from the page's question and role icon.
 * inviteRole and inviteCosplayer put the matching invite panel over the page's window or view.
 * Every method returns early once the page is gone.
 */
#include "question/popups/QuestionPageShareSheet.h"

#include "api/records/QuestionModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/InviteRoleAnswerView.h"
#include "shell/contracts/InviteCosplayerScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/ShareSheet.h"
#include "widgets/QuillonPopupView.h"

QuestionPageShareSheet::QuestionPageShareSheet(const std::shared_ptr<QuestionDetailViewController>& page)
    : page_(page) {}

std::shared_ptr<UIView> QuestionPageShareSheet::view() {
    // Once made, the cached view is returned even if the page has since gone.
    if (view_) return view_;
    auto page = page_.lock();
    if (!page) return nullptr;
    std::weak_ptr<ShareSheetDataSource> source = std::static_pointer_cast<ShareSheetDataSource>(page);
    auto made = ShareSheet::make(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 300), source);
    if (!made.sheet) return nullptr;
    view_ = made.view;
    auto* p = page.get();
    // The blocks capture a raw page pointer; weakGuard is given the shared page alongside it.
    made.sheet->selectedClientTypeBlock = weakGuard(page, [p](quint64 type) {
        const QString platform = QuestionDetailViewController::sharePlatformOfClientType(type);
        // Client types with no matching platform give a null string and share nothing.
        if (!platform.isNull()) p->shareToPlatformType(platform);
    });
    made.sheet->selectedNonClientTypeBlock = weakGuard(page, [p](const QStringList&, quint64 index) {
        if (index == 0) p->inviteRoleAction();
        if (index == 1) p->inviteCosplayerAction();
    });
    return view_;
}

void QuestionPageShareSheet::show() {
    auto page = page_.lock();
    auto sheetView = view();
    // The cast fails when view() returned null, and then nothing is shown.
    auto* sheet = dynamic_cast<ShareSheet*>(sheetView.get());
    if (!page || !sheet) return;
    // The items' pictures follow the role icon once it has arrived.
    std::weak_ptr<ShareSheetDataSource> source = std::static_pointer_cast<ShareSheetDataSource>(page);
    sheet->reloadWithDataSource(source);
    sheet->showInView(page->view());
}

QString QuestionPageShareSheet::title(qint64 index) const {
    auto page = page_.lock();
    const QString role = page && page->question() ? page->question()->title : QString();
    if (index == 0) return QStringLiteral("%1本人").arg(role);
    // Index 1 breaks after the role name, e.g. a role titled "A" gives "A", a new line, then
    // "の带盐人".
    if (index == 1) return QStringLiteral("%1\nの带盐人").arg(role);
    return QString();
}

QString QuestionPageShareSheet::image(qint64 index) const {
    auto page = page_.lock();
    if (!page || (index != 0 && index != 1)) return QString();
    // The page's role icon wins over the question's photo URL when it is non-empty.
    if (!page->currentRoleIcon().isEmpty()) return page->currentRoleIcon();
    return page->question() ? page->question()->photoUrl() : QString();
}

void QuestionPageShareSheet::inviteRole() {
    auto page = page_.lock();
    if (!page) return;
    auto panel = InviteRoleAnswerView::inviteRoleAnswerView();
    // Without a window, which happens while the page's view is off screen, no panel is shown.
    auto window = page->view()->window() ? page->view()->window()->sharedView() : nullptr;
    if (!panel || !window) return;
    panel->setQuestion(page->shownQuestion());
    const CGRect bounds = window->bounds();
    panel->setCenter(CGPoint(bounds.size.width / 2, bounds.size.height / 2));
    panel->layer()->setCornerRadius(10);
    QuillonPopupView::showInSupperView(window, panel, nullptr);
}

void QuestionPageShareSheet::inviteCosplayer() {
    auto page = page_.lock();
    if (!page) return;
    auto [screen, invite] = NamedScreen<InviteCosplayerScreen>::make();
    if (!invite) return;
    invite->setQuestion(page->shownQuestion());
    // The invite screen becomes a child of the page so it stays owned while its view is shown.
    page->addChildViewController(screen);
    auto sheet = screen->view();
    // setFrame fixes only the size here, because the centre set next decides the position, e.g.
    // 315×305 on a 375-wide screen.
    sheet->setFrame(CGRect(30, 0, UIScreen::mainScreen().bounds().size.width - 60, 305));
    const CGRect bounds = page->view()->bounds();
    sheet->setCenter(CGPoint(bounds.size.width / 2, bounds.size.height / 2));
    sheet->layer()->setCornerRadius(10);
    std::weak_ptr<UIViewController> weakChild = screen;
    // The closure holds the child weakly and detaches it from the page when the popup closes.
    QuillonPopupView::showInSupperView(page->view(), sheet, nullptr, 0.3, 0.2, [weakChild](quint64) {
        if (auto child = weakChild.lock()) child->removeFromParentViewController();
    });
}
