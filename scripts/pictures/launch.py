"""Our own launch pictures: the accent colour with a white speech bubble and
the app's question mark, for the tall (568 pt) and the plain screen."""


def launch_screen(base):
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.ACCENT)
        c.ellipse(w * 0.3, h * 0.36, w * 0.4, w * 0.4, base.WHITE)
        c.text(w * 0.5, h * 0.36 + w * 0.2, "?", w * 0.26, base.ACCENT)
    return draw


def pictures(base):
    return {"LaunchImage-700": (320, 480, launch_screen(base)),
            "LaunchImage-700-568h": (320, 568, launch_screen(base))}
