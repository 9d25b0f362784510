"""Pictures of the role search result screen."""


def first_search(base):
    """The first result's guide: an arrow up to the follow button on the bar,
    and a hint that the tabs hold the role's questions, pictures and answers."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.GREY_51, alpha=0.55)
        # Up to the follow button at the bar's right end.
        ax = w - 40
        c.line([(ax, 90), (ax, 14)], 4, base.WHITE)
        c.polygon([(ax - 14, 20), (ax + 14, 20), (ax, 0)], base.WHITE)
        c.rect(w * 0.12, 96, w * 0.76, 72, base.WHITE, radius=12)
        c.text(w / 2, 120, "关注这个角色", 20, base.ACCENT)
        c.text(w / 2, 146, "它有新问答时第一个知道", 15, base.GREY_51)
        c.rect(w * 0.12, h * 0.5, w * 0.76, 72, base.WHITE, radius=12)
        c.text(w / 2, h * 0.5 + 24, "左右滑动", 20, base.ACCENT)
        c.text(w / 2, h * 0.5 + 50, "看它被提的问、精华图和神回复", 15, base.GREY_51)
    return draw


def pictures(base):
    return {"firstSearch": (375, 603, first_search(base))}
