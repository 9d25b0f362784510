#pragma once
#include "platform/foundation/PerformHandle.h"
#include "platform/ui/UICollectionViewCell.h"

#include <QtCore/QList>

class IndexPath;
class QuestionDetailOptionModel;
class UICollectionView;
class UICollectionViewDataSource;
class UICollectionViewDelegateFlowLayout;
class UIImageView;
class UILabel;

// One item of an answer's tool bar: an icon over a short title, both chosen by
// the option's type, with a pressed icon while a finger is on it. The item only
// shows; what a tap does is the tool bar owner's choice.
class BottomToolViewCell : public UICollectionViewCell {
public:
    // The tool bar's items are 44 x 44; the views are built for the frame given.
    static std::shared_ptr<BottomToolViewCell> create(const CGRect& frame = CGRect(0, 0, 44, 44));
    ~BottomToolViewCell() override;

    static constexpr double releaseDelay = 0.5;  // pressed icon kept after the finger lifts

    using Options = QList<std::shared_ptr<QuestionDetailOptionModel>>;
    // An answer's tool bar of these items: 44 pt squares 2 pt apart, 5 pt
    // below its top and 10 pt in from its sides, on clear. The owner (held
    // weakly) gives the items and takes the taps.
    static std::shared_ptr<UICollectionView> makeToolBar(
        const std::shared_ptr<UICollectionViewDataSource>& dataSource,
        const std::shared_ptr<UICollectionViewDelegateFlowLayout>& delegate);
    // The tool bar's item at `indexPath`, showing that option of `options`.
    static std::shared_ptr<BottomToolViewCell> itemForOption(UICollectionView& toolBar,
                                                             const IndexPath& indexPath,
                                                             const Options& options);
    // The option of the item at `indexPath`; null outside `options`.
    static std::shared_ptr<QuestionDetailOptionModel> optionAt(const Options& options,
                                                               const IndexPath& indexPath);

    const std::shared_ptr<QuestionDetailOptionModel>& optionModel() const { return optionModel_; }
    void setOptionModel(const std::shared_ptr<QuestionDetailOptionModel>& model);

    UIImageView* iconImageView() const { return iconImageView_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    QString norIcon() const { return norIcon_; }
    QString hlIcon() const { return hlIcon_; }

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    explicit BottomToolViewCell(const CGRect& frame);

private:
    void build();
    void showIcon(const QString& name);
    void restoreIconLater();

    std::shared_ptr<QuestionDetailOptionModel> optionModel_;
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> tipLabel_;
    QString norIcon_;
    QString hlIcon_;
    PerformHandle pendingRestore_;
};
