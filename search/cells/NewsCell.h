#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class NewsModel;
class UIImageView;
class UILabel;
class UITableView;
class UIView;

// A row of the news list: the title (two lines at most), the item's two
// pictures side by side, the number of questions about it and a bottom line.
// Loaded from the view resource of its name (the last top-level view); a
// read item shows its title lighter.
class NewsCell : public UITableViewCell {
public:
    static std::shared_ptr<NewsCell> create();
    ~NewsCell() override;
    static QString nibName();  // "NewsCell", also its reuse identifier
    static QString tipText();  // "脑洞数"
    static void registerNib();

    static constexpr CGFloat kMargin = 10;
    static constexpr CGFloat kPictureHeight = 80;

    std::shared_ptr<NewsModel> newsModel() const { return newsModel_; }
    void setNewsModel(const std::shared_ptr<NewsModel>& model);
    // The title's colour by the item's read mark.
    void updateAttrbute();

    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UIImageView* firstImageView() const { return firstImageView_.lock().get(); }
    UIImageView* secondImageView() const { return secondImageView_.lock().get(); }
    UILabel* tipLabel() const { return tipLabel_.lock().get(); }
    UILabel* countLabel() const { return countLabel_.lock().get(); }
    UIView* bottomLineView() const { return bottomLineView_.lock().get(); }

    void awakeFromNib() override;
    void setSelected(bool selected, bool animated) override;

protected:
    NewsCell();

private:
    std::shared_ptr<NewsModel> newsModel_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UIImageView> firstImageView_;
    std::weak_ptr<UIImageView> secondImageView_;
    std::weak_ptr<UILabel> tipLabel_;
    std::weak_ptr<UILabel> countLabel_;
    std::weak_ptr<UIView> bottomLineView_;
};
