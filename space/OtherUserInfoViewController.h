/*
 * Declares the space screen's controller, which is at once the table's data source and delegate,
 * the two screen contracts that carry the viewed user's id, and the data source and delegate of
 * the essence picture composer. SharedSelf supplies self(), which the implementation passes to
 * weakGuard and hands to the composer. All table content comes from the one stored
 * GetOtherUserInfoResult and the three show flags a reply sets. The header view, the footer notice
 * and the measuring cells are cached in members after their first use.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"
#include "shell/contracts/EssenceGenerateViewDelegate.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/OtherUserSpaceScreen.h"

#include <QtCore/QHash>

class DraggableModalTransitionAnimator;
class UINavigationController;
class GetOtherUserInfoResult;
class QuestionModel;
class UserInfoHeaderView;

// Another user's space: the big header, then up to two recent answers, up
// to two recent questions and one essence picture, each block with a "更多..."
// that opens the whole list. The user's own settings hide the answers and
// questions; with both hidden a "隐藏" notice closes the table. The header's
// counters open cards over the page; while one is up the page keeps its
// navigation bar as it is.
class OtherUserInfoViewController : public BaseTableViewController,
                                    public OtherUserInfoScreen,
                                    public OtherUserSpaceScreen,
                                    public EssenceGenerateViewDataSource,
                                    public EssenceGenerateViewDelegate,
                                    public SharedSelf<OtherUserInfoViewController> {
public:
    static std::shared_ptr<OtherUserInfoViewController> create();
    ~OtherUserInfoViewController() override;

    // The values are the table's section indices. numberOfSectionsInTableView always reports all
    // three, and hidden sections show no rows.
    enum Section : qint64 { answerSection = 0, questionSection = 1, essenceSection = 2 };
    // Row cap for the answer and question blocks; the essence block is capped at 1.
    static constexpr int kRowsPerBlock = 2;
    static constexpr CGFloat kHeaderHeight = 50;
    // Footer height of a shown section. kEmptyHeight is used for hidden footers and for the
    // headers of hidden or empty sections.
    static constexpr CGFloat kFlaggedFooterHeight = 10.1;
    static constexpr CGFloat kEmptyHeight = 0.1;

    static QString sectionTitle(qint64 section);  // "最近回复", "最近提问", "更多精华图"
    static QString hiddenText();                  // "隐藏"

    // ---- OtherUserInfoScreen / OtherUserSpaceScreen.
    QString otherUserId() const override { return otherUserId_; }
    void setOtherUserId(const QString& userId) override { otherUserId_ = userId; }

    // Null until the first successful reply; a later failed reply keeps the previous one.
    const std::shared_ptr<GetOtherUserInfoResult>& getOtherUserInfoResult() const {
        return getOtherUserInfoResult_;
    }
    bool showAnswer() const { return showAnswer_; }
    bool showQuestion() const { return showQuestion_; }
    bool showQuestionGood() const { return showQuestionGood_; }
    // True while a card presented by presentCard is up.
    bool pressent() const { return pressent_; }
    const std::shared_ptr<DraggableModalTransitionAnimator>& animator() const { return animator_; }
    // Built on the first call and cached; viewDidLoad makes it the table header.
    std::shared_ptr<UserInfoHeaderView> userInfoHeaderView();
    // Measuring cells, keyed by "cellKey" for answers and by question identifier for questions.
    QHash<QString, std::shared_ptr<UITableViewCell>>& offscreenCells() { return offscreenCells_; }
    std::shared_ptr<UIView> tableViewFooterTipView();

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Ignores the page and refetches the user info.
    void pullRefresh(qint64 page) override;

    void beginGetOtherUserInfo();
    // Follows or unfollows depending on the stored isAttention flag.
    void attentionTheUser();
    void gotoPrivateMessage();

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // ---- Composer source: the first essence picture.
    std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer& view) override;
    QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(
        EssencePictureComposer& view) override;
    quint64 essenceGenerateViewDisplayType(EssencePictureComposer& view) override;
    DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer& view) override;

protected:
    OtherUserInfoViewController();

private:
    // These helpers read the stored reply and flags. An unknown section gives false, 0 or, for
    // questionAt, the question list.
    bool sectionFlag(qint64 section) const;
    qint64 sectionCount(qint64 section) const;
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;
    void openSectionList(qint64 section);
    void presentCard(const QString& name);
    void openQuestion(const std::shared_ptr<QuestionModel>& question);
    std::shared_ptr<EssencePictureComposer> makeComposer(UITableView& table);
    QString userName() const;

    // Sent with each request and passed to every screen opened from here.
    QString otherUserId_;
    std::shared_ptr<GetOtherUserInfoResult> getOtherUserInfoResult_;
    bool showAnswer_ = false;
    bool showQuestion_ = false;
    bool showQuestionGood_ = false;
    bool pressent_ = false;
    std::shared_ptr<UserInfoHeaderView> userInfoHeaderView_;
    QHash<QString, std::shared_ptr<UITableViewCell>> offscreenCells_;
    std::shared_ptr<UIView> tableViewFooterTipView_;
    std::shared_ptr<DraggableModalTransitionAnimator> animator_;
    // Weak, so the page does not keep its navigation controller alive; it is read when the page
    // has already been popped.
    std::weak_ptr<UINavigationController> shownIn_;
};
