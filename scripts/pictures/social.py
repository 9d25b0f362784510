"""Pictures of the share grids, the friend search and the invite screen."""


def _client(base, colour, mark):
    """A share client's round icon with its mark, drawn large: the grids
    redraw it at 0.3."""
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, colour)
        c.text(w / 2, w / 2, mark, w * 0.34, base.WHITE)
    return draw


def _qr(base):
    """A stand-in download code: three finder squares and a scatter of
    modules in a fixed pattern."""
    def draw(c):
        w = c.width
        c.rect(0, 0, w, w, base.WHITE)
        cell = w / 25
        dark = (40, 40, 40)
        for (x, y) in ((1, 1), (17, 1), (1, 17)):
            c.rect(x * cell, y * cell, 7 * cell, 7 * cell, dark)
            c.rect((x + 1) * cell, (y + 1) * cell, 5 * cell, 5 * cell, base.WHITE)
            c.rect((x + 2) * cell, (y + 2) * cell, 3 * cell, 3 * cell, dark)
        seed = 7
        for y in range(1, 24):
            for x in range(1, 24):
                if (x < 9 and y < 9) or (x > 15 and y < 9) or (x < 9 and y > 15):
                    continue
                seed = (seed * 1103515245 + 12345) % 2147483648
                if seed % 3 == 0:
                    c.rect(x * cell, y * cell, cell, cell, dark)
    return draw


def _arrow(base):
    """A light grey arrow pointing right, at the code."""
    def draw(c):
        w, h = c.width, c.height
        grey = (190, 190, 190)
        c.line([(w * 0.05, h * 0.5), (w * 0.85, h * 0.5)], h * 0.12, grey)
        c.line([(w * 0.65, h * 0.2), (w * 0.92, h * 0.5), (w * 0.65, h * 0.8)], h * 0.12, grey)
    return draw


def _essence_back(base):
    """The preview's way back: a white chevron."""
    def draw(c):
        w, h = c.width, c.height
        c.line([(w * 0.65, h * 0.15), (w * 0.3, h * 0.5), (w * 0.65, h * 0.85)], w * 0.14, base.WHITE)
    return draw


def _made(base):
    """A made picture: a red round badge with a white tick."""
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, base.ACCENT)
        c.line([(w * 0.28, w * 0.52), (w * 0.44, w * 0.68), (w * 0.74, w * 0.36)], w * 0.09, base.WHITE)
    return draw


def pictures(base):
    return {
        "微信好友": (150, 150, _client(base, base.SHARE_WECHAT, "微")),
        "朋友圈": (150, 150, _client(base, base.SHARE_WECHAT, "圈")),
        "QQ好友": (150, 150, _client(base, base.SHARE_QQ, "Q")),
        "QQ空间": (150, 150, _client(base, base.SHARE_QZONE, "空")),
        "短信": (150, 150, _client(base, base.GREY_153, "信")),
        "QR": (100, 100, _qr(base)),
        "invitefriend_right_arrow": (40, 20, _arrow(base)),
        "essence_back": (20, 20, _essence_back(base)),
        "createEssenceSuccess": (50, 50, _made(base)),
    }
