"""Asking and the custom role picker: the name field's underline, red while
the field is empty and white once it holds text."""


def pictures(base):
    def underline(colour):
        def draw(c):
            # A thin bar on the lower edge with a soft glow above it.
            c.rect(0, 3, 100, 2, colour)
            c.rect(0, 2, 100, 1, colour, alpha=0.4)
        return draw

    out = {
        "input_line_red": (100, 5, underline(base.ACCENT)),
        "input_line_white": (100, 5, underline(base.WHITE)),
    }
    out.update(essence_search_pictures(base))
    return out


def essence_search_pictures(base):
    """The role search for a new essence picture: its go-on button, grey
    while the name is empty and in the accent once it holds text, and the
    smiling face over "no questions for this role"."""

    def button(colour):
        def draw(c):
            c.rect(0, 0, 295, 40, colour, radius=6)
            base.magnifier(c, 120, 20, 7, 2.5, base.WHITE)
            c.text(160, 20, "找话题", 15, base.WHITE)
        return draw

    def face(c):
        c.circle(130, 130, 120, base.GREY_230)
        c.circle(130, 130, 112, base.WHITE)
        c.circle(90, 105, 14, base.GREY_153)
        c.circle(170, 105, 14, base.GREY_153)
        c.line([(75, 160), (100, 185), (130, 193), (160, 185), (185, 160)], 10, base.ACCENT)

    return {
        "search_essence_statedisabled": (295, 40, button(base.GREY_204)),
        "search_essence_stateable": (295, 40, button(base.ACCENT)),
        "essence_smile_face": (260, 260, face),
    }
