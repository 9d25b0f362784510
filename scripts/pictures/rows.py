"""Pictures of the small rows and cards whose screens open them by name."""


def _alert_button(base):
    """The input card's button: a rounded band in the impressions' blue,
    stretched by the button to its width."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, (2, 139, 229), radius=h * 0.2)
    return draw


def pictures(base):
    return {
        "alert_btn_bg": (120, 40, _alert_button(base)),
    }
