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


def pictures(base):
    return {"honour_compound": (700, 700, honour_compound(base)),
            "intimacy_and": (16, 16, intimacy_and(base))}
