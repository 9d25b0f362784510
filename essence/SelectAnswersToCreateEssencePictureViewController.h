/*
 * Declares the grouped table screen for choosing which answers and replies go into an essence
 * picture. The opener fills it through the SelectAnswersScreen setters: question, param, source
 * page, answers and the search flag. After that, the table callbacks find each section's record
 * through answerAt(section) and give headers and rows the per-record entries in mains_ and
 * replies_. The chosenAnswers, selected-count and bottom-bar methods read the ticks back out. The
 * screen can be built only through create(), because the constructor is protected.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/SelectAnswersScreen.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class EssenceMainAnswerHeaderView;
class EssenceSecondaryAnswerCell;
class EssenceTableHeaderView;
class LoadMoreView;
class MainAnswerModel;
class QuestionDetailParam;
class QuestionDetailResult;
class QuestionModel;
class SecondaryAnswerModel;
class UIButton;

// The answers and replies of one question with check boxes; the bottom
// button previews an essence picture of the ticked ones.
//
// The records may be the question page's own: only their `checked` marks
// are written here (so ticks survive a return). Shown reply counts, heights
// and load-more strips live in this screen, on display copies handed to
// the headers and rows.
class SelectAnswersToCreateEssencePictureViewController
    : public BaseTableViewController,
      public SelectAnswersScreen,
      public SharedSelf<SelectAnswersToCreateEssencePictureViewController> {
public:
    // The only way to build the screen, since the constructor is protected; the caller gets the
    // shared owner that SharedSelf works from.
    static std::shared_ptr<SelectAnswersToCreateEssencePictureViewController> create();
    ~SelectAnswersToCreateEssencePictureViewController() override;
    static void registerTypes();  // "SelectAnswersToCreateEssencePictureViewController"

    // These limits are qint64 so they can be compared with section and row numbers, which the
    // table callbacks also pass as qint64, without casts.
    static constexpr qint64 kPageOfAnswers = 10;
    static constexpr qint64 kFirstReplies = 3;
    static constexpr qint64 kMoreReplies = 10;
    static constexpr qint64 kMostChosen = 6;
    // CGFloat, like the frame geometry it is laid out with.
    static constexpr CGFloat kBottomBarHeight = 50;

    // ---- What the opener sets.
    void setQuestion(const std::shared_ptr<QuestionModel>& question) override { question_ = question; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& param) override { param_ = param; }
    // Held weakly, so this screen never keeps the page that opened it alive; lock it and check the
    // result before each use.
    void setSourceController(const std::weak_ptr<UIViewController>& source) override {
        sourceController_ = source;
    }
    void appendShowAnswers(const QList<std::shared_ptr<MainAnswerModel>>& answers) override;
    void setFromSearch(bool fromSearch) override { fromSearch_ = fromSearch; }

    // The getters return references to the members themselves, so a reference held across a later
    // setter call sees the new value.
    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    const std::shared_ptr<QuestionDetailParam>& param() const { return param_; }
    bool fromSearch() const { return fromSearch_; }
    const std::weak_ptr<UIViewController>& sourceController() const { return sourceController_; }
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList() const { return showAnswerList_; }
    const std::shared_ptr<QuestionDetailResult>& questionDetailResult() const {
        return questionDetailResult_;
    }
    qint64 mainShowCount() const { return mainShowCount_; }
    // A raw pointer to a view this screen owns; it is valid only while headerView_ still holds
    // that view.
    EssenceTableHeaderView* headerView() const { return headerView_.get(); }
    // Same ownership rule as headerView(): the button lives only as long as centerButton_ holds
    // it.
    UIButton* centerButton() const { return centerButton_.get(); }
    // Made once.
    std::shared_ptr<LoadMoreView> loadMoreView();
    // Made on first use.
    std::shared_ptr<UIView> noResultBackgroundView();
    // A live reference to the hash, so entries added later show up through it.
    const QHash<QString, std::shared_ptr<UIView>>& offscreenCells() const { return offscreenCells_; }

    // Replies shown under `answer` (0 for one this screen does not list).
    qint64 showChildCount(const MainAnswerModel& answer) const;
    // How many times a template measured a record.
    int measureCount() const { return measureCount_; }

    // ---- Operations.
    void initShowCoutWithAnswerList(const QList<std::shared_ptr<MainAnswerModel>>& answers);
    void getQuestionDetail();
    qint64 getSelectedCount() const;
    void updateSelectedData();
    void centerButtonClick();
    void loadMore();
    // The ticked answers, copied, each with copies of its ticked replies.
    QList<std::shared_ptr<MainAnswerModel>> chosenAnswers() const;
    // Both measurers take the table by non-const reference and a shared record; the reply version
    // also takes the row, so a reply is found by its answer and row.
    double calculateTableViewHeaderHeightWithMainAnswer(UITableView& table,
                                                        const std::shared_ptr<MainAnswerModel>& answer);
    double calculateTableViewCellHeightWithSecondaryAnswer(UITableView& table,
                                                           const std::shared_ptr<MainAnswerModel>& answer,
                                                           qint64 row);

    // ---- Screen.
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void pullRefresh(qint64 page) override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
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
    // Protected so that create() is the only way to build the screen.
    SelectAnswersToCreateEssencePictureViewController();

private:
    // This screen's view of one record: what the headers and rows are given.
    struct MainDisplay {
        // The display copy handed to the header, not the record itself, so layout values never
        // reach the question page's record.
        std::shared_ptr<MainAnswerModel> copy;
        qint64 showChildCount = 0;
        // Starts at -1, a value no measured height takes, so an entry that was never measured can
        // be told apart from one that was.
        double height = -1;
    };
    struct ReplyDisplay {
        std::shared_ptr<SecondaryAnswerModel> copy;
        double height = -1;
        // Remembers whether the stored height included the load-more strip, since a row measures
        // taller with it.
        bool measuredWithStrip = false;
    };

    std::shared_ptr<MainAnswerModel> answerAt(qint64 section) const;
    // Returns a reference into mains_; hold it only until mains_ next changes.
    MainDisplay& mainDisplay(const MainAnswerModel& answer);
    // The reply's copy with this row's strip and the record's mark.
    ReplyDisplay& replyDisplay(const MainAnswerModel& answer, qint64 row);
    void applyReply(const std::shared_ptr<QuestionDetailResult>& result);
    void mainToggle(EssenceMainAnswerHeaderView& header, const std::shared_ptr<MainAnswerModel>& answer);
    void replyToggle(EssenceSecondaryAnswerCell& cell, const std::shared_ptr<MainAnswerModel>& answer,
                     const std::shared_ptr<SecondaryAnswerModel>& reply);
    void moreReplies(const std::shared_ptr<MainAnswerModel>& answer);
    void updateLoadMoreView();
    void buildBottomBar();

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<QuestionDetailParam> param_;
    bool fromSearch_ = false;
    std::weak_ptr<UIViewController> sourceController_;
    QList<std::shared_ptr<MainAnswerModel>> showAnswerList_;
    std::shared_ptr<QuestionDetailResult> questionDetailResult_;
    qint64 mainShowCount_ = 0;
    std::shared_ptr<EssenceTableHeaderView> headerView_;
    std::shared_ptr<UIButton> centerButton_;
    std::shared_ptr<LoadMoreView> loadMoreView_;
    std::shared_ptr<UIView> noResultBackgroundView_;
    QHash<QString, std::shared_ptr<UIView>> offscreenCells_;
    // Keyed by the record's address, not its content: an equal record in a new object gets a fresh
    // entry, and an entry outlives nothing it points to.
    QHash<const MainAnswerModel*, MainDisplay> mains_;
    // Same address keying as mains_, for replies.
    QHash<const SecondaryAnswerModel*, ReplyDisplay> replies_;
    int measureCount_ = 0;
};
