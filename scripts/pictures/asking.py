"""Asking and the custom role picker: the name field's underline, red while
the field is empty and white once it holds text."""


def pictures(base):
    def underline(colour):
        def draw(c):
            # A thin bar on the lower edge with a soft glow above it.
            c.rect(0, 3, 100, 2, colour)
            c.rect(0, 2, 100, 1, colour, alpha=0.4)
        return draw

    return {
        "input_line_red": (100, 5, underline(base.ACCENT)),
        "input_line_white": (100, 5, underline(base.WHITE)),
    }
