"""Pictures of the answer list and the search result question lists."""


def pictures(base):
    C = base

    def share_icon(c):
        w = c.width
        # Three linked dots: the usual share mark.
        pts = [(w * 0.72, w * 0.24), (w * 0.28, w * 0.5), (w * 0.72, w * 0.76)]
        c.line([pts[0], pts[1], pts[2]], w * 0.07, C.GREY_153)
        for x, y in pts:
            c.circle(x, y, w * 0.13, C.ACCENT)

    def no_result(label, mark):
        def draw(c):
            w, h = c.width, c.height
            c.ellipse(w * 0.18, h * 0.78, w * 0.64, h * 0.1, C.GREY_230)
            c.rect(w * 0.28, h * 0.12, w * 0.44, h * 0.6, C.WHITE, radius=w * 0.05)
            c.rect(w * 0.28, h * 0.12, w * 0.44, h * 0.6, C.GREY_204, alpha=0.35, radius=w * 0.05)
            c.circle(w * 0.5, h * 0.36, w * 0.12, C.ACCENT, 0.85)
            c.text(w * 0.5, h * 0.36, mark, h * 0.16, C.WHITE)
            c.text(w * 0.5, h * 0.93, label, h * 0.08, C.GREY_153)
        return draw

    def wide_button(label):
        def draw(c):
            w, h = c.width, c.height
            c.rect(0, 0, w, h, C.ACCENT, radius=h * 0.18)
            c.text(w / 2, h / 2, label, h * 0.42, C.WHITE)
        return draw

    return {
        "shareIcon": (30, 30, share_icon),
        "search_no_ask": (500, 400, no_result("这个角色还没有被提问", "?")),
        "search_no_cosplay": (500, 400, no_result("还没有神回复", "!")),
        "btn_search_ask": (335, 40, wide_button("向TA提问")),
        "btn_search_answer": (335, 40, wide_button("去扮演TA回答")),
    }
