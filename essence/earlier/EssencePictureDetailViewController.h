/*
 * Declares a grouped-style table controller that answers the table's callbacks through overrides
 * and is made only through create(), since its constructor is protected. Public constants fix the
 * sample counts, the bar, header, row and sheet sizes and the two offscreen-cell keys. Private
 * state holds the answers built once, the measuring views, the share sheet, the bar's views and
 * the bar hider.
 */
#pragma once
#include "essence/earlier/BarlessPage.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class MainAnswerModel;
class SecondaryAnswerModel;
class ShareEssenceView;
class UIButton;

// A sample page of an essence picture's answers: five main answers, each
// with its five replies, over a bar with back, "关注类别 " and share. It
// builds its own answers and talks to no server; the share sheet's platforms
// and save do nothing. Nothing opens it yet; it can be pushed on any stack.
class EssencePictureDetailViewController : public BaseTableViewController,
                                           public SharedSelf<EssencePictureDetailViewController> {
public:
    // Only way to make one: the constructor is protected.
    static std::shared_ptr<EssencePictureDetailViewController> create();
    ~EssencePictureDetailViewController() override;
    static void registerTypes();  // "EssencePictureDetailViewController"

    // With kSampleReplies, 5 × 5 = 25 reply rows in all.
    static constexpr qint64 kSampleAnswers = 5;
    static constexpr qint64 kSampleReplies = 5;
    // Used both as the bar's height and as the table's bottom content inset.
    static constexpr CGFloat kBottomBarHeight = 50;
    // Added to each measured header height.
    static constexpr CGFloat kHeaderExtra = 0.1;
    // Added to each measured row height, and also the height of a row with no reply.
    static constexpr CGFloat kRowExtra = 1;
    static constexpr CGFloat kEstimatedHeaderHeight = 10;
    static constexpr CGFloat kEstimatedRowHeight = 60;
    // Height of the share sheet; its width is the screen's.
    static constexpr CGFloat kSheetHeight = 300;
    // Keys into offscreenCells_: one for the measuring header, one for the measuring row.
    static inline const QString kMainAnswerKey = QStringLiteral("MainAnswerKey");
    static inline const QString kSecondaryCellKey = QStringLiteral("SecondaryCellKey");

    // Built on first use, praise counts drawn then from Random::shared() and
    // kept for the screen's life.
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList();
    // The measuring header and row, made on first use.
    const QHash<QString, std::shared_ptr<UIView>>& offscreenCells() const { return offscreenCells_; }
    std::shared_ptr<ShareEssenceView> shareView();
    // Raw pointers into views the controller owns; null until viewDidLoad builds the bar.
    UIButton* centerButton() const { return centerButton_.get(); }
    UIButton* backButton() const { return backButton_.get(); }
    UIButton* shareButton() const { return shareButton_.get(); }
    UIView* bottomView() const { return bottomView_.get(); }

    void backButtonClick();
    void centerButtonClick() {}
    void shareButtonClick();

    CGFloat calculateHeaderHeight(UITableView& table, const std::shared_ptr<MainAnswerModel>& answer);
    CGFloat calculateCellHeight(UITableView& table, const std::shared_ptr<SecondaryAnswerModel>& reply);

    // ---- Screen.
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForFooterInSection(UITableView& table,
                                                                   qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    // Protected so that create() is the only way in.
    EssencePictureDetailViewController();

private:
    std::shared_ptr<MainAnswerModel> answerAt(qint64 section);
    std::shared_ptr<SecondaryAnswerModel> replyAt(const IndexPath& indexPath);
    void buildBottomBar();

    QList<std::shared_ptr<MainAnswerModel>> showAnswerList_;
    // Set on the first showAnswerList call so the list is never built twice.
    bool built_ = false;
    // Filled on first measurement; each key keeps one view for the controller's life.
    QHash<QString, std::shared_ptr<UIView>> offscreenCells_;
    std::shared_ptr<ShareEssenceView> shareView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UIButton> centerButton_;
    std::shared_ptr<UIButton> shareButton_;
    // Hides the bars in viewWillAppear and restores them in viewWillDisappear.
    BarlessPage bars_;
};
