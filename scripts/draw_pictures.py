#!/usr/bin/env python3
"""Draws the app's named pictures into resources/ as "name@2x.png".

Every picture is one small function that draws on a Canvas measured in
points; the PICTURES table gives its name and size. To add a picture, write
its function and add a row. Drawing happens at 4x the output pixels and is
scaled down, which gives smooth edges.

    python3 scripts/draw_pictures.py            # every picture
    python3 scripts/draw_pictures.py QQ 微博     # only these
    python3 scripts/draw_pictures.py --list     # the names
    python3 scripts/draw_pictures.py --sample   # the sample server's pictures

The sample server's pictures (SAMPLE_PICTURES: roles, avatars, role type
logos, banners and question photos) go to sample/fixtures/pictures/ at 2x,
as PNG or JPEG by the name's extension; every role of the role table
(sample/fixtures/lists/roleDirectory.json) has a picture of its own, which
carries the first character of its name (two where that character already
marks a picture of the same colour).

Needs Pillow (Debian: python3-pil, installed by scripts/setup.sh).
"""

import math
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    # A python3 of its own on PATH (pyenv, venv) may lack Debian's Pillow:
    # run again with the system's.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

SCALE = 2  # pixels per point of the written files
SUPER = 4  # extra oversampling while drawing

# The app's colours (the same values as widgets/Palette.h).
ACCENT = (227, 88, 80)
WHITE = (255, 255, 255)
GREY_102 = (102, 102, 102)  # white 0.4
GREY_150 = (150, 150, 150)
GREY_153 = (153, 153, 153)
GREY_204 = (204, 204, 204)
GREY_230 = (230, 230, 230)
GREY_241 = (241, 241, 241)
GREY_51 = (51, 51, 51)
TAB_DEFAULT = GREY_150
TAB_SELECTED = ACCENT

FONT_FILES = [
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
]


def rgba(colour, alpha=1.0):
    return tuple(colour[:3]) + (round(255 * alpha),)


class Canvas:
    """An RGBA drawing surface addressed in points. Shapes replace the pixels
    under them (no blending), so a shape at alpha 0 cuts a hole."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.k = SCALE * SUPER
        fill = rgba(background) if background else (0, 0, 0, 0)
        self.image = Image.new("RGBA", (round(width * self.k), round(height * self.k)), fill)
        self.draw = ImageDraw.Draw(self.image)

    def _p(self, x, y):
        return (x * self.k, y * self.k)

    def rect(self, x, y, w, h, colour, alpha=1.0, radius=0):
        box = [self._p(x, y), self._p(x + w, y + h)]
        if radius:
            self.draw.rounded_rectangle(box, radius=radius * self.k, fill=rgba(colour, alpha))
        else:
            self.draw.rectangle(box, fill=rgba(colour, alpha))

    def ellipse(self, x, y, w, h, colour, alpha=1.0):
        self.draw.ellipse([self._p(x, y), self._p(x + w, y + h)], fill=rgba(colour, alpha))

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.ellipse(cx - r, cy - r, 2 * r, 2 * r, colour, alpha)

    def ring(self, cx, cy, r, width, colour, alpha=1.0):
        self.draw.ellipse([self._p(cx - r, cy - r), self._p(cx + r, cy + r)],
                          outline=rgba(colour, alpha), width=round(width * self.k))

    def polygon(self, points, colour, alpha=1.0):
        self.draw.polygon([self._p(x, y) for x, y in points], fill=rgba(colour, alpha))

    def line(self, points, width, colour, alpha=1.0, round_caps=True):
        """A polyline; round caps and joins keep thick strokes tidy."""
        pts = [self._p(x, y) for x, y in points]
        w = round(width * self.k)
        self.draw.line(pts, fill=rgba(colour, alpha), width=w, joint="curve")
        if round_caps:
            for px, py in pts:
                r = w / 2
                self.draw.ellipse([px - r, py - r, px + r, py + r], fill=rgba(colour, alpha))

    def text(self, cx, cy, text, size, colour, alpha=1.0):
        """Text centred on (cx, cy)."""
        font = load_font(size * self.k)
        left, top, right, bottom = self.draw.textbbox((0, 0), text, font=font)
        x = cx * self.k - (left + right) / 2
        y = cy * self.k - (top + bottom) / 2
        self.draw.text((x, y), text, font=font, fill=rgba(colour, alpha))

    def result(self):
        return self.image.resize((round(self.width * SCALE), round(self.height * SCALE)), Image.LANCZOS)


def load_font(pixels):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, round(pixels))
    return ImageFont.load_default()


# ---- Shared shapes.

def chevron_left(c, colour, alpha=1.0, stroke=None):
    """A "<" filling most of the canvas: the back arrow."""
    w, h = c.width, c.height
    stroke = stroke or w * 0.11
    c.line([(w * 0.64, h * 0.16), (w * 0.32, h * 0.5), (w * 0.64, h * 0.84)], stroke, colour, alpha)


def person(c, cx, cy, size, colour, alpha=1.0):
    """A head over shoulders, centred on (cx, cy), about `size` points tall."""
    c.circle(cx, cy - size * 0.2, size * 0.2, colour, alpha)
    c.ellipse(cx - size * 0.36, cy + size * 0.08, size * 0.72, size * 0.64, colour, alpha)


def magnifier(c, cx, cy, r, width, colour):
    c.ring(cx, cy, r, width, colour)
    d = r * 0.72
    c.line([(cx + d, cy + d), (cx + d + r * 0.8, cy + d + r * 0.8)], width * 1.2, colour)


# ---- Navigation.

def draw_back_default(c):
    chevron_left(c, WHITE)


def draw_back_pressed(c):
    chevron_left(c, WHITE, alpha=0.5)


def draw_back_login_default(c):
    chevron_left(c, GREY_102)


def draw_back_login_selected(c):
    chevron_left(c, ACCENT)


# ---- Avatars and logos.

def draw_placeholder(c):
    c.rect(0, 0, c.width, c.height, GREY_230)
    person(c, c.width / 2, c.height * 0.55, c.height * 0.62, GREY_204)


def draw_qq(c):
    w = c.width
    c.circle(w / 2, w / 2, w / 2, (18, 183, 245))
    # A penguin: black body, white belly, two eyes, an orange beak.
    c.ellipse(w * 0.31, w * 0.18, w * 0.38, w * 0.58, GREY_51)
    c.ellipse(w * 0.37, w * 0.40, w * 0.26, w * 0.34, WHITE)
    c.circle(w * 0.44, w * 0.33, w * 0.045, WHITE)
    c.circle(w * 0.56, w * 0.33, w * 0.045, WHITE)
    c.ellipse(w * 0.45, w * 0.39, w * 0.10, w * 0.05, (250, 170, 40))
    c.rect(w * 0.30, w * 0.50, w * 0.40, w * 0.06, ACCENT, radius=w * 0.02)


def draw_weibo(c):
    w = c.width
    c.circle(w / 2, w / 2, w / 2, (230, 22, 45))
    # An eye: a white almond with a dark pupil, and the little arcs above.
    c.ellipse(w * 0.20, w * 0.36, w * 0.56, w * 0.40, WHITE)
    c.circle(w * 0.46, w * 0.57, w * 0.11, GREY_51)
    c.circle(w * 0.49, w * 0.54, w * 0.035, WHITE)
    c.line([(w * 0.64, w * 0.22), (w * 0.76, w * 0.26), (w * 0.80, w * 0.38)], w * 0.05, (250, 170, 40))


# ---- Tab icons, 55 x 55 pt, shown at 0.45.

def tab_home(colour):
    def draw(c):
        w = c.width
        c.polygon([(w * 0.5, w * 0.10), (w * 0.92, w * 0.48), (w * 0.08, w * 0.48)], colour)
        c.rect(w * 0.18, w * 0.44, w * 0.64, w * 0.44, colour)
        c.rect(w * 0.42, w * 0.62, w * 0.16, w * 0.26, WHITE, alpha=0)  # the door, cut out
    return draw


def tab_essence(colour):
    def draw(c):
        w = c.width
        # A five-pointed star.
        pts = []
        for i in range(10):
            r = w * (0.44 if i % 2 == 0 else 0.19)
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((w / 2 + r * math.cos(a), w * 0.53 + r * math.sin(a)))
        c.polygon(pts, colour)
    return draw


def tab_discover(colour):
    def draw(c):
        w = c.width
        # A compass: a ring and a needle.
        c.ring(w / 2, w / 2, w * 0.40, w * 0.08, colour)
        c.polygon([(w * 0.66, w * 0.34), (w * 0.55, w * 0.55), (w * 0.45, w * 0.45)], colour)
        c.polygon([(w * 0.34, w * 0.66), (w * 0.45, w * 0.45), (w * 0.55, w * 0.55)], colour, alpha=0.5)
    return draw


def tab_myspace(colour):
    def draw(c):
        person(c, c.width / 2, c.height * 0.52, c.height * 0.86, colour)
    return draw


# ---- Banners of the discover tab.

def draw_search_friend(c):
    # The row's own label ("找好友") is drawn over this card, so it carries no text.
    w, h = c.width, c.height
    c.rect(0, 0, w, h, WHITE, radius=8)
    c.rect(12, 10, h - 20, h - 20, ACCENT, radius=(h - 20) / 2)
    magnifier(c, 12 + (h - 20) * 0.45, 10 + (h - 20) * 0.45, (h - 20) * 0.22, 3, WHITE)
    for i in range(3):
        c.circle(w - 40 - 26 * i, h / 2, 7, ACCENT, 0.25 + 0.2 * i)


def rank_banner(colour):
    # The cell draws its title over the picture in the accent colour: a pale card.
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, WHITE, radius=8)
        c.rect(0, 0, w, h, colour, alpha=0.18, radius=8)
        # A crown on the left.
        x, y, s = 14, h / 2 - 16, 32
        c.polygon([(x, y + s * 0.85), (x, y + s * 0.25), (x + s * 0.27, y + s * 0.5), (x + s * 0.5, y),
                   (x + s * 0.73, y + s * 0.5), (x + s, y + s * 0.25), (x + s, y + s * 0.85)], colour)
    return draw


# ---- Guides.

def draw_first_question(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h, GREY_51, alpha=0.55)
    # The picture lies under the bar, whose leftmost 50 points stay uncovered:
    # the ask button (the pencil). A bubble with the hint, and an arrow from
    # it up to that corner.
    bubble_top = 120
    c.rect(w * 0.12, bubble_top, w * 0.76, 72, WHITE, radius=12)
    c.text(w / 2, bubble_top + 24, "点这里", 20, ACCENT)
    c.text(w / 2, bubble_top + 50, "向角色提出你的第一个问题", 15, GREY_51)
    c.line([(w * 0.2, bubble_top - 10), (25, 26)], 4, WHITE)
    c.polygon([(25, 4), (12, 30), (38, 30)], WHITE)


# ---- Pull-to-refresh (Pullwick.bundle).

def draw_pullwick_arrow(c):
    """Points down, as the header shows it at rest; the footer shows it turned."""
    w, h = c.width, c.height
    c.line([(w / 2, 2), (w / 2, h - 13)], 2.2, GREY_150)
    c.polygon([(0.5, h - 15), (w - 0.5, h - 15), (w / 2, h - 1)], GREY_150)


def draw_pullwick_refresh(c):
    """An open ring with a head: turned round and round while a list loads."""
    w, h = c.width, c.height
    cx, cy, r = w / 2, h / 2, w / 2 - 3
    start, end = math.radians(-60), math.radians(230)
    steps = 40
    arc = [(cx + r * math.cos(start + (end - start) * i / steps),
            cy + r * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]
    c.line(arc, 2.4, GREY_150)
    # The head at the ring's open end, pointing along it.
    hx, hy = arc[-1]
    tangent = end + math.pi / 2
    ux, uy = math.cos(tangent), math.sin(tangent)
    nx, ny = -uy, ux
    c.polygon([(hx + ux * 4.5, hy + uy * 4.5),
               (hx - ux * 1.5 + nx * 4, hy - uy * 1.5 + ny * 4),
               (hx - ux * 1.5 - nx * 4, hy - uy * 1.5 - ny * 4)], GREY_150)


def draw_triangle(c):
    # The column bar's arrow: points down at rest, turned over when expanded.
    c.polygon([(5, 7), (15, 7), (10, 13)], GREY_102)


def daiyan_badge(label, colour):
    def draw(c):
        c.circle(20, 20, 18, colour)
        c.ring(20, 20, 18, 1.5, WHITE, 0.6)
        c.text(20, 20, label, 15, WHITE)
    return draw

# ---- Popups and guides.

def draw_clear_edit_item_del(c):
    """The guide page's close button: a grey disc with a white cross."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, GREY_153)
    d = w * 0.3
    c.line([(d, d), (w - d, w - d)], w * 0.09, WHITE)
    c.line([(w - d, d), (d, w - d)], w * 0.09, WHITE)


def draw_right_arrow(c):
    """The tail of the dark popup menu: its grey, pointing right from its edge."""
    w, h = c.width, c.height
    c.polygon([(0, h * 0.3), (w, h * 0.5), (0, h * 0.7)], GREY_51)


# ---- Asking: the album picker's tiles and the second step's controls.

def draw_video_play(c):
    """A video tile's mark: a white ring with a play triangle."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2 - 1, (0, 0, 0), 0.35)
    c.ring(w / 2, w / 2, w / 2 - 1.5, 2, WHITE)
    c.polygon([(w * 0.4, w * 0.3), (w * 0.72, w * 0.5), (w * 0.4, w * 0.7)], WHITE)


def pic_checkbox(checked):
    def draw(c):
        w = c.width
        if checked:
            c.circle(w / 2, w / 2, w / 2 - 1, ACCENT)
            c.line([(w * 0.28, w * 0.52), (w * 0.45, w * 0.68), (w * 0.74, w * 0.35)], w * 0.1, WHITE)
        else:
            c.circle(w / 2, w / 2, w / 2 - 1, (0, 0, 0), 0.25)
            c.ring(w / 2, w / 2, w / 2 - 1.5, 1.5, WHITE)
    return draw


def draw_shoot(c):
    """The camera tile's picture: a white camera outline."""
    w, h = c.width, c.height
    c.rect(w * 0.1, h * 0.3, w * 0.8, h * 0.55, WHITE, radius=w * 0.08)
    c.rect(w * 0.35, h * 0.2, w * 0.3, h * 0.15, WHITE, radius=w * 0.04)
    c.circle(w / 2, h * 0.575, w * 0.17, (23, 24, 24))
    c.circle(w / 2, h * 0.575, w * 0.11, WHITE)


def draw_pic_add(c):
    """The add-picture button: a dashed grey frame round a plus."""
    w = c.width
    c.rect(0, 0, w, w, GREY_241, radius=4)
    c.ring(w / 2, w / 2, w * 0.28, 1.5, GREY_153)
    c.line([(w * 0.5, w * 0.36), (w * 0.5, w * 0.64)], 2, GREY_153)
    c.line([(w * 0.36, w * 0.5), (w * 0.64, w * 0.5)], 2, GREY_153)


# ---- Settings rows, check boxes and badges.

def draw_common_icon_arrow(c):
    """The settings row's disclosure arrow: a thin grey chevron pointing right."""
    c.line([(9, 7), (14, 12), (9, 17)], 1.6, GREY_153)


def checkbox(checked):
    def draw(c):
        w = c.width
        if checked:
            c.rect(2, 2, w - 4, w - 4, ACCENT, radius=3)
            c.line([(w * 0.28, w * 0.52), (w * 0.44, w * 0.68), (w * 0.74, w * 0.34)], w * 0.1, WHITE)
        else:
            c.rect(2, 2, w - 4, w - 4, GREY_153, radius=3)
            c.rect(3.2, 3.2, w - 6.4, w - 6.4, WHITE, radius=2)
    return draw


def draw_main_badge(c):
    """A count badge: a red pill whose middle stretches."""
    c.rect(0, 0, c.width, c.height, ACCENT, radius=c.height / 2)


def draw_me_icon(c):
    """Marks the signed-in user's own text: a small red disc with a person."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, ACCENT)
    person(c, w / 2, w / 2, w * 0.6, WHITE)


# ---- Another user's space header.

def top_back(alpha):
    def draw(c):
        """The header's back arrow: a white "<" on a dark disc, drawn large
        (the header shows it at 0.3)."""
        w = c.width
        c.circle(w / 2, w / 2, w / 2, (0, 0, 0), 0.25 * alpha / 0.9)
        c.line([(w * 0.56, w * 0.28), (w * 0.36, w * 0.5), (w * 0.56, w * 0.72)], w * 0.08, WHITE, alpha)
    return draw


def draw_userinfo_bg(c):
    """The space header's backdrop: a warm gradient."""
    w, h = c.width, c.height
    steps = 60
    for i in range(steps):
        t = i / (steps - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip((235, 120, 105), (120, 90, 150)))
        c.rect(0, h * i / steps, w, h / steps + 1, colour)

# ---- Answer rows, the role strip, the invitation panel and the answer bar.

MENTION_BLUE = (134, 189, 234)
HONOUR_GOLD = (240, 170, 40)
HONOUR_PURPLE = (160, 110, 200)


def thumb(colour, filled):
    """A thumb up: the praise button, an outline at rest and filled once given."""
    def draw(c):
        w = c.width
        pts = [(w * 0.32, w * 0.44), (w * 0.50, w * 0.12), (w * 0.60, w * 0.18), (w * 0.56, w * 0.40),
               (w * 0.86, w * 0.42), (w * 0.80, w * 0.86), (w * 0.32, w * 0.86)]
        if filled:
            c.polygon(pts, colour)
            c.rect(w * 0.10, w * 0.44, w * 0.16, w * 0.42, colour, radius=w * 0.03)
        else:
            c.line(pts + [pts[0]], w * 0.07, colour)
            c.line([(w * 0.18, w * 0.46), (w * 0.18, w * 0.84)], w * 0.12, colour)
    return draw


def draw_btn_delete_answer(c):
    """A small bin."""
    w = c.width
    c.rect(w * 0.22, w * 0.18, w * 0.56, w * 0.08, GREY_150, radius=w * 0.03)
    c.rect(w * 0.40, w * 0.10, w * 0.20, w * 0.10, GREY_150, radius=w * 0.03)
    c.polygon([(w * 0.26, w * 0.30), (w * 0.74, w * 0.30), (w * 0.68, w * 0.90), (w * 0.32, w * 0.90)], GREY_150)
    for x in (0.42, 0.58):
        c.line([(w * x, w * 0.40), (w * x, w * 0.80)], w * 0.05, WHITE)


def honour_medal(colour, mark):
    """A ribbon and a round medal with a mark: the answer badges."""
    def draw(c):
        w = c.width
        c.polygon([(w * 0.28, 0), (w * 0.46, 0), (w * 0.56, w * 0.42), (w * 0.38, w * 0.42)], ACCENT)
        c.polygon([(w * 0.54, 0), (w * 0.72, 0), (w * 0.62, w * 0.42), (w * 0.44, w * 0.42)], (90, 150, 220))
        c.circle(w / 2, w * 0.64, w * 0.33, colour)
        c.ring(w / 2, w * 0.64, w * 0.33, w * 0.05, WHITE, 0.7)
        c.text(w / 2, w * 0.65, mark, w * 0.34, WHITE)
    return draw


def draw_plus(c):
    """The role strip's "自定义" head: a round grey field with a plus."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, GREY_204)
    c.line([(w * 0.5, w * 0.28), (w * 0.5, w * 0.72)], w * 0.08, WHITE)
    c.line([(w * 0.28, w * 0.5), (w * 0.72, w * 0.5)], w * 0.08, WHITE)


def draw_gradually_background(c):
    """The invitation panel's band: clear at the top, dark at the bottom."""
    steps = 30
    for i in range(steps):
        c.rect(0, c.height * i / steps, c.width, c.height / steps + 0.1, (0, 0, 0), alpha=0.6 * i / steps)


def draw_im_answer_role(c):
    """The answer bar's role button: a mask of a role."""
    w = c.width
    c.ring(w / 2, w / 2, w * 0.42, w * 0.06, GREY_150)
    person(c, w / 2, w * 0.55, w * 0.52, GREY_150)


def draw_im_answer_keyboad(c):
    """Back to the keyboard: a key field."""
    w = c.width
    c.rect(w * 0.1, w * 0.25, w * 0.8, w * 0.5, GREY_150, radius=w * 0.06)
    for row in range(2):
        for col in range(4):
            c.rect(w * (0.17 + col * 0.17), w * (0.33 + row * 0.14), w * 0.1, w * 0.08, WHITE)
    c.rect(w * 0.28, w * 0.62, w * 0.44, w * 0.06, WHITE)


# ---- Question rows.

def draw_flag_jinghua(c):
    """The essence tag: an accent corner over a picture's top-left, marked 精."""
    c.polygon([(0, 0), (40, 0), (0, 40)], ACCENT)
    c.text(11, 11, "精", 12, WHITE)


def draw_answer_icon(c):
    """The answer count's icon: a grey speech bubble with a tail."""
    c.rect(2, 3, 16, 11, GREY_150, radius=3)
    c.polygon([(5, 13), (10, 13), (5, 18)], GREY_150)
    for x in (6.5, 10, 13.5):
        c.circle(x, 8.5, 1.2, WHITE)


def wink_face(colour, filled):
    """The praise button: a winking face, outlined at rest, filled once praised."""
    def draw(c):
        if filled:
            c.circle(10, 10, 9, colour)
            ink = WHITE
        else:
            c.ring(10, 10, 8.5, 1.3, colour)
            ink = colour
        c.line([(5.5, 8), (8, 8)], 1.3, ink)
        c.circle(13, 8, 1.3, ink)
        c.line([(6, 12.5), (10, 14.5), (14, 12.5)], 1.3, ink)
    return draw


def draw_gray_arrow(c):
    """The column bar's page marker: a small grey tip pointing up at the page button."""
    w, h = c.width, c.height
    c.polygon([(w * 0.1, h), (w * 0.5, h * 0.25), (w * 0.9, h)], GREY_204)


def draw_top_search(c):
    """The home bar's search field: a light pill with a magnifier and a hint."""
    w, h = c.width, c.height
    c.rect(0, 2, w, h - 4, WHITE, 0.9, radius=(h - 4) / 2)
    magnifier(c, 20, h / 2 - 1, 6, 1.6, GREY_150)
    c.text(w / 2 + 10, h / 2, "搜索问题、角色", 13, GREY_150)


def draw_top_write(c):
    """The ask item: a white pencil over a short line."""
    w, h = c.width, c.height
    c.line([(w * 0.3, h * 0.7), (w * 0.72, h * 0.28)], w * 0.12, WHITE)
    c.polygon([(w * 0.22, h * 0.78), (w * 0.25, h * 0.63), (w * 0.37, h * 0.75)], WHITE)
    c.line([(w * 0.2, h * 0.88), (w * 0.8, h * 0.88)], w * 0.05, WHITE)


def draw_top_audit(c):
    """The review item: a white sheet with a tick."""
    w, h = c.width, c.height
    c.rect(w * 0.22, h * 0.14, w * 0.56, h * 0.72, WHITE, 1.0, radius=3)
    c.line([(w * 0.34, h * 0.5), (w * 0.46, h * 0.62), (w * 0.66, h * 0.38)], 2.2, ACCENT)


def draw_search_white(c):
    """A white magnifier for coloured bars."""
    w = c.width
    magnifier(c, w * 0.42, w * 0.42, w * 0.26, w * 0.08, WHITE)


# name -> (width in points, height in points, drawing function)
PICTURES = {
    "top_返回_默认": (44, 44, draw_back_default),
    "top_返回_点击": (44, 44, draw_back_pressed),
    "top_back_login_default": (44, 44, draw_back_login_default),
    "top_back_login_selected": (44, 44, draw_back_login_selected),
    "PlaceHolderImage": (100, 100, draw_placeholder),
    "QQ": (55, 55, draw_qq),
    "微博": (55, 55, draw_weibo),
    "home_tab_icon_default": (55, 55, tab_home(TAB_DEFAULT)),
    "home_tab_icon_selected": (55, 55, tab_home(TAB_SELECTED)),
    "Essence_unseleted": (55, 55, tab_essence(TAB_DEFAULT)),
    "Essence_seleted": (55, 55, tab_essence(TAB_SELECTED)),
    "discover_tab_icon_default": (55, 55, tab_discover(TAB_DEFAULT)),
    "discover_tab_icon_selected": (55, 55, tab_discover(TAB_SELECTED)),
    "myspace_tab_icon_default": (55, 55, tab_myspace(TAB_DEFAULT)),
    "myspace_tab_icon_selected": (55, 55, tab_myspace(TAB_SELECTED)),
    "search_friend": (355, 65, draw_search_friend),
    "discover_userRank": (170, 75, rank_banner((240, 150, 60))),
    "discover_roleRank": (170, 75, rank_banner((90, 150, 220))),
    "firstQuestion": (375, 603, draw_first_question),
    "Pullwick.bundle/arrow": (15, 40, draw_pullwick_arrow),
    "Pullwick.bundle/refresh": (23, 31, draw_pullwick_refresh),
    "triangle": (20, 20, draw_triangle),
    "daiyan_chuji_unselected": (40, 40, daiyan_badge("初", GREY_204)),
    "daiyan_chuji_selected": (40, 40, daiyan_badge("初", (240, 150, 60))),
    "daiyan_gaoji_unselected": (40, 40, daiyan_badge("高", GREY_204)),
    "daiyan_gaoji_selected": (40, 40, daiyan_badge("高", (90, 150, 220))),
    "honor_redName_unselected": (40, 40, daiyan_badge("红", GREY_204)),
    "honor_redName_selected": (40, 40, daiyan_badge("红", ACCENT)),
    "clear_edit_item_del": (20, 20, draw_clear_edit_item_del),
    "right_arrow": (10, 30, draw_right_arrow),
    "video_play": (30, 30, draw_video_play),
    "pic_checkbox_activated": (22, 22, pic_checkbox(True)),
    "pic_checkbox_default": (22, 22, pic_checkbox(False)),
    "shoot": (30, 30, draw_shoot),
    "pic_add": (60, 60, draw_pic_add),
    "checkbox_default": (19, 19, checkbox(False)),
    "checkbox_selected": (19, 19, checkbox(True)),
    "common_icon_arrow": (24, 24, draw_common_icon_arrow),
    "edit_checkobx_unchecked": (20, 20, checkbox(False)),
    "edit_checkobx_checked": (20, 20, checkbox(True)),
    "main_badge": (18, 18, draw_main_badge),
    "me_icon": (36, 36, draw_me_icon),
    "top_back": (100, 100, top_back(0.9)),
    "top_back_pressed": (100, 100, top_back(0.5)),
    "userInfo_bg2": (375, 270, draw_userinfo_bg),
    "detailed_praise": (20, 20, thumb(GREY_150, False)),
    "detailed_praised": (20, 20, thumb(ACCENT, True)),
    "btn_delete_answer": (20, 20, draw_btn_delete_answer),
    "honour_large": (25, 25, honour_medal(HONOUR_GOLD, "★")),
    "purple_honour": (25, 25, honour_medal(HONOUR_PURPLE, "特")),
    "plus": (45, 45, draw_plus),
    "gradually_background_fore_ssence": (280, 60, draw_gradually_background),
    "im_answer_role": (34, 34, draw_im_answer_role),
    "im_answer_keyboad": (34, 34, draw_im_answer_keyboad),
    "flag_jinghua_1": (40, 40, draw_flag_jinghua),
    "answerIcon": (20, 20, draw_answer_icon),
    "wink-50-unselected": (20, 20, wink_face(GREY_150, False)),
    "wink-50-selected": (20, 20, wink_face(ACCENT, True)),
    "gray_arrow": (15, 10, draw_gray_arrow),
    "top_search": (180, 35, draw_top_search),
    "top-填写-默认": (75, 75, draw_top_write),
    "top-audit": (33, 30, draw_top_audit),
    "search_white": (200, 200, draw_search_white),
}


# ---- The answer tool bar's items (24 x 24): grey at rest, accent while pressed.

def tool_error(colour):
    def draw(c):
        person(c, 10, 13, 17, colour)
        c.circle(19, 6, 4.5, colour)
        c.rect(18.3, 3, 1.4, 4, WHITE)
        c.rect(18.3, 8, 1.4, 1.2, WHITE)
    return draw


def tool_delete(colour):
    def draw(c):
        c.rect(5, 5, 14, 2, colour, radius=1)
        c.rect(10, 3, 4, 2, colour)
        c.rect(6.5, 8, 11, 13, colour, radius=1.5)
        for x in (9.5, 12, 14.5):
            c.rect(x - 0.6, 10, 1.2, 9, WHITE)
    return draw


def tool_boring(colour):
    def draw(c):
        c.ring(12, 12, 9.5, 1.8, colour)
        c.line([(7, 9.5), (10, 9.5)], 1.6, colour)
        c.line([(14, 9.5), (17, 9.5)], 1.6, colour)
        c.line([(8, 16), (16, 15)], 1.6, colour)
    return draw


def tool_see_author(colour):
    def draw(c):
        person(c, 9.5, 12, 17, colour)
        magnifier(c, 16.5, 15, 3.3, 1.5, colour)
    return draw


def tool_to_answer(colour):
    def draw(c):
        c.rect(2, 4, 20, 13, colour, radius=4)
        c.polygon([(6, 16), (11, 16), (5, 21)], colour)
        for x in (7, 12, 17):
            c.circle(x, 10.5, 1.4, WHITE)
    return draw


def tool_set_top(colour):
    def draw(c):
        c.rect(4, 3, 16, 2.2, colour, radius=1)
        c.polygon([(12, 6.5), (19, 14), (14.5, 14), (14.5, 21), (9.5, 21), (9.5, 14), (5, 14)], colour)
    return draw


PICTURES.update({
    "icon_error_nor": (24, 24, tool_error(GREY_153)),
    "icon_error_hl": (24, 24, tool_error(ACCENT)),
    "icon_delete_nor": (24, 24, tool_delete(GREY_153)),
    "icon_delete_hl": (24, 24, tool_delete(ACCENT)),
    "icon_boring_nor": (24, 24, tool_boring(GREY_153)),
    "icon_boring_hl": (24, 24, tool_boring(ACCENT)),
    "see_author_nor": (24, 24, tool_see_author(GREY_153)),
    "see_author_hl": (24, 24, tool_see_author(ACCENT)),
    "to_answer_nor": (24, 24, tool_to_answer(GREY_153)),
    "to_answer_hl": (24, 24, tool_to_answer(ACCENT)),
    "set_top_back_enable": (24, 24, tool_set_top(ACCENT)),
    "set_top_back_disable": (24, 24, tool_set_top(GREY_204)),
})


# ---- The answer header and the question header: badges, menus and guides.

def draw_invite(c):
    """A round stamp: "邀请" in a red ring."""
    w = c.width
    c.ring(w / 2, w / 2, w / 2 - 3, 3, ACCENT)
    c.ring(w / 2, w / 2, w / 2 - 9, 1.2, ACCENT)
    c.text(w / 2, w / 2, "邀请", w * 0.26, ACCENT)


def draw_is_top_bg(c):
    c.rect(0, 0, c.width, c.height, (240, 150, 60), radius=c.height / 2)


def header_menu(colour):
    def draw(c):
        w = c.width
        for x in (0.25, 0.5, 0.75):
            c.circle(w * x, w / 2, w * 0.09, colour)
    return draw


def honour_monkey(c):
    w = c.width
    c.circle(w / 2, w / 2, w / 2, (240, 150, 60))
    c.circle(w * 0.2, w * 0.42, w * 0.14, (250, 228, 205))
    c.circle(w * 0.8, w * 0.42, w * 0.14, (250, 228, 205))
    c.circle(w / 2, w * 0.55, w * 0.3, (250, 228, 205))
    c.circle(w * 0.4, w * 0.48, w * 0.05, GREY_51)
    c.circle(w * 0.6, w * 0.48, w * 0.05, GREY_51)


def honour_star(c):
    w = c.width
    c.circle(w / 2, w / 2, w / 2, (250, 190, 40))
    pts = []
    for i in range(10):
        r = w * (0.36 if i % 2 == 0 else 0.15)
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((w / 2 + r * math.cos(a), w * 0.53 + r * math.sin(a)))
    c.polygon(pts, WHITE)


def menu_question(c):
    w = c.width
    c.ring(w / 2, w / 2, w * 0.4, w * 0.08, WHITE)
    c.text(w / 2, w / 2, "?", w * 0.5, WHITE)


def menu_thumb_down(c):
    w = c.width
    c.rect(w * 0.14, w * 0.16, w * 0.16, w * 0.42, WHITE, radius=w * 0.03)
    c.rect(w * 0.34, w * 0.16, w * 0.46, w * 0.42, WHITE, radius=w * 0.08)
    c.polygon([(w * 0.42, w * 0.5), (w * 0.6, w * 0.5), (w * 0.56, w * 0.86), (w * 0.46, w * 0.86)], WHITE)


def menu_trash(c):
    w = c.width
    c.rect(w * 0.18, w * 0.2, w * 0.64, w * 0.08, WHITE)
    c.rect(w * 0.4, w * 0.12, w * 0.2, w * 0.08, WHITE)
    c.rect(w * 0.26, w * 0.32, w * 0.48, w * 0.54, WHITE, radius=w * 0.05)


def boring_guide(title, lines, dots_below=False):
    """A guide card over the whole card: a row with its dots (at the top right
    of an answer, the bottom right of a topic), the menu they open, what the
    menu does."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, WHITE, radius=12)
        c.rect(0, 0, w, 70, ACCENT, radius=12)
        c.rect(0, 40, w, 30, ACCENT)
        c.text(w / 2, 36, title, 20, WHITE)
        # The row: a head, lines of text and the dots.
        top = 100
        c.rect(w * 0.08, top, w * 0.84, 130, GREY_241, radius=8)
        c.circle(w * 0.08 + 30, top + 30, 16, GREY_204)
        for i, part in enumerate((0.5, 0.62, 0.4)):
            c.rect(w * 0.08 + 56, top + 18 + 26 * i, w * 0.84 * part, 10, GREY_204, radius=4)
        dots_y = top + 112 if dots_below else top + 18
        for x in (0.25, 0.5, 0.75):
            c.circle(w * 0.92 - 44 + 40 * x, dots_y, 3.5, GREY_102)
        # From the dots down to the menu they open.
        menu_y = top + 170
        c.line([(w * 0.92 - 24, dots_y + 10), (w * 0.62, menu_y - 6)], 2, ACCENT)
        c.rect(w * 0.15, menu_y, w * 0.7, 40, GREY_51, radius=6)
        c.text(w * 0.33, menu_y + 20, "举报", 16, WHITE)
        c.text(w * 0.62, menu_y + 20, "没劲", 16, WHITE)
        for i, line in enumerate(lines):
            c.text(w / 2, menu_y + 90 + 36 * i, line, 16, GREY_51)
    return draw


PICTURES.update({
    "invite": (60, 60, draw_invite),
    "isTop_bg": (60, 25, draw_is_top_bg),
    "header_menu_default": (20, 20, header_menu(GREY_153)),
    "header_menu_selected": (20, 20, header_menu(ACCENT)),
    "honour_large_monkey": (25, 25, honour_monkey),
    "honour_large-star": (25, 25, honour_star),
    "question-50": (20, 20, menu_question),
    "thumb_down-50": (20, 20, menu_thumb_down),
    "trash-50": (20, 20, menu_trash),
    "answer_second_boring": (315, 527, boring_guide("回复菜单", ["点右上角的圆点打开菜单", "觉得没劲就点没劲", "3天内5个没劲的回复将被删除"])),
    "header_boring_tip": (315, 527, boring_guide("话题菜单", ["点右下角的圆点打开菜单", "觉得没劲就点没劲", "没劲多的话题将被沉底"],
                                                 dots_below=True)),
})


# ---- The question page: bottom bar, empty state and the essence hint.

def draw_input_icon(c):
    w = c.width
    c.rect(w * 0.1, w * 0.15, w * 0.8, w * 0.6, ACCENT, radius=w * 0.12)
    c.polygon([(w * 0.25, w * 0.7), (w * 0.45, w * 0.7), (w * 0.2, w * 0.92)], ACCENT)
    c.line([(w * 0.3, w * 0.45), (w * 0.7, w * 0.45)], w * 0.07, WHITE)


def draw_essence_icon(c):
    tab_essence(ACCENT)(c)


def draw_invite_icon(c):
    w = c.width
    for cx, cy in ((0.72, 0.22), (0.72, 0.78), (0.25, 0.5)):
        c.circle(w * cx, w * cy, w * 0.13, GREY_102)
    c.line([(w * 0.25, w * 0.5), (w * 0.72, w * 0.22)], w * 0.06, GREY_102)
    c.line([(w * 0.25, w * 0.5), (w * 0.72, w * 0.78)], w * 0.06, GREY_102)


def draw_detail_no_result(c):
    w, h = c.width, c.height
    c.rect(w * 0.2, h * 0.15, w * 0.6, h * 0.55, GREY_230, radius=w * 0.06)
    for i in range(3):
        c.rect(w * 0.3, h * (0.28 + 0.13 * i), w * 0.4, h * 0.05, GREY_204)
    c.text(w / 2, h * 0.86, "还没有回复", h * 0.1, GREY_153)


def draw_essence_hint(c):
    w, h = c.width, c.height
    c.rect(0, 0, w, h - 20, WHITE, radius=12)
    c.rect(0, 0, w, 46, ACCENT, radius=12)
    c.rect(0, 30, w, 16, ACCENT)
    c.text(w / 2, 24, "做一张精华图", 18, WHITE)
    c.text(w / 2, 80, "挑几条神回复", 15, GREY_51)
    c.text(w / 2, 108, "拼成一张图分享给朋友", 15, GREY_51)
    c.text(w / 2, 150, "点一下任意处关闭", 12, GREY_153)
    c.polygon([(w - 70, h - 20), (w - 40, h - 20), (w - 55, h)], WHITE)


PICTURES.update({
    "input_icon": (60, 60, draw_input_icon),
    "essenceIcon": (32, 32, draw_essence_icon),
    "invite_icon": (34, 34, draw_invite_icon),
    "detail_no_result": (400, 400, draw_detail_no_result),
    "essence_hint": (300, 200, draw_essence_hint),
})


def draw_back_gray(c):
    w = c.width
    c.line([(w * 0.62, w * 0.2), (w * 0.32, w * 0.5), (w * 0.62, w * 0.8)], w * 0.1, (135, 135, 135))


def draw_essence_plus(c):
    w = c.width
    c.line([(w * 0.5, w * 0.15), (w * 0.5, w * 0.85)], w * 0.12, ACCENT)
    c.line([(w * 0.15, w * 0.5), (w * 0.85, w * 0.5)], w * 0.12, ACCENT)


def draw_essence_cross(c):
    w = c.width
    c.line([(w * 0.2, w * 0.2), (w * 0.8, w * 0.8)], w * 0.12, ACCENT)
    c.line([(w * 0.8, w * 0.2), (w * 0.2, w * 0.8)], w * 0.12, ACCENT)


PICTURES.update({
    "back_gray": (24, 24, draw_back_gray),
    "btn-essence-+": (20, 20, draw_essence_plus),
    "btn-essence-x": (20, 20, draw_essence_cross),
})


# ---- The sample server's pictures.

SAMPLE_COLOURS = [(227, 88, 80), (240, 150, 60), (90, 150, 220), (110, 180, 120), (160, 110, 200),
                  (230, 120, 170), (70, 170, 180), (200, 170, 70)]


HONOUR_PIECE_GOLD = (250, 190, 40)


def honour_star_point(w, i):
    """Point i of the badge star (0 at the top, then clockwise) as a polygon."""
    cx, cy = w / 2, w * 0.53
    outer, inner = w * 0.40, w * 0.17

    def at(r, k):
        a = -math.pi / 2 + k * math.pi / 5
        return (cx + r * math.cos(a), cy + r * math.sin(a))
    return [(cx, cy), at(inner, 2 * i - 1), at(outer, 2 * i), at(inner, 2 * i + 1)]


def honour_badge_default(c):
    """The bare badge: a grey disc with a pale star, each point earned later."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, GREY_204)
    for i in range(5):
        c.polygon(honour_star_point(w, i), WHITE)


def honour_badge_piece(i):
    """One gold star point, transparent elsewhere: laid over the bare badge."""
    def draw(c):
        c.polygon(honour_star_point(c.width, i), HONOUR_PIECE_GOLD)
    return draw


def draw_share_honor(c):
    """A round share mark: three joined dots."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, GREY_241)
    pts = [(w * 0.66, w * 0.3), (w * 0.34, w * 0.5), (w * 0.66, w * 0.7)]
    c.line([pts[0], pts[1], pts[2]], w * 0.05, GREY_153)
    for x, y in pts:
        c.circle(x, y, w * 0.09, ACCENT)


def draw_honor_bottom_tip(c):
    """The task line's strip: gold rules along both edges, a small star at
    each end; clear in the middle, where the line's text sits."""
    w, h = c.width, c.height
    c.rect(0, 0, w, 1, HONOUR_PIECE_GOLD, alpha=0.7)
    c.rect(0, h - 1, w, 1, HONOUR_PIECE_GOLD, alpha=0.7)
    size = h * 0.7
    for cx in (h * 0.6, w - h * 0.6):
        for i in range(5):
            c.polygon([(cx - size / 2 + x, (h - size) / 2 + y)
                       for x, y in honour_star_point(size, i)], HONOUR_PIECE_GOLD)


PICTURES.update({
    "honour_default": (25, 25, honour_badge_default),
    "honour_01": (25, 25, honour_badge_piece(0)),
    "honour_02": (25, 25, honour_badge_piece(1)),
    "honour_03": (25, 25, honour_badge_piece(2)),
    "honour_04": (25, 25, honour_badge_piece(3)),
    "honour_05": (25, 25, honour_badge_piece(4)),
    "share_honor": (30, 30, draw_share_honor),
    "honor_bottomTip": (290, 28, draw_honor_bottom_tip),
})


def draw_publish_count(c):
    """A speech bubble with a pen stroke: the follower counter's mark."""
    w = c.width
    c.rect(w * 0.08, w * 0.12, w * 0.84, w * 0.62, ACCENT, radius=w * 0.16)
    c.polygon([(w * 0.28, w * 0.7), (w * 0.5, w * 0.7), (w * 0.26, w * 0.92)], ACCENT)
    c.line([(w * 0.3, w * 0.52), (w * 0.62, w * 0.3)], w * 0.09, WHITE)


def draw_praise_sel(c):
    """A filled red heart: praises received."""
    w = c.width
    r = w * 0.25
    c.circle(w * 0.28, w * 0.36, r, ACCENT)
    c.circle(w * 0.72, w * 0.36, r, ACCENT)
    c.polygon([(w * 0.05, w * 0.45), (w * 0.95, w * 0.45), (w * 0.5, w * 0.92)], ACCENT)


PICTURES.update({
    "top_发布_点击": (15, 15, draw_publish_count),
    "praise_sel": (10, 10, draw_praise_sel),
})


def chat_bubble(fill, border, tail_right):
    """A rounded chat bubble with a small tail by the top corner on the
    sender's side; stretched about its middle, so the corners stay."""
    def draw(c):
        w, h = c.width, c.height
        x0 = 0 if tail_right else 6
        body_w = w - 6
        if border:
            c.rect(x0, 0, body_w, h, border, radius=10)
            c.rect(x0 + 1, 1, body_w - 2, h - 2, fill, radius=9)
        else:
            c.rect(x0, 0, body_w, h, fill, radius=10)
        if tail_right:
            c.polygon([(w - 6.5, 8), (w, 11), (w - 6.5, 15)], border or fill)
        else:
            c.polygon([(6.5, 8), (0, 11), (6.5, 15)], border or fill)
            if border:
                c.polygon([(7.5, 9), (1.8, 11), (7.5, 14)], fill)
    return draw


PICTURES.update({
    "chat_send_nor_pic": (40, 36, chat_bubble(ACCENT, None, True)),
    "chat_recive_press_pic": (40, 36, chat_bubble(WHITE, GREY_204, False)),
})

# ---- The answer composer: the speech bubble and the login prompt's button.



def draw_please_login(c):
    w = c.width
    c.circle(w / 2, w / 2, w / 2, ACCENT)
    c.circle(w / 2, w * 0.34, w * 0.13, WHITE)
    c.ellipse(w * 0.27, w * 0.5, w * 0.46, w * 0.3, WHITE)
    c.rect(w * 0.2, w * 0.66, w * 0.6, w * 0.34, ACCENT)
    c.text(w / 2, w * 0.78, "登录", w * 0.2, WHITE)


PICTURES.update({
    "please_login": (60, 60, draw_please_login),
})


def default_role_pictures():
    """The composer's shipped default roles ("DefaultRole.json"): one head
    per sample role, named by its id."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    role_file = os.path.join(root, "sample", "fixtures", "records", "roleFile.json")
    if not os.path.exists(role_file):
        return {}
    import json
    with open(role_file, encoding="utf-8") as f:
        roles = json.load(f)
    # sample_role is defined further down: look it up when drawing.
    return {"default_role_%s" % r["id"]: (80, 80, lambda c, i=i, mark=r["name"][:1]: sample_role(i, mark)(c))
            for i, r in enumerate(roles)}


PICTURES.update(default_role_pictures())


# ---- Essence picture footers.

def draw_dotted_line(c):
    """A grey dashed rule across the footer."""
    x = 0
    while x < c.width:
        c.rect(x, 0, 3, c.height, GREY_204)
        x += 6


def draw_essence_qr(c):
    """A code-like square: three finder marks and a fixed scatter of modules."""
    w = c.width
    c.rect(0, 0, w, w, WHITE)
    n = 21
    m = w / n
    for fx, fy in ((0, 0), (n - 7, 0), (0, n - 7)):
        c.rect(fx * m, fy * m, 7 * m, 7 * m, GREY_51)
        c.rect((fx + 1) * m, (fy + 1) * m, 5 * m, 5 * m, WHITE)
        c.rect((fx + 2) * m, (fy + 2) * m, 3 * m, 3 * m, GREY_51)
    seed = 7
    for y in range(n):
        for x in range(n):
            if (x < 8 and y < 8) or (x >= n - 8 and y < 8) or (x < 8 and y >= n - 8):
                continue
            seed = (seed * 1103515245 + 12345) % 2147483648
            if seed % 5 < 2:
                c.rect(x * m, y * m, m, m, GREY_51)


def draw_essence_logo1(c):
    """The QR footer's mark: the app's badge and two lines of invitation."""
    h = c.height
    c.rect(0, h * 0.1, h * 0.8, h * 0.8, ACCENT, radius=h * 0.18)
    c.text(h * 0.4, h * 0.5, "脑", h * 0.45, WHITE)
    c.text(h * 0.8 + (c.width - h * 0.8) / 2, h * 0.32, "脑洞精华", h * 0.3, GREY_51)
    c.text(h * 0.8 + (c.width - h * 0.8) / 2, h * 0.72, "扫码看更多神回复", h * 0.19, GREY_153)


def draw_essence_logo2(c):
    """The wide footer: a pale band with the invitation in the accent."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, GREY_241, radius=8)
    c.rect(w * 0.06, h * 0.25, h * 0.5, h * 0.5, ACCENT, radius=h * 0.12)
    c.text(w * 0.06 + h * 0.25, h * 0.5, "脑", h * 0.3, WHITE)
    c.text(w * 0.55, h * 0.5, "来脑洞精华,和角色聊聊天", h * 0.3, ACCENT)


def draw_essence_logo3(c):
    """The full-width footer: an accent band with the app's line in white."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, ACCENT)
    for k in range(5):
        c.circle(w * (0.08 + 0.21 * k), h * (0.3 + 0.4 * (k % 2)), h * 0.16, (236, 128, 120))
    c.text(w / 2, h * 0.4, "脑洞精华", h * 0.3, WHITE)
    c.text(w / 2, h * 0.75, "每一条神回复都值得被看见", h * 0.16, WHITE)


PICTURES.update({
    "dotted_line": (315, 1, draw_dotted_line),
    "EssenceShare-QR": (56, 56, draw_essence_qr),
    "EssenceShare-logo1": (150, 56, draw_essence_logo1),
    "EssenceShare-logo2": (375, 60, draw_essence_logo2),
    "EssenceShare-logo3": (375, 80, draw_essence_logo3),
})


# ---- Question review: the swipe hint and the two vote buttons and stamps.

def draw_audit_tip(c):
    """The hint over the review screen: a card, an arrow to the left, words."""
    w, h = c.width, c.height
    c.rect(w * 0.3, 0, w * 0.4, h * 0.55, WHITE, radius=10)
    c.rect(w * 0.36, h * 0.07, w * 0.28, h * 0.2, GREY_204, radius=4)
    c.rect(w * 0.36, h * 0.33, w * 0.28, h * 0.05, GREY_204)
    c.rect(w * 0.36, h * 0.43, w * 0.2, h * 0.05, GREY_204)
    c.line([(w * 0.78, h * 0.3), (w * 0.95, h * 0.3)], 4, WHITE)
    c.polygon([(w * 0.74, h * 0.3), (w * 0.8, h * 0.22), (w * 0.8, h * 0.38)], WHITE)
    c.text(w / 2, h * 0.72, "向左滑动开始审核", 18, WHITE)
    c.text(w / 2, h * 0.9, "无聊还是脑洞, 点一下投票", 13, WHITE)


def left_slide(step, lit):
    """One frame of the swiping hand: a finger dot further left each step."""
    def draw(c):
        w, h = c.width, c.height
        x = w * (0.78 - 0.25 * (step - 1))
        for k in range(3):
            c.circle(w * (0.2 + 0.3 * k), h * 0.8, 3, WHITE, alpha=0.9 if lit and k >= step - 1 else 0.35)
        c.circle(x, h * 0.45, w * 0.12, WHITE, alpha=1.0 if lit else 0.6)
        c.rect(x - w * 0.06, h * 0.45, w * 0.12, h * 0.3, WHITE, alpha=1.0 if lit else 0.6, radius=w * 0.05)
    return draw


REVIEW_BORING = (120, 130, 150)
REVIEW_BRAIN = (250, 150, 40)


def review_face(colour, brain, filled):
    """A round vote button: a yawning face for boring, a bulb for brain."""
    def draw(c):
        w = c.width
        if filled:
            c.circle(w / 2, w / 2, w / 2, colour)
        else:
            c.circle(w / 2, w / 2, w / 2, WHITE)
            c.ring(w / 2, w / 2, w / 2 - 2, 3, colour)
        ink = WHITE if filled else colour
        if brain:
            c.circle(w / 2, w * 0.42, w * 0.2, ink)
            c.rect(w * 0.4, w * 0.58, w * 0.2, w * 0.14, ink, radius=2)
        else:
            c.circle(w * 0.36, w * 0.4, w * 0.05, ink)
            c.circle(w * 0.64, w * 0.4, w * 0.05, ink)
            c.ellipse(w * 0.4, w * 0.56, w * 0.2, w * 0.16, ink)
    return draw


def review_stamp(text, colour):
    """The stamp that flies off a voted card."""
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, colour, radius=h / 2)
        c.text(w / 2, h / 2, text, h * 0.45, WHITE)
    return draw


PICTURES.update({
    "audit_tip": (300, 200, draw_audit_tip),
    "left_slide_1_1": (80, 80, left_slide(1, True)),
    "left_slide_2_1": (80, 80, left_slide(2, True)),
    "left_slide_3_1": (80, 80, left_slide(3, True)),
    "left_slide_1_0": (80, 80, left_slide(1, False)),
    "left_slide_2_0": (80, 80, left_slide(2, False)),
    "left_slide_3_0": (80, 80, left_slide(3, False)),
    "boring_unselected": (70, 70, review_face(REVIEW_BORING, False, False)),
    "boring_selected": (70, 70, review_face(REVIEW_BORING, False, True)),
    "brain_unselected": (70, 70, review_face(REVIEW_BRAIN, True, False)),
    "brain_selected": (70, 70, review_face(REVIEW_BRAIN, True, True)),
    "boring": (80, 36, review_stamp("无聊", REVIEW_BORING)),
    "brain": (80, 36, review_stamp("脑洞", REVIEW_BRAIN)),
})



def draw_intimacy_heart(c):
    """The small heart beside a row's intimacy points."""
    w = c.width
    c.circle(w * 0.33, w * 0.38, w * 0.2, ACCENT)
    c.circle(w * 0.67, w * 0.38, w * 0.2, ACCENT)
    c.polygon([(w * 0.14, w * 0.46), (w * 0.86, w * 0.46), (w * 0.5, w * 0.88)], ACCENT)


def draw_intimacy_arrow(c):
    """An intimacy group's chevron: points right when closed, turned down when open."""
    w = c.width
    c.line([(w * 0.38, w * 0.25), (w * 0.63, w * 0.5), (w * 0.38, w * 0.75)], w * 0.08, GREY_153)


PICTURES.update({
    "romance-100-999999": (20, 20, draw_intimacy_heart),
    "intimacy_arrow": (20, 20, draw_intimacy_arrow),
})


def draw_detail_praised(c):
    """A small filled thumb in grey: the praise count beside a fan's name."""
    w = c.width
    c.rect(w * 0.1, w * 0.45, w * 0.2, w * 0.45, GREY_153)
    c.polygon([(w * 0.35, w * 0.45), (w * 0.55, w * 0.08), (w * 0.68, w * 0.15), (w * 0.62, w * 0.4),
               (w * 0.9, w * 0.42), (w * 0.85, w * 0.9), (w * 0.35, w * 0.9)], GREY_153)


PICTURES.update({
    "详情-已赞": (10, 10, draw_detail_praised),
})


def draw_relation_bg(c):
    """The user card's relation pill: a pale blue fill with a thin edge,
    drawn large and shown at 0.3."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, (134, 189, 234), alpha=0.35, radius=h / 2)
    c.rect(w * 0.01, h * 0.04, w * 0.98, h * 0.92, (255, 255, 255), alpha=0.55, radius=h * 0.46)


def draw_no_mark(c):
    """The small "の" between a user's name and the relation, in light blue."""
    w = c.width
    c.text(w / 2, w / 2, "の", w * 0.9, (134, 189, 234))


PICTURES.update({
    "relation_bg": (300, 100, draw_relation_bg),
    "の": (30, 30, draw_no_mark),
})

HONOUR_GOLD = (250, 190, 40)
SHARE_WECHAT = (60, 176, 60)
SHARE_WEIBO = (230, 70, 60)
SHARE_QQ = (40, 150, 230)
SHARE_QZONE = (250, 180, 40)


HONOUR_GUIDE_STEPS = {
    False: [("关注角色，每天签到", "签到一次，亲密值加一点"),
            ("以角色的身份回答问题", "回答被赞，亲密值会更快增长"),
            ("集齐碎片，合成徽章", "徽章会挂在你的主页上")],
    True: [("先合成这个角色的徽章", "普通徽章是特殊徽章的前提"),
           ("亲密值继续升到1000", "成为角色的红名代言人"),
           ("在角色主页点亮星星", "特殊徽章领取后不会消失")],
}


def honour_guide(dark):
    """The badge guide: a badge on top, then three numbered steps of text."""
    def draw(c):
        w, h = c.width, c.height
        paper = (0, 0, 0) if dark else WHITE
        ink = (220, 220, 220) if dark else GREY_51
        note = (160, 160, 160) if dark else GREY_102
        c.rect(0, 0, w, h, paper)
        c.circle(w / 2, h * 0.2, w * 0.14, HONOUR_GOLD)
        c.ring(w / 2, h * 0.2, w * 0.17, w * 0.015, ACCENT if dark else HONOUR_GOLD)
        c.text(w / 2, h * 0.2, "徽", w * 0.1, WHITE)
        for step, (headline, detail) in enumerate(HONOUR_GUIDE_STEPS[dark]):
            top = h * (0.4 + step * 0.15)
            c.circle(w * 0.14, top, w * 0.04, ACCENT)
            c.text(w * 0.14, top, str(step + 1), w * 0.04, WHITE)
            c.text(w * 0.57, top - w * 0.03, headline, w * 0.045, ink)
            c.text(w * 0.57, top + w * 0.04, detail, w * 0.034, note)
    return draw


def share_success_picture(c):
    """The success panel's picture: a tick in a round badge."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, ACCENT)
    c.line([(w * 0.28, w * 0.52), (w * 0.44, w * 0.68), (w * 0.74, w * 0.36)], w * 0.09, WHITE)


def share_platform(colour, mark):
    """A share platform's round button with its initial."""
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, colour)
        c.text(w / 2, w / 2, mark, w * 0.36, WHITE)
    return draw


PICTURES.update({
    "honour_about": (750, 1334, honour_guide(False)),
    "honour_about02": (750, 1334, honour_guide(True)),
    "share_success": (120, 120, share_success_picture),
    "share_wechat": (88, 88, share_platform(SHARE_WECHAT, "微")),
    "share_timeline": (88, 88, share_platform(SHARE_WECHAT, "圈")),
    "share_weibo": (88, 88, share_platform(SHARE_WEIBO, "博")),
    "share_qq": (88, 88, share_platform(SHARE_QQ, "Q")),
    "share_qzone": (88, 88, share_platform(SHARE_QZONE, "空")),
    "share_sms": (88, 88, share_platform(GREY_153, "信")),
})

def sample_role(index, mark):
    def draw(c):
        w = c.width
        bg = SAMPLE_COLOURS[index % len(SAMPLE_COLOURS)]
        c.rect(0, 0, w, w, bg)
        c.circle(w / 2, w * 0.42, w * 0.26, (250, 228, 205))
        c.circle(w * 0.41, w * 0.40, w * 0.03, GREY_51)
        c.circle(w * 0.59, w * 0.40, w * 0.03, GREY_51)
        c.line([(w * 0.43, w * 0.52), (w * 0.50, w * 0.55), (w * 0.57, w * 0.52)], w * 0.02, GREY_51)
        c.rect(0, w * 0.74, w, w * 0.26, WHITE)
        c.text(w / 2, w * 0.87, mark, w * 0.18, bg)
    return draw


def sample_avatar(index):
    def draw(c):
        w = c.width
        c.rect(0, 0, w, w, SAMPLE_COLOURS[(index * 3) % len(SAMPLE_COLOURS)])
        person(c, w / 2, w * 0.58, w * 0.7, WHITE)
    return draw


def sample_type_logo(index, name):
    def draw(c):
        w = c.width
        c.circle(w / 2, w / 2, w / 2, SAMPLE_COLOURS[index % len(SAMPLE_COLOURS)])
        c.text(w / 2, w / 2, name, w * 0.3, WHITE)
    return draw


def sample_banner(title, colour):
    def draw(c):
        w, h = c.width, c.height
        c.rect(0, 0, w, h, colour)
        # Shapes replace pixels, so the light dots are a solid tint.
        tint = tuple(round(v + (255 - v) * 0.25) for v in colour)
        for k in range(6):
            c.circle(w * (0.1 + 0.17 * k), h * (0.3 + 0.4 * (k % 2)), h * 0.18, tint)
        c.text(w / 2, h / 2, title, h * 0.28, WHITE)
    return draw


def sample_photo(index):
    def draw(c):
        w, h = c.width, c.height
        sky = SAMPLE_COLOURS[(index + 2) % len(SAMPLE_COLOURS)]
        c.rect(0, 0, w, h, sky)
        c.circle(w * 0.78, h * 0.25, h * 0.12, (255, 236, 150))
        c.polygon([(0, h), (w * 0.3, h * 0.45), (w * 0.55, h), ], (90, 120, 90))
        c.polygon([(w * 0.35, h), (w * 0.7, h * 0.35), (w, h), ], (70, 100, 80))
    return draw


# The special badges the sample server's answers carry: small enough to sit
# in a name line, at 2x by their names.
SAMPLE_BADGES = [
    ("crown", (250, 190, 40)), ("flame", (240, 120, 60)), ("heart", (230, 90, 130)),
    ("diamond", (90, 150, 220)), ("leaf", (110, 180, 120)), ("bolt", (160, 110, 200)),
]


def sample_badge(kind, colour):
    def draw(c):
        w = c.width
        # A shield: square shoulders, a pointed foot.
        c.polygon([(w * 0.08, w * 0.06), (w * 0.92, w * 0.06), (w * 0.92, w * 0.55), (w * 0.5, w * 0.96),
                   (w * 0.08, w * 0.55)], colour)
        if kind == "crown":
            c.polygon([(w * 0.24, w * 0.62), (w * 0.24, w * 0.28), (w * 0.38, w * 0.44), (w * 0.5, w * 0.22),
                       (w * 0.62, w * 0.44), (w * 0.76, w * 0.28), (w * 0.76, w * 0.62)], WHITE)
        elif kind == "flame":
            c.polygon([(w * 0.5, w * 0.18), (w * 0.72, w * 0.5), (w * 0.62, w * 0.7), (w * 0.38, w * 0.7),
                       (w * 0.28, w * 0.5), (w * 0.42, w * 0.42)], WHITE)
        elif kind == "heart":
            c.circle(w * 0.38, w * 0.38, w * 0.13, WHITE)
            c.circle(w * 0.62, w * 0.38, w * 0.13, WHITE)
            c.polygon([(w * 0.26, w * 0.44), (w * 0.74, w * 0.44), (w * 0.5, w * 0.72)], WHITE)
        elif kind == "diamond":
            c.polygon([(w * 0.5, w * 0.2), (w * 0.72, w * 0.44), (w * 0.5, w * 0.72), (w * 0.28, w * 0.44)], WHITE)
        elif kind == "leaf":
            c.ellipse(w * 0.3, w * 0.2, w * 0.4, w * 0.5, WHITE)
            c.line([(w * 0.5, w * 0.3), (w * 0.5, w * 0.74)], w * 0.06, colour)
        else:
            c.polygon([(w * 0.56, w * 0.16), (w * 0.3, w * 0.5), (w * 0.48, w * 0.5), (w * 0.42, w * 0.78),
                       (w * 0.7, w * 0.4), (w * 0.52, w * 0.4)], WHITE)
    return draw


def sample_pictures():
    """name with extension -> (width, height, drawing function)."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    roles = []
    role_table = os.path.join(root, "sample", "fixtures", "lists", "roleDirectory.json")
    if os.path.exists(role_table):
        import json
        with open(role_table, encoding="utf-8") as f:
            roles = json.load(f)["data"]
    out = {}
    marked = set()  # (colour, mark) of the pictures drawn: no two look alike
    for role in roles:
        name = role.get("photourl", "").rsplit("/", 1)[-1]
        if not name.startswith("role_") or name in out:
            continue  # a role listed again under another type keeps its picture
        # The colour steps on by one every eight roles: no role wears the
        # colour of the role eight (or twenty-four) places before it.
        i = len(out)
        colour = (i + i // len(SAMPLE_COLOURS)) % len(SAMPLE_COLOURS)
        length = 1
        while (colour, role["rolename"][:length]) in marked:
            length += 1
        marked.add((colour, role["rolename"][:length]))
        out[name] = (80, 80, sample_role(colour, role["rolename"][:length]))
    for i in range(10):
        out["avatar_%d.jpg" % (2001 + i)] = (60, 60, sample_avatar(i))
    for i, name in enumerate(["动漫", "游戏", "影视", "小说"]):
        out["type_%d.png" % (i + 1)] = (50, 50, sample_type_logo(i, name))
    # Not the accent: the banner's current page dot is accent red.
    out["banner_event.jpg"] = (375, 120, sample_banner("周末脑洞大赛", (160, 110, 200)))
    out["banner_newrole.jpg"] = (375, 120, sample_banner("新角色上线啦", (90, 150, 220)))
    for i in range(4):
        out["question_%d.jpg" % i] = (150, 100, sample_photo(i))
    for kind, colour in SAMPLE_BADGES:
        out["badge_%s@2x.png" % kind] = (16, 16, sample_badge(kind, colour))
    return out


def part_modules():
    """Each file in scripts/pictures/ draws the pictures of one part of the
    app: pictures(base) and, if it has one, sample(base) return more rows of
    the two tables (base is this module, for Canvas and the colours)."""
    import glob
    import importlib.util
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
    modules = []
    for file in sorted(glob.glob(os.path.join(folder, "*.py"))):
        name = os.path.splitext(os.path.basename(file))[0]
        found = importlib.util.spec_from_file_location("pictures_" + name, file)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        modules.append(module)
    return modules


PART_MODULES = part_modules()
for _module in PART_MODULES:
    PICTURES.update(_module.pictures(sys.modules[__name__]))


def render(name, table=None):
    width, height, draw = (table or PICTURES)[name]
    canvas = Canvas(width, height)
    draw(canvas)
    return canvas.result()


# The older home screen's bar items: search, ask and the rankings, white on
# the accent bar (the pressed forms a little dimmer).
def draw_home_search(c, alpha=1.0):
    w = c.width
    magnifier(c, w * 0.44, w * 0.44, w * 0.24, w * 0.08, WHITE if alpha == 1.0 else (235, 235, 235))


def draw_home_rank(c, alpha=1.0):
    """Three bars of a podium."""
    w, h = c.width, c.height
    colour = WHITE if alpha == 1.0 else (235, 235, 235)
    for x, top in ((0.18, 0.45), (0.40, 0.22), (0.62, 0.58)):
        c.rect(w * x, h * top, w * 0.2, h * (0.82 - top), colour, 1.0, radius=2)


PICTURES.update({
    "top_搜索_默认": (140, 140, draw_home_search),
    "top_搜索_点击": (140, 140, lambda c: draw_home_search(c, 0.8)),
    "top_发布_默认": (110, 110, draw_top_write),
    "top-排行榜-默认": (110, 110, draw_home_rank),
    "top-排行榜-点击": (110, 110, lambda c: draw_home_rank(c, 0.8)),
})


def write_sample():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "sample", "fixtures", "pictures")
    os.makedirs(folder, exist_ok=True)
    table = sample_pictures()
    for module in PART_MODULES:
        if hasattr(module, "sample"):
            table.update(module.sample(sys.modules[__name__]))
    for name in table:
        image = render(name, table)
        path = os.path.join(folder, name)
        if name.endswith(".jpg"):
            image.convert("RGB").save(path, quality=85)
        else:
            image.save(path, optimize=True)
    print("drew %d pictures into %s" % (len(table), folder))
    return 0


def main(argv):
    if "--sample" in argv:
        return write_sample()
    if "--list" in argv:
        print("\n".join(PICTURES))
        return 0
    names = argv or list(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        print("unknown picture: " + ", ".join(unknown), file=sys.stderr)
        return 1
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources")
    os.makedirs(folder, exist_ok=True)
    for name in names:
        path = os.path.join(folder, name + "@2x.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)  # bundle folders
        render(name).save(path, optimize=True)
    print("drew %d pictures into %s" % (len(names), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
