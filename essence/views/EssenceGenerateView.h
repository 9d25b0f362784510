#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/contracts/EssencePictureComposer.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <map>

class EssenceMainAnswerHeaderView;
class EssenceSecondaryAnswerCell;
class EssenceTableHeaderView;
class MainAnswerModel;
class QuestionModel;
class SecondaryAnswerModel;
class UIButton;
class UIImageView;
class UIScrollView;
class UITableView;

// Composes one essence picture: the question header with its photo, the
// chosen main answers with their chosen replies in a white rounded card over
// a background, and while capturing one of three footers picked at random.
// It owns no data: every reload asks the data source. Heights are measured
// once per record with two templates and kept in the records' viewHeight.
class EssenceGenerateView : public EssencePictureComposer,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public SharedSelf<EssenceGenerateView> {
public:
    static std::shared_ptr<EssenceGenerateView> create(const CGRect& frame = CGRect());
    ~EssenceGenerateView() override;

    static constexpr CGFloat headerHeight = 191;
    static constexpr CGFloat authorBarHeight = 40;

    std::shared_ptr<EssenceGenerateViewDataSource> dataSource() const override { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<EssenceGenerateViewDataSource> dataSource) override;
    std::shared_ptr<EssenceGenerateViewDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EssenceGenerateViewDelegate> delegate) override;

    double reloadDataAndReturnHeight() override;
    UIImage capView() override;
    double calculateViewHeight() override;

    // The last reload's data and state.
    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList() const { return showAnswerList_; }
    quint64 displayType() const { return displayType_; }
    bool capture() const { return capture_; }
    bool didLoad() const { return didLoad_; }
    double orginalHeight() const { return orginalHeight_; }
    const UIImage& orginImage() const { return orginImage_; }
    const UIImage& blurImage() const { return blurImage_; }

    // The end of a photo download: the picture (none on failure). While a
    // capture composes, the photo is re-encoded and blurred on the
    // background queue and both images are set on main afterwards.
    void photoDownloaded(const UIImage& image);

    UIView* containerView() const { return containerView_.get(); }
    UIImageView* backgroundView() const { return backgroundView_.get(); }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    UITableView* tableView() const { return tableView_.get(); }
    EssenceTableHeaderView* headerView() const { return headerView_.get(); }
    UIView* bottomContainerView(int index) const;  // 1 to 3; null until built
    UIView* bottomContainerView1() const { return bottomContainerView(1); }
    UIView* bottomContainerView2() const { return bottomContainerView(2); }
    UIView* bottomContainerView3() const { return bottomContainerView(3); }
    UIView* originalContainerView() const { return originalContainerView_.get(); }
    UIButton* originalButton() const { return originalButton_.get(); }
    // The footer of the last capture (1 to 3), 0 before any.
    int lastFooter() const { return lastFooter_; }
    // Records measured on a template so far, and captures made.
    int templateMeasureCount() const { return templateMeasureCount_; }
    int captureCount() const { return captureCount_; }

    // Heights of one main answer's header and one reply's row, measured on
    // the templates when the record holds none.
    CGFloat calculateTableViewHeaderHeightWithMainAnswer(const std::shared_ptr<MainAnswerModel>& mainAnswer);
    CGFloat calculateTableViewCellHeightWithSecondaryAnswer(
        const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer);
    // The headers and rows of all answers.
    CGFloat tableViewCalculateHeight(const QList<std::shared_ptr<MainAnswerModel>>& list);

    void layoutSubviews() override;

    // The card.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForFooterInSection(UITableView& table,
                                                                   qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    explicit EssenceGenerateView(const CGRect& frame);

private:
    UITableView& ensureTableView();
    std::shared_ptr<UIView> footer(int index);
    std::shared_ptr<UIView> makeFooter(int index) const;
    UIView& ensureOriginalContainerView();
    EssenceMainAnswerHeaderView& mainAnswerTemplate();
    EssenceSecondaryAnswerCell& secondaryAnswerTemplate();
    // The first six main-answer header views, keys 0 to 5, made once; a
    // view of the table's reuse queue already kept is not taken twice.
    void createCacheHeaderViews();
    std::shared_ptr<EssenceMainAnswerHeaderView> makeCacheHeaderView();
    std::shared_ptr<EssenceMainAnswerHeaderView> cachedHeaderView(qint64 section);
    void downloadPhoto(const QString& url);
    void originalTapped();
    void setHeights(CGFloat height);

    std::weak_ptr<EssenceGenerateViewDataSource> dataSource_;
    std::weak_ptr<EssenceGenerateViewDelegate> delegate_;
    std::shared_ptr<QuestionModel> question_;
    QList<std::shared_ptr<MainAnswerModel>> showAnswerList_;
    quint64 displayType_ = 0;
    bool capture_ = false;
    bool didLoad_ = false;
    double orginalHeight_ = 0;
    UIImage orginImage_;
    UIImage blurImage_;

    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIImageView> backgroundView_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<EssenceTableHeaderView> headerView_;
    std::shared_ptr<UIView> bottomContainerViews_[3];
    std::shared_ptr<UIView> originalContainerView_;
    std::shared_ptr<UIButton> originalButton_;
    QHash<QString, std::shared_ptr<UIView>> offscreenCells_;
    std::map<qint64, std::shared_ptr<EssenceMainAnswerHeaderView>> cacheHeaderCells_;
    int lastFooter_ = 0;
    int templateMeasureCount_ = 0;
    int captureCount_ = 0;
};
