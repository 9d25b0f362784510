"""Pictures of the news items on the sample server."""


def magnifier(base):
    """The search field's magnifier: a grey ring with its handle."""
    def draw(c):
        w, h = c.width, c.height
        r = min(w, h) * 0.3
        cx, cy = w * 0.42, h * 0.42
        c.ring(cx, cy, r, max(1.5, r * 0.35), base.GREY_153)
        c.line([(cx + r * 0.75, cy + r * 0.75), (w * 0.88, h * 0.88)], max(1.5, r * 0.4), base.GREY_153)
    return draw


def pictures(base):
    return {"search-256": (15, 15, magnifier(base))}


def sample(base):
    return {"news_%d.jpg" % i: (150, 100, base.sample_photo(i)) for i in range(12)}
