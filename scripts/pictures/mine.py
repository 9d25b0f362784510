"""Pictures of the Mine tab, its header and the settings screen."""


def pictures(base):
    accent, white, grey = base.ACCENT, base.WHITE, base.GREY_153

    def gear(c):
        # A cog: a ring with eight teeth around a hole.
        import math
        cx, cy = c.width / 2, c.height / 2
        for i in range(8):
            a = i * math.pi / 4
            c.line([(cx + 6 * math.cos(a), cy + 6 * math.sin(a)),
                    (cx + 10 * math.cos(a), cy + 10 * math.sin(a))], 3.2, accent, round_caps=False)
        c.circle(cx, cy, 7.5, accent)
        c.circle(cx, cy, 3.2, white, alpha=0)

    def qr(c):
        # Three finder squares and a scatter of modules.
        for x, y in ((2, 2), (14, 2), (2, 14)):
            c.rect(x, y, 8, 8, grey)
            c.rect(x + 1.5, y + 1.5, 5, 5, white, alpha=0)
            c.rect(x + 3, y + 3, 2, 2, grey)
        for x, y in ((14, 14), (18, 14), (16, 18), (20, 20), (14, 20), (12, 12)):
            c.rect(x, y, 2, 2, grey)

    def smile(colour):
        def draw(c):
            c.circle(12.5, 12.5, 11, colour)
            c.circle(8.5, 10, 1.6, white)
            c.circle(16.5, 10, 1.6, white)
            c.line([(7.5, 15), (10, 17.5), (15, 17.5), (17.5, 15)], 1.6, white)
        return draw

    def letter(colour):
        def draw(c):
            c.rect(2, 5, 21, 15, colour, radius=2)
            c.line([(3.5, 7), (12.5, 13.5), (21.5, 7)], 1.6, white)
        return draw

    def bubble(c):
        c.rect(2, 3, 21, 15, (90, 150, 220), radius=5)
        c.polygon([(6, 17), (6, 23), (12, 17)], (90, 150, 220))
        for x in (8, 12.5, 17):
            c.circle(x, 10.5, 1.5, white)

    def bell(c):
        colour = (240, 150, 60)
        c.ellipse(5, 4, 15, 16, colour)
        c.rect(3, 15, 19, 4, colour, radius=2)
        c.circle(12.5, 21, 2.2, colour)
        c.rect(11.5, 1.5, 2, 3, colour)

    def drop(c):
        colour = (110, 180, 120)
        c.polygon([(12.5, 2), (5.5, 14), (19.5, 14)], colour)
        c.circle(12.5, 15.5, 7, colour)
        c.circle(10, 15, 2, white)

    def party(c):
        # Two speech bubbles: taking part in questions and replies.
        c.rect(3, 5, 20, 14, accent, radius=5)
        c.polygon([(7, 18), (7, 24), (13, 18)], accent)
        c.rect(17, 15, 18, 13, (240, 150, 60), radius=5)
        c.polygon([(31, 27), (31, 33), (25, 27)], (240, 150, 60))
        c.text(13, 12, "?", 10, white)
        c.text(26, 21.5, "!", 10, white)

    def star(c):
        import math
        cx, cy = c.width / 2, c.height / 2 + 1
        points = []
        for i in range(10):
            r = 15 if i % 2 == 0 else 6.5
            a = -math.pi / 2 + i * math.pi / 5
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        c.polygon(points, (250, 190, 40))

    def friends(c):
        colour = (90, 150, 220)
        c.circle(13, 11, 5.5, colour)
        c.ellipse(4, 18, 18, 14, colour)
        c.circle(25, 12, 4.5, (110, 180, 120))
        c.ellipse(18, 19, 15, 12, (110, 180, 120))

    def medal(c):
        # A ribbon over a round medal with a star in the middle.
        import math
        c.polygon([(11, 2), (17, 2), (21, 14), (15, 14)], (90, 150, 220))
        c.polygon([(25, 2), (19, 2), (15, 14), (21, 14)], accent)
        c.circle(18, 22, 11, (250, 190, 40))
        c.circle(18, 22, 8, (255, 215, 100))
        points = []
        for i in range(10):
            r = 6 if i % 2 == 0 else 2.6
            a = -math.pi / 2 + i * math.pi / 5
            points.append((18 + r * math.cos(a), 22.5 + r * math.sin(a)))
        c.polygon(points, (250, 190, 40))

    def role_mask(c):
        # A masked face: a role someone plays.
        colour = (150, 110, 200)
        c.ellipse(3, 4, 19, 18, colour)
        c.ellipse(6.5, 9, 5, 3.5, white)
        c.ellipse(13.5, 9, 5, 3.5, white)
        c.line([(9, 16.5), (12.5, 18), (16, 16.5)], 1.6, white)

    def person(c):
        colour = (90, 150, 220)
        c.circle(12.5, 8.5, 5, colour)
        c.ellipse(3.5, 15, 18, 13, colour)

    def heart(c):
        colour = accent
        c.circle(8.5, 9.5, 5.5, colour)
        c.circle(16.5, 9.5, 5.5, colour)
        c.polygon([(3.3, 11.5), (21.7, 11.5), (12.5, 22)], colour)

    def marker(c):
        c.circle(c.width / 2, c.height / 2, c.width / 2, accent)

    return {
        "top_settings_red": (30, 30, gear),
        "QRCode": (24, 24, qr),
        "happy_Icon": (25, 25, smile(accent)),
        "ig_me_invitation_message": (25, 25, letter((240, 150, 60))),
        "ig_private_chat": (25, 25, bubble),
        "iv_sys_msg": (25, 25, bell),
        "water_Icon": (25, 25, drop),
        "ig_me_party": (38, 36, party),
        "ig_me_relation": (36, 36, star),
        "fans_icon": (36, 36, friends),
        "mine_new_marker": (10, 10, marker),
        "ig_me_honour": (36, 36, medal),
        "ig_attention_role": (25, 25, role_mask),
        "ig_attention_user": (25, 25, person),
        "ig_me_fans": (25, 25, heart),
    }
