#pragma once
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIView.h"

#include <QtCore/QList>

#include <memory>

class ImpressionTag;
class ImpressionTagButton;
class ImpressionTagViewDelegate;
class UIButton;

// A wrapping area of impression chips, 30 pt rows. Collapsed it shows the
// first row only and, once a row overflowed, "更多" at the bottom right;
// expanded it shows every row and the button reads "收起".
class ImpressionTagView : public UIView {
public:
    static std::shared_ptr<ImpressionTagView> create(const CGRect& frame);
    ~ImpressionTagView() override;

    static constexpr CGFloat kRowHeight = 30;
    static constexpr CGFloat kMoreWidth = 40;
    static constexpr CGFloat kMoreHeight = 30;
    static QString moreText() { return QStringLiteral("更多"); }
    static QString collapseText() { return QStringLiteral("收起"); }

    std::weak_ptr<ImpressionTagViewDelegate> delegate;
    UIEdgeInsets padding;
    CGFloat insets = 0;   // between chips in a row and between rows
    bool expand = false;  // declared only: the more button's state is the one read

    const QList<std::shared_ptr<ImpressionTag>>& dataSource() const { return dataSource_; }
    // Rebuilds every chip; the expansion state stays.
    void setDataSource(const QList<std::shared_ptr<ImpressionTag>>& tags);
    const QList<std::shared_ptr<ImpressionTagButton>>& buttonList() const { return buttonList_; }
    CGFloat contentViewHeight() const { return contentViewHeight_; }
    UIView* contentView() const { return contentView_.get(); }
    UIButton* moreButton() const { return moreButton_.get(); }

    // Which chips show, the more button and the content height.
    void reloadData();
    // The content height, plus the more button's while it shows.
    CGFloat heightForView() const;

    void moreButtonClick();
    void buttonClick(UIButton& sender);

    void layoutSubviews() override;

protected:
    explicit ImpressionTagView(const CGRect& frame);

private:
    void createButtonWithDataSource(const QList<std::shared_ptr<ImpressionTag>>& tags);

    QList<std::shared_ptr<ImpressionTag>> dataSource_;
    QList<std::shared_ptr<ImpressionTagButton>> buttonList_;
    CGFloat contentViewHeight_ = 0;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIButton> moreButton_;
};
