#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QHash>

#include <optional>

class UIImageView;
class UILabel;

// A custom button: per-state title, attributed title, title colour, image and
// background image, each falling back to the normal state's. The image sits
// left of the title; the pair is centred in the content rectangle (bounds
// less contentEdgeInsets) or aligned by contentHorizontalAlignment and
// contentVerticalAlignment. Image and title edge insets shift their own
// rectangle by half the difference of opposite insets (left - right, top -
// bottom) and shrink the room it has. Subclasses may override the rectangle
// methods; layoutSubviews places imageView and titleLabel at what they return.
// Intrinsic size: image plus title, plus the content insets. Default title
// font: system 15; default title colour: white.
class UIButton : public UIControl {
public:
    static std::shared_ptr<UIButton> create(const CGRect& frame = CGRect());

    void setTitle(const QString& title, UIControlState state);
    QString titleForState(UIControlState state) const;
    void setAttributedTitle(const std::optional<NSAttributedString>& title, UIControlState state);
    std::optional<NSAttributedString> attributedTitleForState(UIControlState state) const;
    void setTitleColor(const UIColor& color, UIControlState state);
    UIColor titleColorForState(UIControlState state) const;
    void setImage(const UIImage& image, UIControlState state);
    UIImage imageForState(UIControlState state) const;
    void setBackgroundImage(const UIImage& image, UIControlState state);
    UIImage backgroundImageForState(UIControlState state) const;

    // For the current state.
    QString currentTitle() const;
    std::optional<NSAttributedString> currentAttributedTitle() const;
    UIColor currentTitleColor() const;
    UIImage currentImage() const;
    UIImage currentBackgroundImage() const;

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIImageView* imageView() const { return imageView_.get(); }

    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);

    // Darkens the image while highlighted when no highlighted image is set.
    bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    // Fades the image while disabled when no disabled image is set.
    bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    virtual CGRect backgroundRectForBounds(const CGRect& bounds) const;
    virtual CGRect contentRectForBounds(const CGRect& bounds) const;
    virtual CGRect titleRectForContentRect(const CGRect& contentRect) const;
    virtual CGRect imageRectForContentRect(const CGRect& contentRect) const;

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    QString driverText() const override { return currentTitle(); }

protected:
    explicit UIButton(const CGRect& frame);
    void stateDidChange() override;

private:
    struct Pair {
        CGSize image;
        CGSize title;
    };
    // The natural sizes of image and title in the current state.
    Pair naturalSizes() const;
    // Where the pair's parts go in a content rectangle, before overrides.
    void pairRects(const CGRect& content, CGRect* image, CGRect* title) const;
    void updateContent();

    template <class T>
    static std::optional<T> lookup(const QHash<quint32, T>& map, UIControlStates state);

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    QHash<quint32, QString> titles_;
    QHash<quint32, NSAttributedString> attributedTitles_;
    QHash<quint32, UIColor> titleColors_;
    QHash<quint32, UIImage> images_;
    QHash<quint32, UIImage> backgroundImages_;
    UIEdgeInsets contentInsets_;
    UIEdgeInsets imageInsets_;
    UIEdgeInsets titleInsets_;
    bool adjustsWhenHighlighted_ = true;
    bool adjustsWhenDisabled_ = true;
};
