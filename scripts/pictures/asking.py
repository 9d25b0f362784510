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
    out.update(invitation_pictures(base))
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


def invitation_pictures(base):
    """The invitation screen after asking and the one-screen editor: the
    close cross, the role row's two ends, the points heart, the success
    ribbon and the category chips, each one small drawing."""

    def clear_button(c):
        c.circle(15, 15, 14, base.GREY_204)
        c.line([(9, 9), (21, 21)], 2.5, base.WHITE)
        c.line([(21, 9), (9, 21)], 2.5, base.WHITE)

    def header_tag(c):
        c.rect(0, 0, 50, 20, base.ACCENT, radius=10)
        c.text(25, 10, "邀请", 11, base.WHITE)

    def back_tag(c):
        c.rect(0, 0, 80, 20, base.GREY_241, radius=10)
        c.text(40, 10, "来回答吧", 11, base.GREY_102)

    def heart(c):
        c.circle(6.5, 7.5, 4.5, base.GREY_102)
        c.circle(13.5, 7.5, 4.5, base.GREY_102)
        c.polygon([(2.2, 9), (17.8, 9), (10, 17.5)], base.GREY_102)

    def ribbon(c):
        c.polygon([(0, 8), (12, 8), (8, 26), (12, 44), (0, 44)], base.ACCENT, alpha=0.7)
        c.polygon([(300, 8), (288, 8), (292, 26), (288, 44), (300, 44)], base.ACCENT, alpha=0.7)
        c.rect(8, 0, 284, 38, base.ACCENT, radius=4)
        c.rect(8, 34, 284, 4, (200, 60, 55))

    def chip(fill, border):
        def draw(c):
            c.rect(0, 0, 90, 25, border, radius=12.5)
            c.rect(1, 1, 88, 23, fill, radius=11.5)
        return draw

    return {
        "btn_clear_2": (30, 30, clear_button),
        "invation_header": (50, 20, header_tag),
        "invation_back": (80, 20, back_tag),
        "likeicon-256-666666": (20, 20, heart),
        "invation_success": (300, 50, ribbon),
        "question_inv_unselected": (90, 25, chip(base.WHITE, base.GREY_204)),
        "question_inv_selected": (90, 25, chip((253, 238, 237), base.ACCENT)),
    }
