#!/usr/bin/env python3
"""Writes the sample server's JSON fixtures into sample/fixtures/.

Deterministic: the same script writes the same files, byte for byte, so the
generated JSON is committed and a change shows as a diff. Picture addresses
carry "@HOST@", which the server replaces with its own address when it
answers. The pictures themselves come from draw_pictures.py --sample.

    python3 scripts/make_sample_fixtures.py
"""

import json
import os
import random
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "sample", "fixtures")
HOST = "@HOST@"
OK = {"code": "000000", "msg": "成功"}

# Role types: id, name, properties.
ROLE_TYPES = [
    ("1", "动漫", ["热血", "日常", "治愈"]),
    ("2", "游戏", ["冒险", "策略", "竞技"]),
    ("3", "影视", ["古装", "都市", "悬疑"]),
    ("4", "小说", ["仙侠", "科幻", "推理"]),
]

# Roles of each type, our own characters.
ROLE_NAMES = {
    "1": ["星野小葵", "铁拳阿烈", "白猫老师", "风间澈", "糖果魔女", "机甲少年阿斗"],
    "2": ["剑士洛川", "药师小苓", "机关师墨羽", "弓手青岚", "骑士长昊天", "商人阿福"],
    "3": ["沈掌柜", "顾探长", "林总监", "唐小宝", "云裳公主", "陆律师"],
    "4": ["青云道长", "星舰舰长艾拉", "侦探白秋", "狐妖九儿", "书生许言", "剑仙凌霄"],
}

USERS = [
    ("2001", "脑洞大王"), ("2002", "夏日橘子"), ("2003", "月下听风"), ("2004", "吃瓜群众小李"),
    ("2005", "二次元居民"), ("2006", "深夜读书人"), ("2007", "快乐肥宅"), ("2008", "追剧少女"),
    ("2009", "游戏手残党"), ("2010", "路过的猫"),
]

QUESTION_STEMS = [
    "如果让你放一天假，你会去哪里？",
    "你最怕的东西是什么？",
    "早餐一般吃什么？",
    "有没有后悔过当初的选择？",
    "对新来的伙伴有什么建议？",
    "你觉得自己最大的优点是什么？",
    "下雨天会做些什么？",
    "最想对过去的自己说一句什么话？",
    "如果有超能力，你想要哪一种？",
    "你的口头禅是怎么来的？",
    "平时怎么和朋友吵架又和好？",
    "最喜欢一年中的哪个季节？",
    "偷偷藏着的小爱好是什么？",
    "第一次出远门是什么感觉？",
    "如果能换一个身份生活一天呢？",
    "最难忘的一顿饭是在哪里吃的？",
]

ANSWER_LINES = [
    "这个问题嘛……我得好好想想，先说好不许笑！",
    "当然是去山顶看日出，顺便带上一壶热茶。",
    "哼，本大人什么都不怕，除了打雷。",
    "一碗热腾腾的豆浆，两根油条，完美。",
    "后悔也没用，往前走就对了。",
    "多观察，少说话，关键时刻站出来。",
    "窝在窗边看书，听雨声最舒服了。",
    "别急，你想要的东西以后都会有的。",
    "想要瞬间移动，再也不用挤早高峰。",
    "是师父传下来的，说多了就改不掉了。",
    "吵完架请对方吃顿好的，什么都解决了。",
    "秋天！不冷不热，还有好多好吃的。",
    "其实我会偷偷练习画画，画得还不错哦。",
    "又紧张又兴奋，一晚上没睡着。",
    "想当一天普通人，逛逛街吃吃小吃。",
    "在老街的小面馆，老板多给了我一个蛋。",
]

# What opens a question again when a role is asked the same thing twice:
# each role is asked each thing once, in every list and on every page.
STEM_OPENERS = ["", "说真的，", "认真问一句：", "好奇很久了：", "换个角度问：", "今天想知道：", "悄悄问一下：",
                "最后再问一句："]
asked_texts = set()


def question_text(role, stem):
    """The words of a question put to `role`: the stem numbered `stem`, or
    the first after it (then with an opener) that the role was not asked yet."""
    for opener in STEM_OPENERS:
        for k in range(len(QUESTION_STEMS)):
            text = "%s，%s%s" % (role["name"], opener, QUESTION_STEMS[(stem + k) % len(QUESTION_STEMS)])
            if text not in asked_texts:
                asked_texts.add(text)
                return text
    raise ValueError("every question was put to %s already" % role["name"])


REPLY_LINES = ["哈哈哈笑死我了", "同意楼上", "说得太好了！", "我也是这么想的", "求更多细节", "这也太真实了吧",
               "原来如此", "给你点个赞"]

BANNERS = [("1", "banner_event", "https://example.org/"), ("2", "banner_newrole", "https://example.org/")]

rng = random.Random(20261212)


def pic(name, ext="png"):
    return "%s/pictures/%s.%s" % (HOST, name, ext)


# The special badges drawn by scripts/draw_pictures.py (SAMPLE_BADGES), at 2x.
BADGES = ["crown", "flame", "heart", "diamond", "leaf", "bolt"]


def special_badge(role_id):
    return pic("badge_%s@2x" % BADGES[int(role_id) % len(BADGES)])


def stamp(day, minute):
    return "2026-11-%02d %02d:%02d:00" % (1 + day % 28, 8 + minute // 60 % 14, minute % 60)


def week_of(day):
    """The weekday of a "yyyy-MM-dd" day as the letters' groups name it."""
    import datetime
    return "星期" + "一二三四五六日"[datetime.date.fromisoformat(day).weekday()]


def reply(**fields):
    out = {"sysResp": OK}
    out.update(fields)
    return out


# A request without a user id: absent, empty or "0", as the app asks signed out.
NO_USER = ("", "0")


def users_own(param, route, nobody, owner=None):
    """A route for what is a user's own, asked with the user's id in `param`:
    a request without one (NO_USER) is answered by `nobody`; with `owner` the
    route's data is that user's alone, and every other user gets `nobody` too."""
    if owner:
        return {"select": param, "cases": {owner: route}, "default": nobody}
    return {"select": param, "cases": {none: nobody for none in NO_USER}, "default": route}


def leaf_routes(route):
    """The routes a route answers with: itself, or those of its cases and default."""
    if "select" not in route:
        return [route]
    inner = list(route["cases"].values()) + [route["default"]]
    return [leaf for r in inner for leaf in leaf_routes(r)]


def write(rel, obj):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


# ---- The records.

roles = []
for type_id, type_name, _ in ROLE_TYPES:
    for i, name in enumerate(ROLE_NAMES[type_id]):
        rid = str(1000 + len(roles) + 1)
        roles.append({"id": rid, "name": name, "typeId": type_id, "typeName": type_name,
                      "photo": pic("role_" + rid)})
role_by_id = {r["id"]: r for r in roles}
users = [{"id": uid, "name": name, "icon": pic("avatar_" + uid, "jpg")} for uid, name in USERS]
user_by_id = {u["id"]: u for u in users}

questions = []
details = {}
answer_id = 40000
for n in range(64):
    qid = str(3001 + n)
    asker = users[n % len(users)]
    asked = roles[(n * 7) % len(roles)]
    others = [roles[(n * 7 + k * 5) % len(roles)] for k in range(1, 3)]
    qroles = [asked] + [r for r in others if r["id"] != asked["id"]]
    stem = QUESTION_STEMS[n % len(QUESTION_STEMS)]
    mains = []
    for a in range(3 + n % 3):
        answer_id += 1
        role = qroles[a % len(qroles)]
        user = users[(n + a + 1) % len(users)]
        secondaries = []
        for s in range(n % 3):
            answer_id += 1
            sr = roles[(n + a + s * 3) % len(roles)]
            su = users[(n + a + s + 4) % len(users)]
            secondaries.append({
                "secondaryId": str(answer_id), "secondaryParentId": str(answer_id - 1 - s),
                "secondaryFkQuestionId": qid, "secondaryRoleId": sr["id"], "secondaryUserName": sr["name"],
                "secondaryHfUserName": role["name"], "secondaryFkUnitUserId": su["id"],
                # Every flag a reply row shows turns up somewhere: mentions,
                # both badge types, special badges, essence counts, level 4
                # and invited replies.
                "secondaryAnswer": ("@(%s)" % role["name"] if s % 2 else "") + REPLY_LINES[(n + a + s) % len(REPLY_LINES)],
                "secondaryPhotoUrl": sr["photo"], "secondaryXiliNum": (n * 3 + s) % 17,
                "secondaryFlag": "0", "secondaryLevel": (n + a + s) % 5, "secondaryHonorAcquire": s == 1 or (n + a) % 4 == 0,
                "secondaryHonourType": (n + s) % 2, "secondaryInvite": (n + a + s) % 7 == 3, "secondaryIsNew": False,
                "jingCount": 2 if (n + a + s) % 4 == 1 else 0, "self": "0",
                "specialHonor": special_badge(sr["id"]) if (n + a + s) % 5 == 2 else "", "secondarySortNum": str(s + 1),
            })
        main_id = str(answer_id - len(secondaries))
        for s in secondaries:
            s["secondaryParentId"] = main_id
        mains.append({
            "mainId": main_id, "mainParentId": "0", "mainFkQuestionId": qid, "mainRoleId": role["id"],
            "mainUserName": role["name"], "mainFkUnitUserId": user["id"], "mainPhotoUrl": role["photo"],
            "mainAnswer": ANSWER_LINES[(n + a) % len(ANSWER_LINES)], "mainXiliNum": (n * 5 + a * 11) % 40,
            "mainFlag": "0", "mainLevel": (n + a) % 5, "mainHonorAcquire": a == 0, "mainHonourType": a % 2,
            "mainInvite": False, "jingCount": a % 2, "self": "0", "specialHonor": "", "isTop": a == 0 and n % 4 == 0,
            "mainSortNum": str(a + 1), "mainIsNew": "0", "answerSecondaryVos": secondaries,
        })
    rolenames = ",".join("%s:%s#%s" % (r["id"], r["name"], r["photo"]) for r in qroles)
    photo = pic("question_%d" % (n % 4), "jpg") if n % 3 == 0 else ""
    q = {
        "id": qid, "title": asked["name"], "question": question_text(asked, n % len(QUESTION_STEMS)),
        "number": len(mains), "rolenum": len(qroles), "create_time": stamp(n, n * 13),
        "update_time": stamp(n, n * 13 + 30), "fk_unit_user_id": asker["id"], "userId": asker["id"],
        "user_name": asker["name"], "fk_virtual_role_id": asked["id"], "roleId": asked["id"],
        "questionType": asked["typeId"], "questionTypeName": asked["typeName"], "typeId": asked["typeId"],
        "typeName": asked["typeName"], "photo_url": photo, "photo_width": 300 if photo else 0,
        "photo_height": 200 if photo else 0, "rolenames": rolenames, "pass": 1, "flag": 1 if n % 5 == 0 else 0,
        "aList": [{
            "id": m["mainId"], "parentid": "0", "flag": "0", "vid": m["mainRoleId"], "name": m["mainUserName"],
            "photourl": m["mainPhotoUrl"], "answer": m["mainAnswer"], "xiliNum": m["mainXiliNum"],
            "fk_question_id": qid, "userid": m["mainFkUnitUserId"], "roleId": m["mainRoleId"],
            "userName": user_by_id[m["mainFkUnitUserId"]]["name"], "createTime": q_time,
        } for m, q_time in [(m, stamp(n, n * 13 + 40)) for m in mains[:2]]],
    }
    questions.append(q)
    # Each answer in one group: the newest, then those of the users the
    # sample user follows, then the others, hottest first (never none).
    newest = mains[-1]
    rest = mains[:-1]
    followed = [m for m in rest if m["mainFkUnitUserId"] in ("2002", "2003", "2004")][:len(rest) - 1]
    hottest = sorted([m for m in rest if m not in followed], key=lambda m: -m["mainXiliNum"])
    details[qid] = reply(baseObj={
        "success": True, "question": q, "answerNew": [newest], "answerAttention": followed,
        "answer": hottest, "recommend": [{"id": r["id"], "rolename": r["name"], "photourl": r["photo"],
                                          "fk_role_type_id": r["typeId"], "roleTypeName": r["typeName"]}
                                         for r in qroles],
        "info": {"recommend": []},
        "presentTime": "2026-12-12 12:00:00", "failureTime": "2026-12-01 00:00:00",
    })
# Each page recommends the two questions after its own.
for n, q in enumerate(questions):
    details[q["id"]]["baseObj"]["info"]["recommend"] = [questions[(n + k) % len(questions)] for k in (1, 2)]


def page_answers(detail):
    """The main answers of a question page, each once, in the order of its groups."""
    base = detail["baseObj"]
    out, seen = [], set()
    for group in ("answerNew", "answerAttention", "answer"):
        for m in base.get(group) or []:
            if m["mainId"] not in seen:
                seen.add(m["mainId"])
                out.append(m)
    return out


def read_page(qid):
    with open(os.path.join(OUT, "details", "%s.json" % qid), encoding="utf-8") as f:
        return json.load(f)


def add_to_page(qid, entry):
    """Adds the answer `entry` (an answer entry of a question row, as a
    user's space lists it) to the question's page and answer list, last."""
    detail = read_page(qid)
    base = detail["baseObj"]
    answers = page_answers(detail)
    base["answer"] = (base.get("answer") or []) + [{
        "mainId": entry["id"], "mainParentId": "0", "mainFkQuestionId": qid, "mainRoleId": entry["roleId"],
        "mainUserName": entry["name"], "mainFkUnitUserId": entry["userid"], "mainPhotoUrl": entry["photourl"],
        "mainAnswer": entry["answer"], "mainXiliNum": entry.get("xiliNum", 0), "mainFlag": "0", "mainLevel": 0,
        "mainHonorAcquire": False, "mainHonourType": 0, "mainInvite": False, "jingCount": 0, "self": "0",
        "specialHonor": "", "isTop": False, "mainSortNum": str(len(answers) + 1), "mainIsNew": "0",
        "answerSecondaryVos": []}]
    base["question"]["number"] = len(answers) + 1
    write("details/%s.json" % qid, detail)
    if qid in details:
        details[qid] = detail
    path = os.path.join(OUT, "answerList", "%s.json" % qid)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            flat = json.load(f)
        flat["data"].append({
            "id": entry["id"], "parentid": "0", "flag": "0", "vid": entry["roleId"], "name": entry["name"],
            "photourl": entry["photourl"], "answer": entry["answer"], "xiliNum": entry.get("xiliNum", 0),
            "fk_question_id": qid, "userid": entry["userid"], "roleId": entry["roleId"],
            "userName": entry["userName"], "createTime": base["presentTime"], "honor_acquire": False,
            "honour_type": 0})
        write("answerList/%s.json" % qid, flat)


def copy_page(src_qid, q):
    """Writes the page of question `q`, asked in other words: a copy of the
    page of question `src_qid` with answers of its own ids (the question's
    id and a number). Returns `q` with its answer entries under those ids."""
    import copy
    with open(os.path.join(OUT, "details", "%s.json" % src_qid), encoding="utf-8") as f:
        detail = json.load(f)
    base = detail["baseObj"]
    ids = {}
    for m in page_answers(detail):
        ids[m["mainId"]] = "%s%02d" % (q["id"], len(ids))
        for r in m["answerSecondaryVos"]:
            ids[r["secondaryId"]] = "%s%02d" % (q["id"], len(ids))
    q = dict(q, aList=[dict(a, id=ids.get(a["id"], a["id"]), fk_question_id=q["id"]) for a in q.get("aList", [])])
    for group in ("answerNew", "answerAttention", "answer"):
        for m in base.get(group) or []:
            m.update(mainId=ids[m["mainId"]], mainFkQuestionId=q["id"])
            for r in m["answerSecondaryVos"]:
                r.update(secondaryId=ids[r["secondaryId"]], secondaryParentId=m["mainId"],
                         secondaryFkQuestionId=q["id"])
    base["question"] = copy.deepcopy(q)
    write("details/%s.json" % q["id"], detail)
    return q


def role_record(r):
    qcount = sum(1 for q in questions if r["id"] in q["rolenames"])
    return {"id": r["id"], "rolename": r["name"], "photourl": r["photo"], "fk_role_type_id": r["typeId"],
            "roleTypeName": r["typeName"], "role_type_names": r["typeName"], "rolenum": str(qcount),
            "questionCount": qcount, "attentionCount": 10 + int(r["id"]) % 90, "attention": 0, "canusecount": 3}


def honor_record(user, k):
    r = roles[(int(user["id"]) + k * 5) % len(roles)]
    states = ["true", "false", "twinkle"]
    return {
        "role_id": r["id"], "rolename": r["name"], "photourl": r["photo"], "user_name": user["name"],
        "imitation_number": 3 + k * 2, "canusecount": 2, "badge_number": 5 - k % 5, "badge_remanant": k % 3,
        "time": stamp(k, k * 7), "honor_acquire": k % 3 == 0, "hasMonkey": k % 4 == 1, "praise_num": 12 + k,
        "honor_attention": states[k % 3], "honor_praise": states[(k + 1) % 3], "honor_question": states[(k + 2) % 3],
        "honor_reply_one": states[k % 3], "honor_reply_two": states[(k + 2) % 3], "honor_share": states[(k + 1) % 3],
        "sign_num": k % 7, "starCount": k % 6, "honour_money": round(0.5 * k, 2), "receive": False,
    }


def question_page_details():
    """Questions whose pages show the shapes of the question page: 15 and 25
    main answers; replies 3, 4, 20 and 21; one pinned answer; one answer in
    two groups; related news, questions and an advert. (Every sample question
    has answers; the empty page is covered by the page's own tests.)"""
    out = {}
    next_id = [90000]

    def new_id():
        next_id[0] += 1
        return str(next_id[0])

    def main_answer(qid, k, replies=0, pinned=False):
        role = roles[(k * 3) % len(roles)]
        user = users[(k + 2) % len(users)]
        mid = new_id()
        secondaries = []
        for s in range(replies):
            sr = roles[(k + s * 5) % len(roles)]
            su = users[(k + s + 5) % len(users)]
            secondaries.append({
                "secondaryId": new_id(), "secondaryParentId": mid, "secondaryFkQuestionId": qid,
                "secondaryRoleId": sr["id"], "secondaryUserName": sr["name"], "secondaryHfUserName": role["name"],
                "secondaryFkUnitUserId": su["id"], "secondaryAnswer": REPLY_LINES[(k + s) % len(REPLY_LINES)],
                "secondaryPhotoUrl": sr["photo"], "secondaryXiliNum": (k + s) % 9, "secondaryFlag": "0",
                "secondaryLevel": s % 3, "secondaryHonorAcquire": False, "secondaryHonourType": 0,
                "secondaryInvite": False, "secondaryIsNew": False, "jingCount": 0, "self": "0",
                "specialHonor": "", "secondarySortNum": str(s + 1)})
        return {
            "mainId": mid, "mainParentId": "0", "mainFkQuestionId": qid, "mainRoleId": role["id"],
            "mainUserName": role["name"], "mainFkUnitUserId": user["id"], "mainPhotoUrl": role["photo"],
            # A role answers a second time in other words.
            "mainAnswer": ANSWER_LINES[(k + k // len(ANSWER_LINES)) % len(ANSWER_LINES)],
            "mainXiliNum": (k * 7) % 50, "mainFlag": "0",
            "mainLevel": k % 5, "mainHonorAcquire": k % 4 == 0, "mainHonourType": k % 2, "mainInvite": k == 2,
            "jingCount": k % 3, "self": "0", "specialHonor": "", "isTop": pinned, "mainSortNum": str(k + 1),
            "mainIsNew": "0", "answerSecondaryVos": secondaries}

    shapes = [("3102", 15), ("3103", 25)]
    for n, (qid, count) in enumerate(shapes):
        asked = roles[(n * 11 + 3) % len(roles)]
        replies = {0: 3, 1: 4, 2: 20, 3: 21}
        mains = [main_answer(qid, k, replies.get(k, k % 3), pinned=(qid == "3102" and k == 6))
                 for k in range(count)]
        q = dict(questions[n])
        q.update({"id": qid, "title": asked["name"], "question": question_text(asked, n),
                  "number": count, "newsid": "n%s" % qid if count else "", "newTitle": "%s的最新消息" % asked["name"],
                  "webLink": "https://example.org/news/%s" % qid, "aList": []})
        fresh, followed, hot = mains[:3], mains[3:5], mains[5:]
        out[qid] = reply(baseObj={
            "success": True, "question": q, "answerNew": fresh, "answerAttention": followed, "answer": hot,
            "recommend": [], "presentTime": "2026-12-12 12:00:00", "failureTime": "2026-12-01 00:00:00",
            "info": {"recommend": [questions[(n + k) % len(questions)] for k in (3, 4, 5)] if count else [],
                     "advertise": {"id": "ad%s" % qid, "title": "周末脑洞大赛", "photo_url": pic("banner_event", "jpg"),
                                   "web_link": "https://example.org/event"} if count else None},
        })
    for qid, d in out.items():
        write("details/%s.json" % qid, d)

def asking_fixtures():
    """Asking a question: the categories, a role's cosplayers with the user's
    points, inviting them to an existing question (refused for question 3002)
    and publishing a question. Writes the fixtures and returns their routes."""
    write("ops/questionCategoryList.json", reply(data=[
        {"id": str(k + 1), "category": name}
        for k, name in enumerate(["搞笑", "情感", "脑洞大开", "日常", "吐槽", "科普"])]))
    cosplayers = [{"userid": u["id"], "username": u["name"], "iconurl": u["icon"], "rolenum": 3 + int(u["id"]) % 7,
                   "xilinum": 10 * (int(u["id"]) % 13), "isguanzhu": False}
                  for u in users]
    # One played a role before the account had an id: shown, never invited.
    cosplayers[4] = dict(cosplayers[4], userid="")
    write("lists/cosplayers.json", {"score": 18, "data": cosplayers})
    write("ops/inviteReplay.json", reply())
    write("ops/inviteReplay_refused.json", {"sysResp": {"code": "300101", "msg": "该问题的邀请名额已满"},
                                            "success": False, "msg": "该问题的邀请名额已满"})
    write("ops/questionSave.json", reply(questionid="3999", photourl="", virtual_role_id="", count=1,
                                         recommendList=[], popup=False))
    return {
        "/questioncategory/list.htm": {"file": "ops/questionCategoryList.json"},
        "/v163/answer/getUserListByRoleName.htm": {"page": "lists/cosplayers.json"},
        "/invite/inviteReplay.htm": {"select": "questionId", "cases": {
            "3002": {"file": "ops/inviteReplay_refused.json"}}, "default": {"file": "ops/inviteReplay.json"}},
        "/v155/question/questionSave.htm": {"file": "ops/questionSave.json"},
    }


def main():
    if os.path.isdir(OUT):
        for entry in os.listdir(OUT):
            if entry != "pictures":
                full = os.path.join(OUT, entry)
                shutil.rmtree(full) if os.path.isdir(full) else os.remove(full)

    # What a request without a user id (or another user's) finds of lists
    # that are the sample user's alone.
    write("mine/none.json", {"data": []})

    # The role file of the download host.
    write("records/roleFile.json", [{"id": r["id"], "categoryId": r["typeId"], "url": r["photo"], "name": r["name"]}
                                    for r in roles])

    honor_popup = honor_record(users[0], 0)
    ops = {
        "version_approved": reply(isOpenAuthentic=True),
        "superman": reply(key="2002,2010"),
        "thirdPartyLogin": reply(userid=users[0]["id"], user_name=users[0]["name"], icon_url=users[0]["icon"]),
        "merger": reply(msg="合并成功"),
        "rongcloudToken": reply(rongcloudToken="sample-token-not-a-secret"),
        "attentionVirtualRole_popup": reply(popup=True, data=honor_popup),
        "attentionVirtualRole_plain": reply(popup=False),
        "addVirtualRole": reply(popup=True, data=honor_record(users[0], 4)),
        "attentionUser": reply(popup=False),
        "roleTypeList": reply(data=[
            {"typeName": "热门分类", "contentList": []},
            {"typeName": "更多分类", "contentList": []},
        ]),
    }
    for i, (tid, tname, props) in enumerate(ROLE_TYPES):
        ops["roleTypeList"]["data"][i // 2]["contentList"].append({
            "roleTypeId": tid, "roleTypeName": tname, "id": tid, "name": tname, "logo": pic("type_" + tid),
            "recommend": i < 2, "propertyList": [{"id": "%s%02d" % (tid, k + 1), "category": p}
                                                 for k, p in enumerate(props)]})
    for name, obj in ops.items():
        write("ops/%s.json" % name, obj)

    # Paged lists: the server slices "data" and writes the page block.
    write("lists/questions.json", {"data": questions})
    write("lists/topQuestions.json", {"data": [q for q in questions if q["flag"] == 1 or int(q["id"]) % 2 == 0]})
    write("lists/dynamicRoles.json", {"data": [role_record(r) for r in roles]})
    dynamics = []
    for q in questions[:30]:
        d = dict(q)
        d["focus"] = int(q["id"]) % 2 == 0
        d["answerGroup"] = "#$#".join([q["aList"][0]["name"], q["aList"][0]["answer"]]) if q["aList"] else ""
        dynamics.append(d)
    write("lists/dynamics.json", {"data": dynamics})
    recommended = []
    for k, q in enumerate(questions[:40]):
        a = q["aList"][0]
        recommended.append({
            "id": q["id"], "title": q["title"], "question": q["question"], "createTime": q["create_time"],
            "photo_url": q["photo_url"], "questionType": q["questionType"], "questionTypeName": q["questionTypeName"],
            "userId": q["userId"], "userName": q["user_name"], "activeType": k % 7 + 1,
            "answerObj": {"id": a["id"], "answer": a["answer"], "xili_num": a["xiliNum"], "fk_question_id": q["id"],
                          "fk_unit_user_id": a["userid"], "fk_role_id": a["roleId"], "hf_user_name": a["name"],
                          "createTime": a["createTime"], "icon_url": user_by_id[a["userid"]]["icon"],
                          "rolePhotoUrl": a["photourl"], "user_name": a["userName"], "xilitime": a["createTime"],
                          "xiliUserId": users[(k + 3) % 10]["id"], "xiliUserName": users[(k + 3) % 10]["name"],
                          "activeType": k % 7 + 1, "activeTime": a["createTime"]},
        })
    write("lists/recommended.json", {"data": recommended})
    write("lists/friends.json", {"data": [{"id": u["id"], "iconUrl": u["icon"], "userName": u["name"],
                                           "praiseNum": 5 + int(u["id"]) % 50, "attention": False}
                                          for u in users]})

    for qid, d in details.items():
        write("details/%s.json" % qid, d)
    for qid, d in answer_lists().items():
        write("answerList/%s.json" % qid, d)

    for u in users:
        uq = [q for q in questions if q["userId"] == u["id"]]
        # The questions the user answered, each with the user's own answers
        # alone: a space shows what its owner said.
        ua = [dict(q, aList=[a for a in q["aList"] if a["userid"] == u["id"]])
              for q in questions if any(a["userid"] == u["id"] for a in q["aList"])]
        honors = [honor_record(u, k) for k in range(12)]
        write("honors/%s.json" % u["id"], {
            "data": honors, "honor": {"composeCount": sum(1 for h in honors if h["honor_acquire"]),
                                      "honorCount": len(honors)},
            "redBag": {"exist": u["id"] == "2001", "sum": 8.8, "webLink": "https://example.org/"}})
        write("userInfo/%s.json" % u["id"], reply(
            count={"composeCount": "3", "honorCount": "12", "handInCount": "2", "handInedCount": "5",
                   "fansCount": str(int(u["id"]) % 40), "concernedTrueUsers": "4", "concernedVirtualUsers": "6",
                   "inviteByCount": "1", "intimacy": "7", "jingCount": "2"},
            userInfo={"icon_url": u["icon"], "user_name": u["name"], "praise_num": str(int(u["id"]) % 97),
                      "isShowQuestion": True, "isShowAnswer": True},
            data=[{"id": bid, "img": pic(img, "jpg"), "link": link, "flag": False, "weight": 1}
                  for bid, img, link in BANNERS]))
        write("otherUser/%s.json" % u["id"], reply(
            userInfo={"icon_url": u["icon"], "user_name": u["name"], "praise_num": str(int(u["id"]) % 97),
                      "isShowQuestion": True, "isShowAnswer": True},
            count={"relateCount": 4, "honorCount": 12, "userCount": 6}, isAttention=False,
            qList=uq, aList=ua, questionGoodList=[],
            qpage={"num": 1, "size": 30, "count": 1, "rowCount": len(uq)},
            apage={"num": 1, "size": 30, "count": 1, "rowCount": len(ua)}))

    # Nobody's profile and honors: a request without a user id.
    write("mine/nobody.json", reply(
        count={k: "0" for k in ("composeCount", "honorCount", "handInCount", "handInedCount", "fansCount",
                                "concernedTrueUsers", "concernedVirtualUsers", "inviteByCount", "intimacy",
                                "jingCount")},
        userInfo={"icon_url": "", "user_name": "", "praise_num": "0", "isShowQuestion": True, "isShowAnswer": True},
        data=[{"id": bid, "img": pic(img, "jpg"), "link": link, "flag": False, "weight": 1}
              for bid, img, link in BANNERS]))
    write("honors/none.json", {"data": [], "honor": {"composeCount": 0, "honorCount": 0},
                               "redBag": {"exist": False, "sum": 0, "webLink": ""}})

    # Paths the server answers, each by one of a few kinds (see SampleRouter).
    routes = {
        "/version/approved.htm": {"file": "ops/version_approved.json"},
        "/unituser/superman.htm": {"file": "ops/superman.json"},
        "/roleFile": {"file": "records/roleFile.json"},
        # The name typed at the platform login is the name signed in with.
        "/unituser/thirdPartyLogin.htm": {"file": "ops/thirdPartyLogin.json", "echo": ["user_name"]},
        "/answer/answerMerger.htm": {"file": "ops/merger.json"},
        "/question/questionMerger.htm": {"file": "ops/merger.json"},
        "/v155/unituser/getRongcloudToken.htm": {"file": "ops/rongcloudToken.json"},
        "/virtualrole/attentionVirtualRole.htm": {"select": "state", "cases": {
            "true": {"file": "ops/attentionVirtualRole_popup.json"}},
            "default": {"file": "ops/attentionVirtualRole_plain.json"}},
        "/virtualrole/addVirtualRole.htm": {"file": "ops/addVirtualRole.json"},
        "/unituser/attentionUser.htm": {"file": "ops/attentionUser.json"},
        "/v160/unituser/userList.htm": {"search": "lists/friends.json", "param": "attentionName",
                                        "field": "userName"},
        "/v153/unituser/getUserInfo.htm": {"file": "userInfo/{userid}.json", "fallback": "mine/nobody.json"},
        "/v145/roleType/roleTypeList.htm": {"file": "ops/roleTypeList.json"},
        "/v159/question/questionList.htm": {"page": "lists/questions.json"},
        "/v163/question/getListForIndex.htm": {"page": "lists/recommended.json"},
        "/v163/question/getJingList.htm": {"page": "lists/topQuestions.json", "filter": "roleTypeId",
                                           "field": "questionType"},
        "/v163/question/dynamicList.htm": users_own("userid", {"page": "lists/dynamics.json"},
                                                    {"page": "lists/dynamicRoles.json"}),
        "/v163/answer/answerList.htm": {"file": "details/{qid}.json"},
        "/v160/answer/answerList.htm": {"file": "answerList/{qid}.json"},
        "/v154/unituser/getOtherUserInfo.htm": {"file": "otherUser/{otherUserId}.json"},
        "/v145/answer/answerImitation.htm": {"page": "honors/{user_id}.json", "fallback": "honors/none.json"},
    }
    space_fixtures(routes)
    question_page_details()
    add_recommended_feed_extras(routes)
    routes.update(asking_fixtures())
    cosplay_role_lists(routes)
    other_user_questions(routes)
    letters_and_review(routes)
    answers_to_me(routes)
    followed_users(routes)
    feedback_thread(routes)
    write("ops/updateUserName.json", reply())
    routes["/unituser/updateUserName.htm"] = {"file": "ops/updateUserName.json"}
    write("ops/spaceUpdate.json", reply())
    routes["/v154/unituser/update.htm"] = {"file": "ops/spaceUpdate.json"}
    answering_fixtures(routes)
    default_roles()
    essence_pictures(routes)
    write("routes.json", routes)
    print("wrote %d questions, %d roles, %d users into %s" % (len(questions), len(roles), len(users), OUT))
    return 0


def space_fixtures(routes):
    """Personal-space replies: approval letters by day, and other users'
    spaces with zero and large counts, a long name and answers with two
    answer entries or none."""
    kinds = [(1, 3), (2, 12), (3, 1), (1, 4), (2, 13)]
    groups = []
    for day in range(6):
        date = "2026-11-%02d" % (20 - day)
        letters = []
        for k in range(3):
            user = users[(day * 3 + k + 1) % len(users)]
            role = roles[(day * 5 + k) % len(roles)]
            kind, num = kinds[(day + k) % len(kinds)]
            letters.append({
                "id": "a%d%d" % (day, k), "roleId": role["id"], "roleName": role["name"],
                "rolePhotourl": role["photo"], "activeType": kind, "activeNum": num + day,
                "acceptUserId": users[0]["id"], "acceptUserName": users[0]["name"],
                "sendUserId": user["id"], "sendUserName": user["name"], "sendUserPhotourl": user["icon"],
                "activeTime": "%s %02d:%02d:00" % (date, 9 + k, k * 7),
                "formatActiveTime": "%s %02d:%02d:00" % (date, 9 + k, k * 7)})
        groups.append({"approveTime": date, "week": week_of(date), "approveList": letters})
    # A letter of an unknown kind and one without its role id: rows leave them out.
    groups[0]["approveList"].append(dict(groups[0]["approveList"][0], id="a-kind4", activeType=4))
    missing = dict(groups[1]["approveList"][0], id="a-norole", sendUserId=users[9]["id"],
                   sendUserName=users[9]["name"], sendUserPhotourl=users[9]["icon"])
    del missing["roleId"]
    groups[1]["approveList"].append(missing)
    write("lists/approveLetters.json", reply(list=groups, page={"num": 1, "size": 30, "count": 1,
                                                                 "rowCount": len(groups)}))
    routes["/v163/approve/getListByDate.htm"] = {"file": "lists/approveLetters.json"}

    def own_entries(q, uid):
        """The user's answers and replies on the question's page, as answer entries."""
        out = []
        for m in page_answers(details[q["id"]]):
            said = [(m, "0", "main")] + [(r, m["mainId"], "secondary") for r in m["answerSecondaryVos"]]
            for a, parent, kind in said:
                if a[kind + "FkUnitUserId"] != uid:
                    continue
                out.append({"id": a[kind + "Id"], "parentid": parent, "flag": "0", "vid": a[kind + "RoleId"],
                            "name": a[kind + "UserName"], "photourl": a[kind + "PhotoUrl"],
                            "answer": a[kind + "Answer"], "xiliNum": a[kind + "XiliNum"],
                            "fk_question_id": q["id"], "userid": uid, "roleId": a[kind + "RoleId"],
                            "userName": user_by_id[uid]["name"], "createTime": q["create_time"]})
        return out

    for u, count, name in [(users[8], {"relateCount": 0, "honorCount": 0, "userCount": 0}, users[8]["name"]),
                           (users[9], {"relateCount": 12345, "honorCount": 999, "userCount": 8888},
                            "一个名字非常非常长的路过的猫咪同学")]:
        # Two answers of the user's own on one question (an answer and a
        # reply), both as the question's page holds them.
        q = next(q for q in questions
                 if any(m["mainFkUnitUserId"] == u["id"] for m in page_answers(details[q["id"]]))
                 and len(own_entries(q, u["id"])) >= 2)
        two = dict(q, aList=own_entries(q, u["id"])[:2])
        none = dict(next(x for x in questions if x is not q), aList=[])
        uq = [q for q in questions if q["userId"] == u["id"]]
        write("otherUser/%s.json" % u["id"], reply(
            userInfo={"icon_url": u["icon"], "user_name": name, "praise_num": str(int(u["id"]) % 97),
                      "isShowQuestion": True, "isShowAnswer": True},
            count=count, isAttention=False, qList=uq, aList=[two, none], questionGoodList=[],
            qpage={"num": 1, "size": 30, "count": 1, "rowCount": len(uq)},
            apage={"num": 1, "size": 30, "count": 1, "rowCount": 2}))

def add_recommended_feed_extras(routes):
    """The recommended feed's role pool (12 roles), praise replies (one answer
    already praised today answers with a message) and the latest-questions
    list filtered by role type."""
    write("ops/attentionRolePool.json", reply(list=[role_record(r) for r in roles[:12]],
                                              page={"num": 1, "size": 50, "count": 1, "rowCount": 12}))
    write("ops/saveXiLi_ok.json", reply(xiliNum=1))
    write("ops/saveXiLi_limit.json", {"sysResp": {"code": "100001", "msg": "今天已经赞过了", "series": ""}})
    routes["/v163/virtualrole/getNeedAttentionVirtualRoleList.htm"] = {"file": "ops/attentionRolePool.json"}
    first_answer = questions[0]["aList"][0]["id"]
    routes["/v163/answer/saveXiLi.htm"] = {"select": "aid", "cases": {
        first_answer: {"file": "ops/saveXiLi_limit.json"}}, "default": {"file": "ops/saveXiLi_ok.json"}}
    routes["/v159/question/questionList.htm"] = {"page": "lists/questions.json", "filter": "searchQuestionType",
                                                 "field": "questionType"}


def answer_lists():
    """The flat answer list of every question: each main answer of the detail
    reply followed by its replies, with the same ids. Every other reply opens
    with a mention of the answer it replies to; the first question's list also
    carries an advertisement."""
    out = {}
    for n, (qid, d) in enumerate(sorted(details.items())):
        base = d["baseObj"]
        rows = []
        for m in sorted(page_answers(d), key=lambda m: int(m["mainId"])):
            rows.append({
                "id": m["mainId"], "parentid": "0", "flag": str(int(m["mainId"]) % 22), "vid": m["mainRoleId"],
                "name": m["mainUserName"], "photourl": m["mainPhotoUrl"] if int(m["mainId"]) % 4 else "",
                "answer": m["mainAnswer"], "xiliNum": m["mainXiliNum"], "fk_question_id": qid,
                "userid": m["mainFkUnitUserId"], "roleId": m["mainRoleId"],
                "userName": user_by_id[m["mainFkUnitUserId"]]["name"], "createTime": base["presentTime"],
                "honor_acquire": m["mainHonorAcquire"], "honour_type": m["mainHonourType"],
            })
            for k, s in enumerate(m["answerSecondaryVos"]):
                text = s["secondaryAnswer"]
                if "@(" not in text:
                    text = "@(%s)%s" % (s["secondaryHfUserName"], text)
                rows.append({
                    "id": s["secondaryId"], "parentid": m["mainId"], "flag": "0", "vid": s["secondaryRoleId"],
                    "name": s["secondaryUserName"], "photourl": s["secondaryPhotoUrl"], "answer": text,
                    "xiliNum": s["secondaryXiliNum"], "fk_question_id": qid, "userid": s["secondaryFkUnitUserId"],
                    "roleId": s["secondaryRoleId"], "userName": user_by_id[s["secondaryFkUnitUserId"]]["name"],
                    "hf_user_name": s["secondaryHfUserName"], "createTime": base["presentTime"],
                    "honor_acquire": s["secondaryHonorAcquire"], "honour_type": k % 2,
                })
        info = {"recommend": base["info"]["recommend"]}
        if n == 0:
            info["advertise"] = {"id": "1", "img": pic("banner_event"), "title": "脑洞大赛开始啦",
                                 "description": "参加比赛赢取限定头像", "web_link": "http://example.org/contest"}
        roles_text = ",".join("%s#%s" % (r["rolename"], r["photourl"]) for r in base["recommend"])
        out[qid] = reply(data=rows, question=base["question"], info=info, roles=roles_text)
    return out

# ---- Role-type groups for the home columns and the category pickers: more
# recommended types across both groups (some with properties), and a large
# group with Chinese names of varied initials, Latin names and a digit-led
# name. Ids 5 and up; the four types above keep theirs.
MORE_RECOMMENDED = [
    (0, "5", "明星", ["歌手", "演员"]), (0, "6", "历史", ["三国", "唐宋"]), (1, "7", "体育", []),
    (1, "8", "音乐", ["流行", "古典"]), (1, "9", "美食", []), (1, "10", "旅行", ["山水"]),
]
PICKER_GROUP = ["阿芷", "白鹭", "长安", "大鱼", "恶龙", "斗笠", "风云", "刚好", "寒星", "火羽", "海雾港", "极光",
                "凯旋", "蓝鲸", "妙笔", "南柯", "欧若", "盘古", "七弦", "人鱼", "三生", "天灯", "王庭", "西楼",
                "妖月", "战鼓", "竹蜻蜓", "橙光", "东篱", "Lumen", "Skyforge", "3月的灯塔"]


def grow_role_type_list():
    path = os.path.join(OUT, "ops", "roleTypeList.json")
    with open(path, encoding="utf-8") as f:
        obj = json.load(f)
    groups = obj["data"]
    for group, tid, name, props in MORE_RECOMMENDED:
        groups[group]["contentList"].append({
            "roleTypeId": tid, "roleTypeName": name, "id": tid, "name": name,
            "logo": pic("type_%d" % (1 + int(tid) % 4)), "recommend": True,
            "propertyList": [{"id": "%s%02d" % (tid, k + 1), "category": p} for k, p in enumerate(props)]})
    groups.append({"typeName": "全部角色分类", "contentList": [
        {"roleTypeId": str(100 + k), "roleTypeName": name, "id": str(100 + k), "name": name,
         "logo": pic("type_%d" % (1 + k % 4)), "recommend": False, "propertyList": []}
        for k, name in enumerate(PICKER_GROUP)]})
    write("ops/roleTypeList.json", obj)
    return 0


def cosplay_role_lists(routes):
    """The roles a user has played: the signed-in user's own list over two
    pages of 30 (36 roles, each once; plays left 0 to 9), and another user's list
    for every user, empty for the user with zero counts."""
    def cosplay(r, k):
        return {"roleid": r["id"], "rolename": r["name"], "photourl": r["photo"], "userid": users[0]["id"],
                "canusecount": k % 10, "rolenum": 1 + (k * 7) % 130, "xilinum": (k * 13) % 400,
                "isguanzhu": False, "answerCount": (k * 5) % 23}
    # Each role once: the sample roles, then the roles users made.
    played = roles + [{"id": r["id"], "name": r["rolename"], "photo": r["photourl"]} for r in made_roles()]
    mine = [cosplay(role, k) for k, role in enumerate(played)]
    write("lists/cosplayRolesMine.json", reply(data=mine, page={"num": 1, "size": 30, "count": 2,
                                                                "rowCount": len(mine)}))
    routes["/v163/answer/getRoleCountListByUser.htm"] = users_own(
        "userId", {"page": "lists/cosplayRolesMine.json"}, {"page": "mine/none.json"}, owner=users[0]["id"])
    for n, u in enumerate(users):
        played = [] if u is users[8] else [cosplay(roles[(n * 3 + k) % len(roles)], n + k) for k in range(3 + n % 6)]
        write("cosplayRoles/%s.json" % u["id"], reply(data=played, page={"num": 1, "size": 30, "count": 1,
                                                                       "rowCount": len(played)}))
    routes["/v163/virtualrole/getRoleListByUser.htm"] = {"page": "cosplayRoles/{userId}.json"}


def followed_users(routes):
    """Fifty-six more users with spaces of their own, whom the sample user
    follows (the follow lists, marks and counts come from the follow graph
    of scripts/fixtures/state.py). Batch unfollows always succeed."""
    first = ["星河漫游者", "一只小团子", "奶茶续命", "风吹麦浪", "安静的美男子", "周末不加班", "早睡早起",
             "柠檬不酸", "芝士就是力量", "橘猫警长", "雨后彩虹", "摸鱼专业户"]
    for k in range(56):
        uid = str(2101 + k)
        name = first[k % len(first)] + ("" if k < len(first) else str(k // len(first)))
        write("otherUser/%s.json" % uid, reply(
            userInfo={"icon_url": users[k % len(users)]["icon"], "user_name": name, "praise_num": str(k % 50),
                      "isShowQuestion": True, "isShowAnswer": True},
            count={"relateCount": k % 5, "honorCount": k % 9, "userCount": k % 7}, isAttention=False,
            qList=[], aList=[], questionGoodList=[],
            qpage={"num": 1, "size": 30, "count": 1, "rowCount": 0},
            apage={"num": 1, "size": 30, "count": 1, "rowCount": 0}))
    write("ops/cancelAttentionUser.json", reply())
    routes["/v144/unituser/cancelAttentionUser.htm"] = {"file": "ops/cancelAttentionUser.json"}


def feedback_thread(routes):
    """The feedback thread of a device: the staff's notes every device sees,
    then whatever this device posted since the server started."""
    staff = [("欢迎来到问趣岛！有任何想法都可以在这里告诉我们～", "2026-11-01 09:00:00"),
             ("新版本修复了回答列表偶尔加载不出来的问题，感谢大家的反馈。", "2026-11-20 18:30:00")]
    write("lists/feedbackStaff.json", reply(data=[
        {"id": "s%d" % (k + 1), "content": text, "create_time": when, "userid": "Service", "username": "问趣岛小妞",
         "onlykey": "Service"} for k, (text, when) in enumerate(staff)]))
    write("ops/feedbackAdd.json", reply())
    routes["/v154/feedback/feedbackList.htm"] = {"thread": "lists/feedbackStaff.json", "key": "onlykey",
                                                 "box": "feedback"}
    routes["/feedback/feedbackAdd.htm"] = {"store": "feedback", "key": "onlykey", "file": "ops/feedbackAdd.json",
                                           "fields": ["content", "userid", "username", "onlykey"]}

def answering_fixtures(routes):
    """Answering: a role's plays left by id or name (none left for every
    seventh role), and saving an answer, with the honour popup when the
    answer is given as the first role. Saved answers show in the question's
    detail from then on (the router keeps them)."""
    def plays(r):
        return dict(role_record(r), canusecount=0 if int(r["id"]) % 7 == 3 else 1 + int(r["id"]) % 5)
    write("lists/roleCounts.json", reply(data=[plays(r) for r in roles]))
    routes["/v163/unituser/getRoleCountListByIdOrName.htm"] = {
        "pick": "lists/roleCounts.json", "params": ["roleIds", "roleNames"], "fields": ["id", "rolename"]}
    write("ops/saveAnswer.json", reply(photourl="", popup=False))
    write("ops/saveAnswer_popup.json", reply(photourl="", popup=True, data=honor_record(users[0], 1)))
    routes["/v163/answer/saveAnswer.htm"] = {"select": "userName",
                                            "cases": {roles[0]["name"]: {"save": "ops/saveAnswer_popup.json"}},
                                            "default": {"save": "ops/saveAnswer.json"}}
    routes["/v163/answer/answerList.htm"] = dict(routes["/v163/answer/answerList.htm"], withSaved="qid")
    # "换一批": another five roles to play.
    write("lists/answerPageRoles.json", reply(data=[plays(r) for r in roles[5:10]]))
    routes["/v163/answer/getRoleListByAnswerPage.htm"] = {"file": "lists/answerPageRoles.json"}
    # The answered user's card: every user, and a refusal for an asker who
    # stays anonymous (the last user).
    for n, u in enumerate(users[:-1]):
        write("attention/%s.json" % u["id"], reply(
            id=u["id"], user_name=u["name"], icon_url=u["icon"], relation=["路人", "好友", "粉丝"][n % 3],
            participate=5 + n * 3, praise_num=20 + n * 7, attention=False))
    write("attention/anonymous.json", {"sysResp": {"code": "200404", "msg": "该用户匿名提问"}, "success": False,
                                       "msg": "该用户匿名提问"})
    routes["/v145/unituser/getAttention.htm"] = {"select": "attention_user",
                                                "cases": {users[-1]["id"]: {"file": "attention/anonymous.json"}},
                                                "default": {"file": "attention/{attention_user}.json",
                                                            "fallback": "attention/anonymous.json"}}


def default_roles():
    """The composer's default roles, shipped with the app as the data
    resource "DefaultRole.json": the sample roles with pictures of their own
    among the app's resources ("default_role_<id>", drawn by draw_pictures.py)."""
    out = [{"id": r["id"], "roleName": r["name"], "photourl": "default_role_%s" % r["id"], "sourceType": 1,
            "canusecount": 0} for r in roles]
    path = os.path.join(ROOT, "resources", "DefaultRole.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


# ---- Published essence pictures: documents in the app's writer's format
# (every member of each record, absent values as null), with the answers of
# a question page, read back by the essence lists.
ESSENCE_MAIN_KEYS = (
    "mainHonorAcquire mainHonourType answerSecondaryVos mainSortNum mainXiliNum mainParentId mainFlag mainUserName "
    "mainHfUserName mainId mainRoleId mainAnswer mainInvite mainFkQuestionId mainFkUnitUserId mainLevel "
    "mainPhotoUrl mainMyUser jingCount mainIsNew self specialHonor isTop couldSettingTop showSettingTop options "
    "mainAnswerTopViewType showToolView showChildCount checked viewHeight xilied boringed").split()
ESSENCE_REPLY_KEYS = (
    "secondaryId secondaryXiliNum secondaryRoleId secondaryHonorAcquire secondaryHonourType secondaryHfUserName "
    "secondaryUserName secondaryFkQuestionId secondaryAnswer secondaryFlag secondaryParentId secondarySortNum "
    "secondaryFkUnitUserId secondaryPhotoUrl secondaryInvite secondaryLevel secondaryMyUser jingCount "
    "secondaryIsNew self specialHonor options showLoadMoreText showToolView showLoadMore checked viewHeight "
    "xilied boringed").split()
ESSENCE_QUESTION_KEYS = (
    "currentShowOptionType id flag title newsTitle newsid question webLink number rolenum create_time update_time "
    "startDateTime endDateTime fk_unit_user_id fk_virtual_role_id userName questionType questionTypeName "
    "photo_url photo_width photo_height qq weixin sina rolenames answer version roles mark badCount photoHeight "
    "photoWidth photoUrl questionId questionName replyNumber roleNum typeId typeName userId roleId "
    "questionContent property isReplay pass auditState aList userState conditionState titleCanUseCount "
    "viewHeight").split()


def essence_record(keys, values):
    return {k: values.get(k) for k in keys}


def essence_document(q, mains, photo):
    """The document of one picture: the question and its chosen answers,
    each with up to two replies; heights as measured on a 375-point screen
    (the readers measure again)."""
    data = []
    for k, m in enumerate(mains):
        replies = [essence_record(ESSENCE_REPLY_KEYS, {
            "secondaryId": "%s-%d" % (m["id"], j), "secondaryUserName": users[(k + j + 1) % 10]["name"],
            "secondaryHfUserName": m["name"], "secondaryAnswer": text, "secondaryFkQuestionId": q["id"],
            "secondaryXiliNum": j, "options": [], "checked": False, "viewHeight": 60.5, "xilied": False,
            "boringed": False, "secondaryInvite": False, "showLoadMore": False, "showToolView": False,
            "secondaryHonorAcquire": False, "secondaryIsNew": False, "secondaryHonourType": 0, "secondaryLevel": 0,
            "jingCount": 0}) for j, text in enumerate(["哈哈哈,说得太对了!", "我不同意,换我来:\"这题我会\"。"][:1 + k % 2])]
        data.append(essence_record(ESSENCE_MAIN_KEYS, {
            "mainId": m["id"], "mainUserName": m["userName"], "mainAnswer": m["answer"], "mainFkQuestionId": q["id"],
            "mainPhotoUrl": m["photourl"], "mainFkUnitUserId": m["userid"], "mainRoleId": m["roleId"],
            "mainXiliNum": m["xiliNum"], "answerSecondaryVos": replies, "options": [], "checked": True,
            "viewHeight": 80.0, "xilied": False, "boringed": False, "mainHonorAcquire": False, "mainInvite": False,
            "isTop": False, "couldSettingTop": False, "showSettingTop": False, "showToolView": False,
            "mainHonourType": 0, "mainLevel": 0, "jingCount": 0, "mainAnswerTopViewType": 0, "showChildCount": 0}))
    question = essence_record(ESSENCE_QUESTION_KEYS, {
        "id": q["id"], "questionId": q["id"], "title": q["title"], "questionName": q["title"],
        "question": q["question"], "questionContent": q["question"], "photo_url": photo,
        "photoUrl": photo, "userName": q["user_name"], "userId": q["userId"],
        "questionType": q["questionType"], "roles": [], "aList": [], "currentShowOptionType": 0, "flag": 0,
        "pass": 1, "auditState": 1, "mark": False, "isReplay": False, "viewHeight": 0, "userState": "",
        "conditionState": ""})
    return json.dumps({"data": data, "question": question}, ensure_ascii=False, indent=2)


def essence_pictures(routes):
    """35 published pictures over the question categories (two pages of 30),
    made by every user but the last, each under the role of its first
    answer; the three essence lists and the per-user count read them."""
    pictures = []
    for k, q in enumerate([q for q in questions if q["aList"]][:35]):
        maker = users[k % 9]
        pictures.append({
            "id": str(5001 + k), "userId": maker["id"], "user_name": maker["name"],
            "roleId": q["aList"][0]["roleId"], "roleName": q["aList"][0]["name"],
            "categoryId": q["questionType"], "questionId": q["id"], "questionName": q["title"],
            "questionContent": q["question"], "createTime": q["create_time"], "updateTime": q["create_time"],
            "status": True,
            "text": essence_document(q, q["aList"][:1 + k % 3], q["photo_url"] or pic("question_%d" % (k % 4), "jpg"))})
    write("lists/essencePictures.json", {"data": pictures})
    routes["/questionGood/questionGoodList.htm"] = {"page": "lists/essencePictures.json"}
    routes["/v163/question/myQuestionGoodList.htm"] = users_own(
        "userId", {"page": "lists/essencePictures.json", "filter": "userId", "field": "userId"},
        {"page": "mine/none.json"})
    routes["/v163/question/getQuestionGoodListByRole.htm"] = {"page": "lists/essencePictures.json",
                                                              "filter": "roleName", "field": "roleName"}
    # A user's count is the rows of the user's own list.
    write("ops/essenceCount.json", reply(data=0))
    routes["/v163/answer/getCountByQuestionGood.htm"] = {"file": "ops/essenceCount.json", "listCounts": {
        "fields": {"data": {"path": "/v163/question/myQuestionGoodList.htm", "params": {"userId": "userId"}}}}}

# ---- The roles of one role type, page by page, with the type itself: the
# four types above on one page each, "明星" over three pages of 30 (some roles
# without categories), "体育" empty, and "美食" answered
# without its type. Any other type is empty.
STAR_SURNAMES = ["林", "周", "陈", "叶", "苏", "顾", "沈", "江", "许", "秦"]
STAR_GIVEN = ["小星", "一鸣", "若曦", "子墨", "思远", "语桐", "浩然", "晚晴"]


def role_lists_by_type():
    def type_record(tid, name):
        return {"roleTypeId": tid, "roleTypeName": name, "id": tid, "name": name,
                "logo": pic("type_%d" % (1 + (int(tid) - 1) % 4))}

    cases = {}
    for tid, tname, _ in ROLE_TYPES:
        rows = [role_record(r) for r in roles if r["typeId"] == tid]
        for k, row in enumerate(rows):
            row["roleCount"] = row["questionCount"] if k % 2 else 0
        write("roleTypes/%s.json" % tid, reply(data=rows, roleType=type_record(tid, tname)))
        cases[tid] = {"page": "roleTypes/%s.json" % tid}
    stars = []
    for k in range(75):
        name = STAR_SURNAMES[k % len(STAR_SURNAMES)] + STAR_GIVEN[k // len(STAR_SURNAMES) % len(STAR_GIVEN)]
        row = {"id": str(1101 + k), "rolename": name, "photourl": pic("role_%d" % (1101 + k)),
               "fk_role_type_id": "5", "roleTypeName": "明星", "roleCount": (k * 7) % 40,
               "questionCount": (k * 3) % 25, "attentionCount": 100 + (k * 37) % 2000, "attention": 0}
        if k % 5 != 2:
            row["role_type_names"] = "明星" if k % 3 else "歌手,演员"
        stars.append(row)
    write("roleTypes/5.json", reply(data=stars, roleType=type_record("5", "明星")))
    cases["5"] = {"page": "roleTypes/5.json"}
    write("roleTypes/empty.json", reply(data=[], roleType=type_record("7", "体育")))
    cases["7"] = {"page": "roleTypes/empty.json"}
    write("roleTypes/9.json", reply(data=[dict(role_record(r), id=str(1201 + k), role_type_names="")
                                          for k, r in enumerate(roles[:4])]))
    cases["9"] = {"page": "roleTypes/9.json"}
    write("roleTypes/none.json", reply(data=[]))
    path = os.path.join(OUT, "routes.json")
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    routes["/v163/roleType/getRoleListByType.htm"] = {"select": "roleTypeId", "cases": cases,
                                                     "default": {"page": "roleTypes/none.json"}}
    write("routes.json", routes)
    return 0


def honor_deletion():
    """Deleting honors takes them out of the user's honor list for the rest
    of the server's run."""
    path = os.path.join(OUT, "routes.json")
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    routes["/v144/honor/delHonor.htm"] = {"remove": "honors/{userId}.json", "fallback": "honors/none.json",
                                          "param": "ids", "field": "role_id"}
    write("routes.json", routes)
    return 0

def other_user_questions(routes):
    """Another user's questions (flag 1): every user's own questions, then
    questions under review and rejected; the long-named user has three pages
    of 30, the first opening with one under review and one rejected. Rows
    under review or rejected have ids of their own ("5..."), approved ones
    the ids the question page knows."""
    for n, u in enumerate(users):
        own = [q for q in questions if q["userId"] == u["id"]]
        count = 75 if u is users[9] else len(own) + 2
        others = [questions[(n * 11 + k) % len(questions)] for k in range(len(questions))]
        others = [q for q in others if q["userId"] != u["id"]]
        rows = []
        for k in range(count):
            q = own[k] if k < len(own) else others[(k - len(own)) % len(others)]
            pass_value = 1 if k < len(own) else (0, -1, 1)[k % 3]
            if u is users[9] and k < 2:
                pass_value = (0, -1)[k]
            if pass_value == 1 and (k - len(own)) >= len(others):
                pass_value = 0  # one row per question
            if pass_value == 1:
                row = dict(q)
            else:
                # Not yet public: a question of its own, in words of its own.
                row = dict(q, id="5%02d%03d" % (n, k), aList=[],
                           question=question_text(role_by_id[q["roleId"]], k % len(QUESTION_STEMS)))
            row["pass"] = pass_value
            rows.append(row)
        write("otherQuestions/%s.json" % u["id"], {"data": rows})
    routes["/v154/question/otherQuestionList.htm"] = {"select": "flag", "cases": {
        "1": {"page": "otherQuestions/{userid}.json", "fallback": "otherQuestions/%s.json" % users[9]["id"]}},
        "default": {"page": "otherQuestions/%s.json" % users[9]["id"]}}

def letters_and_review(routes):
    """The invitation letters of the signed-in user (40 questions over two
    pages of 30: approved ones with the question page's ids, some under review
    and rejected), and the review cards: 12 on the first page, 5 on the
    second, none after; votes are taken and answered with success."""
    rows = []
    for k in range(40):
        q = questions[(k * 5) % len(questions)]
        pass_value = (1, 0, 1, -1)[k % 4]
        row = dict(q) if pass_value == 1 else dict(q, id="6%03d" % k, aList=[])
        row["pass"] = pass_value
        if pass_value == 1 and any(r["id"] == row["id"] for r in rows):
            continue
        rows.append(row)
    write("lists/inviteLetters.json", {"data": rows})
    routes["/v145/question/inviteReplay.htm"] = users_own(
        "userId", {"page": "lists/inviteLetters.json"}, {"page": "mine/none.json"}, owner=users[0]["id"])

    def cards(page, count):
        out = []
        for k in range(count):
            q = questions[(page * 17 + k * 3) % len(questions)]
            out.append({"id": "7%d%02d" % (page, k), "photo": q["photo_url"], "title": q["title"],
                        "question": q["question"], "supposeCount": str(k * 3), "opposeCount": str(k),
                        "userId": q["userId"], "userName": q["user_name"]})
        return out
    write("audit/list_1.json", reply(list=cards(1, 12)))
    write("audit/list_2.json", reply(list=cards(2, 5)))
    write("audit/list_empty.json", reply(list=[]))
    write("ops/audit.json", reply())
    routes["/audit/list.htm"] = {"select": "str_num", "cases": {
        "": {"file": "audit/list_1.json"}, "1": {"file": "audit/list_1.json"}, "2": {"file": "audit/list_2.json"}},
        "default": {"file": "audit/list_empty.json"}}
    routes["/audit/audit.htm"] = {"file": "ops/audit.json"}

def answers_to_me(routes):
    """The answers to the signed-in user over two pages of 30 (45 rows):
    main answers to the user's questions and replies to the user's answers
    (parentId the main answer's id) by other users, kept to the days of
    startTime and terminalTime when given. Other users and a request without
    a user get an empty list."""
    me = users[0]
    # Taken from the question pages, which hold every one of them: the
    # answers of others to the user's questions, and the replies of others
    # to the user's answers.
    mains, replies = [], []
    for q in questions:
        for m in page_answers(details[q["id"]]):
            if q["userId"] == me["id"] and m["mainFkUnitUserId"] != me["id"]:
                mains.append((q, m["mainId"], "0", m["mainFkUnitUserId"], m["mainRoleId"], m["mainAnswer"],
                              m["mainXiliNum"]))
            if m["mainFkUnitUserId"] == me["id"]:
                for r in m["answerSecondaryVos"]:
                    if r["secondaryFkUnitUserId"] != me["id"]:
                        replies.append((q, r["secondaryId"], m["mainId"], r["secondaryFkUnitUserId"],
                                        r["secondaryRoleId"], r["secondaryAnswer"], r["secondaryXiliNum"]))
    rows = []
    for k in range(45):
        reply_row = k % 3 == 2 or not mains
        q, aid, parent, uid, rid, text, xili = (replies if reply_row else mains).pop(0)
        other = user_by_id[uid]
        rows.append({
            "id": aid, "questionId": q["id"], "parentId": parent,
            "hfUserName": me["name"] if reply_row else "", "userId": other["id"], "userName": other["name"],
            "roleId": rid, "title": q["title"], "question": q["question"],
            "answer": text, "createTime": q["create_time"],
            "fk_unit_user_id": me["id"], "questionType": q["questionType"], "photo_url": q["photo_url"],
            "number": q["number"], "roleNum": q["rolenum"], "xiliNum": xili, "flag": "0", "pass": 1})
    for u in users:
        write("answerToMe/%s.json" % u["id"], {"data": rows if u is me else []})
    write("answerToMe/none.json", {"data": []})
    routes["/v161/answer/userByAnswer.htm"] = {"page": "answerToMe/{userId}.json",
                                               "fallback": "answerToMe/none.json", "dateField": "createTime",
                                               "from": "startTime", "to": "terminalTime"}


# Roles users made themselves, which the sample user follows.
MADE_ROLES = ["小镇邮差", "猫咖店长", "夜班司机", "天台画家", "旧书摊老板", "深海潜水员",
              "便利店店员", "星空观测员", "山村教师", "咖啡师阿澄", "灯塔看守人", "街角琴师"]


def made_roles():
    return [{"id": str(1901 + k), "rolename": name, "photourl": pic("role_%d" % (1901 + k)),
             "rolenum": str((k * 11) % 40), "attentionCount": 5 + k, "canusecount": 1}
            for k, name in enumerate(MADE_ROLES)]


def role_table():
    """The one table of roles: every role a list shows, once, as a row of a
    role list (the sample roles, the roles users made, then the stars and
    the other roles of the larger role types). Read after role_lists_by_type."""
    rows = [role_record(r) for r in roles] + made_roles()
    for rel in ("roleTypes/5.json", "roleTypes/9.json"):
        with open(os.path.join(OUT, rel), encoding="utf-8") as f:
            rows += json.load(f)["data"]
    table, seen = [], set()
    for row in rows:
        if row.get("id") and row["id"] not in seen:
            seen.add(row["id"])
            table.append(row)
    return table


def banned_question():
    """A question whose page finds the user banned in its category for
    2 h 30 min 10 s (the server's time against the ban's end): a copy of the
    page of question 3102 under its own id."""
    with open(os.path.join(OUT, "details", "3102.json"), encoding="utf-8") as f:
        detail = json.load(f)
    base = detail["baseObj"]
    base["question"] = dict(base["question"], id="3105")
    for group in ("answerNew", "answerAttention", "answer"):
        for main in base[group]:
            main["mainFkQuestionId"] = "3105"
            for second in main["answerSecondaryVos"]:
                second["secondaryFkQuestionId"] = "3105"
    base["presentTime"] = "2026-12-12 12:00:00"
    base["failureTime"] = "2026-12-12 14:30:10"
    write("details/3105.json", detail)


def question_page_actions():
    """What the question page asks of answers and questions: praise (already
    answered), boring marks, a wrong-head-image report, pinning, deleting an
    answer or reply (gone from every detail for the rest of the server's run)
    and deleting a question (gone from the question list)."""
    path = os.path.join(OUT, "routes.json")
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    write("ops/answerBad.json", reply())
    write("ops/questionBad.json", reply())
    write("ops/errorPhoto.json", reply())
    write("ops/answerStick.json", reply())
    write("ops/answerDelete.json", reply())
    routes["/v155/answerBad/addAnswerBad.htm"] = {"file": "ops/answerBad.json"}
    routes["/v155/questionBad/addQuestionBad.htm"] = {"file": "ops/questionBad.json"}
    routes["/errorphoto/addErrorPhoto.htm"] = {"file": "ops/errorPhoto.json"}
    routes["/answer/stick.htm"] = {"file": "ops/answerStick.json"}
    routes["/answer/answerDelete.htm"] = {"remove": "ops/answerDelete.json", "param": "aid", "field": "aid"}
    routes["/v163/answer/answerList.htm"] = dict(routes["/v163/answer/answerList.htm"],
                                                 dropAnswers="ops/answerDelete.json")
    routes["/v144/question/delQuestion.htm"] = {"remove": "lists/questions.json", "param": "questionId",
                                                "field": "id"}
    # Sharing a question: the share star's popup for the first role, none for the others.
    write("ops/shareHonor_popup.json", reply(popup=True, data=honor_record(users[0], 2)))
    write("ops/shareHonor_plain.json", reply(popup=False))
    routes["/honor/shareHonor.htm"] = {"select": "virtualrole",
                                       "cases": {roles[0]["name"]: {"file": "ops/shareHonor_popup.json"}},
                                       "default": {"file": "ops/shareHonor_plain.json"}}
    write("routes.json", routes)


def paging_role_type():
    """More questions put to the roles of the first type, listed after all
    the others: with them the type has three pages of thirty in the latest
    list, so the list pages to its end, and every third of them has no
    answer yet (the unanswered rows and an empty question page)."""
    path = os.path.join(OUT, "lists", "questions.json")
    with open(path, encoding="utf-8") as f:
        listed = json.load(f)
    type_id, type_name, _ = ROLE_TYPES[0]
    cast = [r for r in roles if r["typeId"] == type_id]
    next_answer = 95000
    for k in range(46):
        qid = str(3201 + k)
        asked = cast[k % len(cast)]
        asker = users[(k + 3) % len(users)]
        mains = []
        for a in range(0 if k % 3 == 2 else 1 + k % 2):
            next_answer += 1
            role = cast[(k + a + 1) % len(cast)]
            user = users[(k + a + 5) % len(users)]
            mains.append({
                "mainId": str(next_answer), "mainParentId": "0", "mainFkQuestionId": qid,
                "mainRoleId": role["id"], "mainUserName": role["name"], "mainFkUnitUserId": user["id"],
                "mainPhotoUrl": role["photo"], "mainAnswer": ANSWER_LINES[(k + a) % len(ANSWER_LINES)],
                "mainXiliNum": (k * 3 + a) % 20, "mainFlag": "0", "mainLevel": k % 5, "mainHonorAcquire": False,
                "mainHonourType": 0, "mainInvite": False, "jingCount": 0, "self": "0", "specialHonor": "",
                "isTop": False, "mainSortNum": str(a + 1), "mainIsNew": "0", "answerSecondaryVos": []})
        when = stamp(k, k * 17)
        q = {
            "id": qid, "title": asked["name"], "question": question_text(asked, k % len(QUESTION_STEMS)),
            "number": len(mains), "rolenum": 1, "create_time": when, "update_time": when,
            "fk_unit_user_id": asker["id"], "userId": asker["id"], "user_name": asker["name"],
            "fk_virtual_role_id": asked["id"], "roleId": asked["id"], "questionType": type_id,
            "questionTypeName": type_name, "typeId": type_id, "typeName": type_name, "photo_url": "",
            "photo_width": 0, "photo_height": 0, "rolenames": "%s:%s#%s" % (asked["id"], asked["name"], asked["photo"]),
            "pass": 1, "flag": 0,
            "aList": [{"id": m["mainId"], "parentid": "0", "flag": "0", "vid": m["mainRoleId"], "name": m["mainUserName"],
                       "photourl": m["mainPhotoUrl"], "answer": m["mainAnswer"], "xiliNum": m["mainXiliNum"],
                       "fk_question_id": qid, "userid": m["mainFkUnitUserId"], "roleId": m["mainRoleId"],
                       "userName": user_by_id[m["mainFkUnitUserId"]]["name"], "createTime": when} for m in mains],
        }
        listed["data"].append(q)
        write("details/%s.json" % qid, reply(baseObj={
            "success": True, "question": q, "answerNew": [], "answerAttention": [], "answer": mains,
            "recommend": [{"id": asked["id"], "rolename": asked["name"], "photourl": asked["photo"],
                           "fk_role_type_id": type_id, "roleTypeName": type_name}],
            "info": {"recommend": []}, "presentTime": "2026-12-12 12:00:00", "failureTime": "2026-12-01 00:00:00"}))
        write("answerList/%s.json" % qid, reply(data=q["aList"], question=q, info={"recommend": []},
                                                roles="%s#%s" % (asked["name"], asked["photo"])))
    write("lists/questions.json", listed)


def part_fixtures():
    """Each file in scripts/fixtures/ adds the replies of one part of the app:
    its extend(base, routes) writes files with base.write and adds routes.
    Files run in name order, after everything above."""
    import glob
    import importlib.util
    path = os.path.join(OUT, "routes.json")
    with open(path, encoding="utf-8") as f:
        routes = json.load(f)
    base = sys.modules[__name__]
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
    for file in sorted(glob.glob(os.path.join(folder, "*.py"))):
        name = os.path.splitext(os.path.basename(file))[0]
        found = importlib.util.spec_from_file_location("fixtures_" + name, file)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        module.extend(base, routes)
    write("routes.json", routes)


if __name__ == "__main__":
    sys.exit(main() or grow_role_type_list() or role_lists_by_type() or honor_deletion()
             or banned_question() or question_page_actions()
             or paging_role_type() or part_fixtures())

