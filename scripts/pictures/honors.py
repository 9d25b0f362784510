"""The honors folder's pictures."""


def honour_compound(base):
    """A composed badge: the medal with two ribbons and a star; drawn large,
    shown at a fiftieth inline in the picker's tip line."""
    def draw(c):
        w = c.width
        c.polygon([(w * 0.22, 0), (w * 0.44, 0), (w * 0.56, w * 0.42), (w * 0.34, w * 0.42)], base.ACCENT)
        c.polygon([(w * 0.56, 0), (w * 0.78, 0), (w * 0.66, w * 0.42), (w * 0.44, w * 0.42)], (90, 150, 220))
        c.circle(w / 2, w * 0.64, w * 0.34, base.HONOUR_GOLD)
        c.ring(w / 2, w * 0.64, w * 0.34, w * 0.05, base.WHITE, 0.8)
        c.text(w / 2, w * 0.65, "★", w * 0.36, base.WHITE)
    return draw


def intimacy_and(base):
    """The small heart between a role's name and the relation claimed."""
    def draw(c):
        w = c.width
        c.circle(w * 0.31, w * 0.36, w * 0.22, base.ACCENT)
        c.circle(w * 0.69, w * 0.36, w * 0.22, base.ACCENT)
        c.polygon([(w * 0.1, w * 0.44), (w * 0.9, w * 0.44), (w * 0.5, w * 0.9)], base.ACCENT)
    return draw


def bonus_title(base):
    """The red-packet notice's banner: a red band with a gold-sealed packet
    and the word 红包."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.ACCENT)
        c.rect(0, h * 0.82, w, h * 0.18, (200, 60, 55))
        px, pw, ph = w * 0.14, h * 0.5, h * 0.66
        c.rect(px, h * 0.14, pw, ph, (240, 70, 60), radius=4)
        c.circle(px + pw / 2, h * 0.14 + ph * 0.38, pw * 0.2, base.HONOUR_GOLD)
        c.text(w * 0.56, h * 0.44, "红包", h * 0.38, base.WHITE)
    return draw


def pictures(base):
    return {"honour_compound": (700, 700, honour_compound(base)),
            "intimacy_and": (16, 16, intimacy_and(base)),
            "bonus_title": (280, 70, bonus_title(base))}
