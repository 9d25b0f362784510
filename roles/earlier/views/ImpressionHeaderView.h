#pragma once
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "roles/earlier/views/ImpressionTagViewDelegate.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class ImpressionHeaderViewDelegate;
class ImpressionModel;
class ImpressionTagView;
class UIButton;
class UILabel;
class UITableView;

// The impressions section of the older role page: "印象(n)" with the
// "给Ta帖印象" button, the wrapping chips, and a grey band at the bottom.
class ImpressionHeaderView : public UITableViewHeaderFooterView, public ImpressionTagViewDelegate {
public:
    static QString reuseIdentifierText() { return QStringLiteral("ImpressionHeaderViewID"); }
    static QString titleText() { return QStringLiteral("印象"); }
    static QString impressionButtonText() { return QStringLiteral("给Ta帖印象"); }
    static constexpr CGFloat kTitleHeight = 20;
    static constexpr CGFloat kSepHeight = 10;

    static std::shared_ptr<ImpressionHeaderView> initWithReuseIdentifier(const QString& reuseIdentifier);
    // A reused header of the table, else a new one.
    static std::shared_ptr<ImpressionHeaderView> headerViewWithTableView(UITableView& table);
    ~ImpressionHeaderView() override;

    std::weak_ptr<ImpressionHeaderViewDelegate> delegate;
    std::function<void(bool)> expandBlock;
    std::function<void()> addImpressionBlock;
    bool expand() const { return expand_; }

    const QList<std::shared_ptr<ImpressionModel>>& impressionDataList() const { return impressionDataList_; }
    // Makes one chip per impression, coloured by its count and by whether this
    // device supported it (which marks the record).
    void setImpressionDataList(const QList<std::shared_ptr<ImpressionModel>>& list);

    // The height the header needs for its chips as they show now.
    CGFloat preferredHeight() const;

    UILabel* descTitleLabel() const { return descTitleLabel_.get(); }
    ImpressionTagView* tagView() const { return tagView_.get(); }
    UIView* sepView() const { return sepView_.get(); }
    UIButton* impressionButton() const { return impressionButton_.get(); }

    void impressionButtonClick();
    void impressionTagView(ImpressionTagView& view, qint64 selectIndex) override;
    void impressionTagViewExpand(bool expand) override;

    void updateConstraints() override;

protected:
    explicit ImpressionHeaderView(const QString& reuseIdentifier);

private:
    void layoutUI();

    bool expand_ = false;
    bool didSetupConstraints_ = false;
    QList<std::shared_ptr<ImpressionModel>> impressionDataList_;
    std::shared_ptr<UILabel> descTitleLabel_;
    std::shared_ptr<ImpressionTagView> tagView_;
    std::shared_ptr<UIView> sepView_;
    std::shared_ptr<UIButton> impressionButton_;
};
