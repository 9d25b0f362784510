"""Pictures of the participation menu."""


def pictures(base):
    grey = base.GREY_153

    def arrow(c):
        # A thin chevron pointing right, centred in its square.
        c.line([(8, 5), (13, 10), (8, 15)], 1.6, grey)

    return {
        "attend_arrow": (20, 20, arrow),
    }
