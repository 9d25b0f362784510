"""The pictures of the points-gained strip and the intimacy claim card."""

GOLD = (250, 190, 40)
GOLD_DARK = (205, 140, 20)
BAG = (196, 120, 60)
BAG_DARK = (150, 85, 40)
RED = (237, 18, 31)
LINK_BLUE = (0, 139, 227)
PINK = (255, 236, 236)


def coinbag(base):
    """A full money bag with gold coins at its foot, drawn big on the strip's
    left; its right part stays clear for the greeting."""
    def draw(c):
        w, h = c.width, c.height
        c.ellipse(w * 0.1, h * 0.35, w * 0.4, h * 0.6, BAG)
        c.polygon([(w * 0.22, h * 0.38), (w * 0.38, h * 0.38), (w * 0.43, h * 0.2), (w * 0.17, h * 0.2)], BAG)
        c.rect(w * 0.2, h * 0.34, w * 0.2, h * 0.05, BAG_DARK, radius=h * 0.02)
        c.text(w * 0.3, h * 0.66, "¥", h * 0.26, GOLD)
        for i, (x, y) in enumerate([(0.08, 0.9), (0.47, 0.88), (0.55, 0.92), (0.51, 0.8)]):
            c.ellipse(w * x - h * 0.07, h * y - h * 0.05, h * 0.14, h * 0.1, GOLD_DARK if i % 2 else GOLD)
            c.ring(w * x, h * y, h * 0.045, h * 0.01, GOLD_DARK)
    return draw


def caption(text, colour):
    def draw(c):
        c.text(c.width / 2, c.height / 2, text, c.height * 0.55, colour)
    return draw


def plus(base):
    def draw(c):
        w, h = c.width, c.height
        c.rect(w * 0.4, h * 0.1, w * 0.2, h * 0.8, RED, radius=w * 0.05)
        c.rect(w * 0.1, h * 0.4, w * 0.8, h * 0.2, RED, radius=w * 0.05)
    return draw


def star(base):
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w * 0.46, GOLD)
        c.text(w / 2, w * 0.52, "★", w * 0.6, base.WHITE)
    return draw


def card_background(base):
    """The claim card: white with a rose frame; stretched about its middle."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.ACCENT, radius=10)
        c.rect(2, 2, w - 4, h - 4, PINK, radius=9)
        c.rect(4, 4, w - 8, h - 8, base.WHITE, radius=8)
    return draw


def collect_button(base):
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.ACCENT, radius=h / 2)
        c.rect(2, 2, w - 4, h * 0.45, (240, 130, 120), radius=h / 2 - 2)
    return draw


def audit_piece(text):
    def draw(c):
        c.text(c.width / 2, c.height / 2, text, c.height * 0.62, (90, 90, 90))
    return draw


def pictures(base):
    return {"coinbag": (240, 180, coinbag(base)),
            "roleNumberImage": (60, 30, caption("个角色", RED)),
            "plusImage": (20, 20, plus(base)),
            "imtimacy-word": (50, 20, caption("亲密度", RED)),
            "imtimacy-start": (30, 30, star(base)),
            "Intimacy_background": (40, 40, card_background(base)),
            "collect_btn_background": (60, 40, collect_button(base)),
            "iv_relation_audit_header": (60, 20, audit_piece("恭喜成为")),
            "iv_relation_audit_tail": (90, 20, audit_piece("的监察员"))}
