#include "shell/screens/OtherUserCardHeaderView.h"

OtherUserCardHeaderView::OtherUserCardHeaderView(const CGRect& frame) : UIView(frame) {}

void OtherUserCardHeaderView::layoutSubviews() {
    if (frame().height() != kHeight) {
        CGRect f = frame();
        f.size.height = kHeight;
        setFrame(f);
    }
    UIView::layoutSubviews();
}
