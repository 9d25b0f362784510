"""Pictures of the role page: the sign-in knob and stars, the footer rows and
achievement buttons, the impression chips' expand button and the page's
background."""
import math


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def knob(base, colour, word):
    """The slide knob: a round face with the day's word."""
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, colour)
        c.ring(w / 2, w / 2, w / 2 - 1, 2, base.WHITE, 0.9)
        c.text(w / 2, w / 2, word, w * 0.28, base.WHITE)
    return draw


def sign_star(base, lit):
    def draw(c):
        w = c.width
        if lit:
            c.polygon(star_points(w / 2, w * 0.53, w * 0.48, w * 0.2), (250, 190, 40))
        else:
            c.polygon(star_points(w / 2, w * 0.53, w * 0.48, w * 0.2), base.WHITE, 0.45)
    return draw


def draw_question_mark(base):
    def draw(c):
        w = c.width
        c.ring(w / 2, w / 2, w * 0.45, w * 0.07, base.WHITE)
        c.text(w / 2, w / 2, "?", w * 0.6, base.WHITE)
    return draw


def draw_lock(base):
    def draw(c):
        w = c.width
        c.ring(w / 2, w * 0.38, w * 0.22, w * 0.1, base.GREY_102)
        c.rect(w * 0.18, w * 0.42, w * 0.64, w * 0.5, base.GREY_102, radius=w * 0.08)
        c.circle(w / 2, w * 0.64, w * 0.08, base.WHITE)
    return draw


def draw_contact_card(base):
    def draw(c):
        w = c.width
        c.rect(w * 0.1, w * 0.2, w * 0.8, w * 0.6, base.WHITE, radius=w * 0.08)
        c.circle(w * 0.33, w * 0.45, w * 0.1, base.ACCENT)
        c.rect(w * 0.2, w * 0.6, w * 0.26, w * 0.08, base.ACCENT, radius=w * 0.03)
        for y in (0.38, 0.5, 0.62):
            c.rect(w * 0.52, w * y, w * 0.28, w * 0.05, base.GREY_153)
    return draw


def draw_document(base):
    def draw(c):
        w = c.width
        c.polygon([(w * 0.2, w * 0.1), (w * 0.62, w * 0.1), (w * 0.8, w * 0.28), (w * 0.8, w * 0.9),
                   (w * 0.2, w * 0.9)], base.WHITE)
        c.polygon([(w * 0.62, w * 0.1), (w * 0.8, w * 0.28), (w * 0.62, w * 0.28)], base.GREY_204)
        for y in (0.42, 0.56, 0.7):
            c.rect(w * 0.3, w * y, w * 0.4, w * 0.05, base.GREY_153)
    return draw


def draw_grey_star_badge(base):
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, (180, 180, 180))
        c.polygon(star_points(w / 2, w * 0.53, w * 0.36, w * 0.15), base.WHITE, 0.8)
    return draw


def chevron(base, up):
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, base.WHITE, 0.35)
        if up:
            pts = [(w * 0.3, w * 0.6), (w * 0.5, w * 0.4), (w * 0.7, w * 0.6)]
        else:
            pts = [(w * 0.3, w * 0.4), (w * 0.5, w * 0.6), (w * 0.7, w * 0.4)]
        c.line(pts, w * 0.08, base.WHITE)
    return draw


def draw_role_background(base):
    """A soft dusk of bands and bokeh circles: blurred by the page anyway."""
    def draw(c):
        w, h = c.width, c.height
        bands = 12
        for i in range(bands):
            t = i / (bands - 1)
            colour = (int(70 + 80 * t), int(50 + 30 * t), int(120 - 50 * t))
            c.rect(0, h * i / bands, w, h / bands + 1, colour)
        for (x, y, r, a) in ((0.2, 0.15, 0.18, 0.35), (0.75, 0.3, 0.25, 0.25), (0.4, 0.65, 0.3, 0.2),
                             (0.85, 0.85, 0.2, 0.3)):
            c.circle(w * x, h * y, w * r, (int(120 + 100 * a), int(90 + 60 * a), int(140 + 60 * a)))
    return draw


def papa_frame(base):
    """The sign-in card's frame: a white card with a rounded accent rim,
    stretched from its centre."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, base.ACCENT, radius=8)
        c.rect(3, 3, w - 6, h - 6, base.WHITE, radius=6)
    return draw


def papa_scene(base, mood):
    """The sign-in card's reward picture: a stage of hearts and stars; the
    two count pictures glow, the one without a badge stays pale."""
    def draw(c):
        w, h = c.width, c.height
        top, bottom = {"none": ((235, 232, 240), (215, 210, 225)),
                       "pink": ((255, 200, 210), (250, 130, 150)),
                       "gold": ((255, 230, 170), (245, 170, 60))}[mood]
        bands = 10
        for i in range(bands):
            t = i / (bands - 1)
            colour = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
            c.rect(0, h * i / bands, w, h / bands + 1, colour)
        heart = base.ACCENT if mood != "none" else (190, 185, 200)
        cx, cy, r = w / 2, h * 0.45, min(w, h) * 0.16
        c.circle(cx - r * 0.55, cy - r * 0.2, r * 0.62, heart)
        c.circle(cx + r * 0.55, cy - r * 0.2, r * 0.62, heart)
        c.polygon([(cx - r * 1.12, cy + r * 0.05), (cx + r * 1.12, cy + r * 0.05), (cx, cy + r * 1.2)], heart)
        for (x, y, k) in ((0.15, 0.2, 0.05), (0.82, 0.25, 0.06), (0.25, 0.75, 0.04), (0.75, 0.72, 0.05)):
            c.polygon(star_points(w * x, h * y, h * k * 2, h * k * 0.8), base.WHITE, 0.85)
        if mood == "none":
            c.text(w / 2, h * 0.85, "还没有明星来啪啪", h * 0.08, (150, 145, 160))
    return draw


def papa_words(base, word):
    """The count strip's words on a dark pill, legible on any screen."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, (60, 40, 50), 0.55, radius=h / 2)
        c.text(w / 2, h / 2, word, h * 0.55, base.WHITE)
    return draw


def draw_access_arrow(base):
    """The bottom bar's arrow: a thin accent chevron pointing right."""
    def draw(c):
        w = c.width
        c.line([(w * 0.38, w * 0.22), (w * 0.64, w * 0.5), (w * 0.38, w * 0.78)], w * 0.08, base.ACCENT)
    return draw


def pictures(base):
    return {
        "sigin_memeda": (60, 60, knob(base, (250, 120, 150), "么么哒")),
        "sigin_papapa": (60, 60, knob(base, (227, 88, 80), "啪啪啪")),
        "honour_acquire_large": (20, 20, sign_star(base, True)),
        "honour_acquire_large_unselected": (20, 20, sign_star(base, False)),
        "wenhao": (30, 30, draw_question_mark(base)),
        "honour_lock": (24, 24, draw_lock(base)),
        "contact_card": (30, 30, draw_contact_card(base)),
        "document": (30, 30, draw_document(base)),
        "honour_large-star_gray": (25, 25, draw_grey_star_badge(base)),
        "impress_expand": (30, 30, chevron(base, False)),
        "impress_unexpand": (30, 30, chevron(base, True)),
        "bg_role_info": (375, 667, draw_role_background(base)),
        "papa_topbackgound": (40, 40, papa_frame(base)),
        "papa_no_honor": (327, 215, papa_scene(base, "none")),
        "papa0": (327, 215, papa_scene(base, "pink")),
        "papa1": (327, 215, papa_scene(base, "gold")),
        "yihe": (60, 30, papa_words(base, "已和")),
        "mingxingpapa": (270, 30, papa_words(base, "明星聚众啪啪啪")),
        "access_arrow": (25, 25, draw_access_arrow(base)),
    }
