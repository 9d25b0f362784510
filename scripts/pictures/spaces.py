"""The intimacy rules, one tall page per tab, and their close button. The
pages are stored turned a quarter turn counter-clockwise: the popup shows
them turned clockwise, so they read upright there."""

RULES = {
    "audit_rule": ("监察员", [
        ("什么是监察员？", True),
        "领取“初级带盐”或“高级带盐”后，",
        "你将获得该角色 24 小时的监察员身份。",
        "",
        ("监察员可以做什么？", True),
        "在身份有效期内，你可以审核",
        "其他用户对该角色的扮演回答，",
        "帮助角色保持原汁原味。",
        "",
        ("身份多久结束？", True),
        "身份从领取时开始计时，",
        "24 小时后自动结束，",
        "剩余时间显示在角色分组的右侧。",
        "",
        ("再次获得", True),
        "亲密值继续提升后，",
        "可以再次领取，时间重新计算。",
    ]),
    "honor_rule": ("成就奖励", [
        ("亲密值达到 20", True),
        "可以为你和角色领取一个专属关系，",
        "比如“青梅竹马”“死党”“师徒”。",
        "",
        ("亲密值达到 200", True),
        "领取“初级带盐”，",
        "获得 24 小时监察员身份。",
        "",
        ("亲密值达到 400", True),
        "领取“高级带盐”，",
        "再获得 24 小时监察员身份。",
        "",
        ("亲密值达到 1000", True),
        "领取“红名”，",
        "你在该角色下的名字将显示为红色。",
        "",
        "每项奖励只能领取一次，",
        "领取后在亲密度页面可以看到。",
    ]),
    "intimacy_rule": ("亲密值秘籍", [
        ("怎样提升亲密值？", True),
        "用角色的身份认真回答问题，",
        "每个回答都会增加亲密值。",
        "",
        ("被点赞更多", True),
        "回答被其他用户点赞，",
        "亲密值会额外增加。",
        "",
        ("被置顶", True),
        "回答被提问者置顶，",
        "亲密值大幅提升。",
        "",
        ("坚持每天签到", True),
        "在角色页面签到，",
        "每天都能获得亲密值。",
        "",
        ("小提示", True),
        "灌水和重复的回答不会增加亲密值，",
        "被举报属实还会扣除哦。",
    ]),
}


def rule_page(base, title, lines):
    def draw(c):
        # Drawn upright on a canvas of the turned size, then turned back.
        page = base.Canvas(c.height, c.width, base.WHITE)
        w = page.width
        page.rect(0, 0, w, 90, base.ACCENT)
        page.text(w / 2, 45, title, 26, base.WHITE)
        y = 130
        for line in lines:
            heading = isinstance(line, tuple)
            text = line[0] if heading else line
            if text:
                page.text(w / 2, y, text, 19 if heading else 16, base.ACCENT if heading else base.GREY_51)
            y += 34 if heading else 28
        page.rect(w * 0.2, page.height - 40, w * 0.6, 1, base.GREY_204)
        page.text(w / 2, page.height - 20, "最终解释权归问趣岛所有", 12, base.GREY_153)
        c.image.paste(page.image.rotate(90, expand=True), (0, 0))
    return draw


def draw_rule_close(c):
    """A grey round close mark."""
    w = c.width
    c.circle(w / 2, w / 2, w / 2, (120, 120, 120), 0.85)
    c.line([(w * 0.32, w * 0.32), (w * 0.68, w * 0.68)], w * 0.08, (255, 255, 255))
    c.line([(w * 0.68, w * 0.32), (w * 0.32, w * 0.68)], w * 0.08, (255, 255, 255))


def pictures(base):
    rows = {"btn_rule_close": (30, 30, draw_rule_close)}
    # Stored width is the page's height once turned.
    heights = {"audit_rule": 720, "honor_rule": 760, "intimacy_rule": 780}
    for name, (title, lines) in RULES.items():
        rows[name] = (heights[name], 375, rule_page(base, title, lines))
    return rows
