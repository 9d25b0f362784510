"""The big picture viewer: the three round buttons of its tool bar (share,
reply, save), the page placeholder shown while a picture loads, and the
app's icon, the single-picture placeholder."""


def pictures(base):
    def round_button(glyph):
        def draw(c):
            c.circle(12.5, 12.5, 12.5, base.WHITE, alpha=0.9)
            glyph(c)
        return draw

    def share(c):
        # Three joined dots.
        for x, y in ((8, 12.5), (17, 7.5), (17, 17.5)):
            c.circle(x, y, 2.4, base.GREY_51)
        c.line([(17, 7.5), (8, 12.5), (17, 17.5)], 1.3, base.GREY_51)

    def reply(c):
        # A speech bubble.
        c.rect(6, 7, 13, 9, base.GREY_51, radius=2.5)
        c.polygon([(9, 15.5), (9, 19.5), (13, 15.5)], base.GREY_51)

    def save(c):
        # An arrow down onto a tray.
        c.line([(12.5, 6), (12.5, 15)], 1.8, base.GREY_51)
        c.polygon([(8.5, 12), (16.5, 12), (12.5, 16.5)], base.GREY_51)
        c.line([(7, 16.5), (7, 19), (18, 19), (18, 16.5)], 1.5, base.GREY_51)

    def page_placeholder(c):
        # A grey frame holding a sun over two hills.
        c.rect(0, 0, 120, 120, base.GREY_51)
        c.rect(30, 35, 60, 48, base.GREY_102, radius=4)
        c.rect(33, 38, 54, 42, base.GREY_51)
        c.circle(72, 50, 5, base.GREY_102)
        c.polygon([(33, 80), (52, 56), (68, 80)], base.GREY_102)
        c.polygon([(55, 80), (70, 64), (87, 80)], base.GREY_102)

    def icon(c):
        # The app's mark: a white question bubble on the accent.
        c.rect(0, 0, 60, 60, base.ACCENT, radius=13)
        c.circle(30, 28, 17, base.WHITE)
        c.polygon([(20, 40), (16, 50), (30, 43)], base.WHITE)
        c.text(30, 28, "?", 22, base.ACCENT)

    return {
        "bt_fx": (25, 25, round_button(share)),
        "bt_hf": (25, 25, round_button(reply)),
        "bt_xz": (25, 25, round_button(save)),
        "需求默认图": (120, 120, page_placeholder),
        "icon": (60, 60, icon),
    }
