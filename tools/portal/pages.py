"""The start page and the sample pages, which between them use every element of the format."""

import hashlib
from urllib.parse import quote, unquote, urlsplit

import pictures
from compiled import element
from exchange import (CENTRE, FULL_WIDTH, GROUP, LARGE, LINK, MIDDLE, RIGHT, SMALL, Answer, download, failure,
                      heading, note, package, page, panel, section, tab_page, text)

LOGIN_STATE, AUTO_LOGIN = 101, 120  # Ids of param elements.
TRANSCODER_ADDRESS, TAB_INFO_ADDRESS = 2, 3
PAGE_PARAMETER = 2                  # The type of a param that the browser sends back.
RULE, BOX = 1, 2                    # The borders of a block: below it, and all round.
PALE_BLUE = 0x9DB8D9
SECURITY_CODE = "2468"
INDENT = "\u3000\u3000"

ROUTES = {}

SAMPLES = {
    "text": ("文字与排版", "字号、颜色、对齐和锚点"),
    "pictures": ("图片", "随页图片、后到的图片和大图"),
    "blocks": ("区块与标签", "折叠、分组和标签页"),
    "form": ("表单", "输入、选择和提交"),
    "login": ("登录", "记住密码，切换首页"),
    "upload": ("上传", "发一张照片或一个文件"),
    "attachment": ("下载", "保存一个附件"),
    "commands": ("页面命令", "提示、跳转和快捷菜单"),
    "long": ("长文", "边到边显示的长页面"),
}

NEWS = [
    ("dawn", "山间晨雾迎来最佳观赏期", "入秋以来，山区早晚温差加大，清晨常有云海。摄影爱好者天不亮就上了山，等第一缕阳光越过山脊。"),
    ("noon", "城郊绿道全线贯通", "全长四十二公里的绿道今天开放，串起六座公园和三处湿地，沿途设有驿站，可以骑行，也可以慢慢走。"),
    ("dusk", "今晚西天可见双星伴月", "日落后半小时，金星和木星将出现在弯月两侧。找一处西面开阔的地方，不用望远镜也能看清。"),
]

PARAGRAPH = "清晨的山路还带着露水，我们沿着溪流一直向上走，两岸的竹林在风里沙沙作响，远处传来几声鸟鸣，转过一道弯，云海忽然铺满了整个山谷，大家都停下脚步。"


def route(*paths):
    def register(function):
        ROUTES.update(dict.fromkeys(paths, function))
        return function
    return register


def answer(request):
    """The page at one of the portal's own addresses. Whatever else carries search words is a search."""
    if request.path in ROUTES:
        return ROUTES[request.path](request)
    if "word" in request.query or "u" in request.query:
        return search(request)
    return failure(request, "门户上没有这个页面。")


def link(request, label, path, **attributes):
    return text(label, link=request.origin + path, **attributes)


def sample_link(request, name):
    title, summary = SAMPLES[name]
    return link(request, title, f"/sample/{name}.gbza") + note("  " + summary, follow=1)


def landscape(request, scene, width, height):
    return pictures.landscape(scene, width * request.unit, height * request.unit)


def late_picture(request, scene, **attributes):
    """One that is not in the package: the browser fetches it after the text."""
    return element("img", src=f"{request.origin}/picture.png?scene={scene}", **attributes)


def wap_address(request):
    return f"http://wap.localhost:{urlsplit(request.url).port or 80}/index.wml"


# The start page

@route("/bbs-common/mobile.mo")
def configuration(request):
    return package([element("param", id=TRANSCODER_ADDRESS, value=request.origin + "/parse/"),
                    element("param", id=TAB_INFO_ADDRESS, value=request.origin + "/tabinfo.gbza")])


@route("/tabinfo.gbza")
def tab_info(request):
    tabs = [("首页", "home", 1), ("新闻", "news", 4), ("示例", "samples", 1), ("岚坡", "forum", 2)]
    return package([element("tabdata", *(
        element("pagedata", label=label, link=f"{request.origin}/tab/{name}.gbza", type=search_type,
                checked=name == "home") for label, name, search_type in tabs))])


def greeting(request, user):
    if user:
        return text(f"你好，{user} ") + text("退出登录", cmd="{logout}", follow=1)
    return text("欢迎使用掌上塔诺 ") + link(request, "登录", "/sample/login.gbza", follow=1)


def user_of(request):
    return unquote(request.cookie("user"))


def account_block(request):
    """Follows the login without being loaded again."""
    return (element("data", greeting(request, ""), ctype="account", type=0)
            + panel(request, greeting(request, user_of(request)), load="account"))


@route("/tab/home.gbza")
def home_tab(request):
    return tab_page(
        request,
        element("img", stock="@1", width=216, height=48, align=CENTRE),
        account_block(request),
        section(request, "常用", text("输入网址", cmd="{enterurl}"), text(" ", follow=1),
                text("我的书签", cmd="{collect}", follow=1), text(" ", follow=1),
                text("WAP站点", link=wap_address(request), follow=1)),
        section(request, "今日要闻", *(link(request, title, f"/news/article.gbza?n={number}")
                                       for number, (_, title, _) in enumerate(NEWS))),
        element("func", type=1),
        pictures=[landscape(request, "dawn", 216, 48)])


@route("/tab/news.gbza")
def news_tab(request):
    def row(number, title, story):
        thumbnail = element("block", element("img", stock=f"@{number + 1}", width=44, height=44), width=-23)
        words = element("block", text(title), note(story[:11] + "…"), width=-76, follow=1)
        return element("block", thumbnail, words, select=LINK, border=RULE, width=FULL_WIDTH,
                       link=f"{request.origin}/news/article.gbza?n={number}")

    return tab_page(request, *(row(number, title, story) for number, (_, title, story) in enumerate(NEWS)),
                    pictures=[landscape(request, scene, 44, 44) for scene, _, _ in NEWS])


@route("/tab/samples.gbza")
def samples_tab(request):
    return tab_page(request, panel(request, *(sample_link(request, name) for name in SAMPLES)))


@route("/tab/forum.gbza", "/lanpo/subjectlist.gbza")
def forum(request):
    def topic(icon, title, path):
        return element("img", stock=icon, valign=MIDDLE) + link(request, title, path, follow=1, valign=MIDDLE)

    return page(
        request, "岚坡",
        element("img", stock="#bbslogo", align=CENTRE),
        account_block(request),
        section(request, "热门贴子", topic("#forum", "周末去哪儿爬山", "/sample/long.gbza?n=12"),
                topic("#attach", "新手指南（附件）", "/sample/attachment.gbza"),
                topic("#forum", "来报个到吧", "/sample/form.gbza")),
        panel(request, element("img", stock="#user"), text("发一张照片", cmd="{postpic}", follow=1)))


@route("/news/article.gbza")
def article(request):
    number = int(request.query.get("n", 0)) % len(NEWS)
    scene, title, story = NEWS[number]
    return page(
        request, title, heading(title), note("塔诺新闻"),
        late_picture(request, scene, width=200, height=120, bigpic=1, align=CENTRE),
        text(INDENT + story), text(INDENT + PARAGRAPH), element("line"),
        link(request, "下一篇", f"/news/article.gbza?n={(number + 1) % len(NEWS)}"))


def search(request):
    words = request.query.get("word", request.query.get("u", ""))
    found = [name for name, texts in SAMPLES.items()
             if any(word in name + "".join(texts) for word in words.split())]
    return page(request, f"搜索：{words}", text(f"搜索“{words}”", bold=1),
                note(f"找到 {len(found)} 个页面" if found else "没有找到，看看这些吧"), element("line"),
                *(sample_link(request, name) for name in found or SAMPLES))


@route("/picture.png")
def picture(request):
    scene = request.query.get("scene", "noon")
    is_large = request.records.picture
    return Answer("image/png", pictures.landscape(scene, 400, 240) if is_large else landscape(request, scene, 200, 120))


# Samples

@route("/sample/text.gbza")
def text_sample(request):
    return page(
        request, "文字与排版", element("anchor", name="top"),
        text("大号", fontsize=LARGE), text(" 中号", follow=1), text(" 小号", fontsize=SMALL, follow=1),
        text(" 粗体", bold=1, follow=1), text(" 彩色", color=0xE0603A, follow=1),
        text("居中", align=CENTRE), text("靠右", align=RIGHT), element("line", color=PALE_BLUE, width=2),
        text("一段话里可以"), element("a", text("夹着链接", link="@end", follow=1)),
        text("，中文和 English words 一起换行。", follow=1),
        *(text(INDENT + PARAGRAPH) for _ in range(5)),
        element("anchor", name="end"), text("回到页首", link="@top"))


@route("/sample/pictures.gbza")
def picture_sample(request):
    return page(
        request, "图片", text("随页面一起到达："),
        *(element("img", stock=f"@{number + 1}", width=64, height=44, follow=number > 0) for number in range(3)),
        text("文字之后到达，点开看大图："), late_picture(request, "dusk", width=200, height=120, bigpic=1),
        text("大小事先不知道："), late_picture(request, "noon"), note("图片到此为止"),
        pictures=[landscape(request, scene, 64, 44) for scene in pictures.SCENES])


@route("/sample/blocks.gbza")
def block_sample(request):
    return page(
        request, "区块与标签",
        element("linkgroup", *(element("tablink", label=SAMPLES[name][0][:2], checked=name == "blocks",
                                       link=f"{request.origin}/sample/{name}.gbza")
                               for name in ("blocks", "text", "pictures"))),
        section(request, "展开的一节", text("点标题可以收起。")),
        section(request, "收起的一节", text("藏在里面的文字。"), opened=False),
        panel(request, text("带边框的一组"), link(request, "组里的链接", "/sample/text.gbza"),
              select=GROUP, border=BOX, color=PALE_BLUE),
        element("block", text("得到焦点才展开", bold=1), text(PARAGRAPH), select=GROUP, shrink=1, collapse=1),
        element("tab", element("subpage", text("今天晴，18 到 26 度。"), label="今天", checked=1),
                element("subpage", text("明天有小雨，记得带伞。"), label="明天")),
        # Browsers pass over these two with all that is in them.
        element("dialog", "不显示"), element("collapse", text("不显示")))


@route("/sample/section.gbza")
def section_sample(request):
    """Six rows, a closed section of fifteen and as many rows after it as `after` asks."""
    def rows(label, count):
        return (text(f"{label}{number + 1}") for number in range(count))
    after = min(int(request.query.get("after", 12)), 1000)
    return page(request, "一节", *rows("前行", 6), section(request, "中间一节", *rows("节内", 15), opened=False),
                *rows("后行", after))


@route("/sample/form.gbza")
def form_sample(request):
    def choice(kind, label, **attributes):
        return element(kind, valign=MIDDLE, **attributes) + text(label + " ", follow=1, valign=MIDDLE)

    cities = (element("listboxitem", city, value=value, checked=value == "hz")
              for city, value in [("北京", "bj"), ("上海", "sh"), ("杭州", "hz"), ("成都", "cd")])
    return page(request, "表单", element("param", id=1, type=PAGE_PARAMETER, value="form"), element(
        "form",
        text("昵称"), element("field", name="nick", value="小塔", maxlen=16),
        text("年龄"), element("field", name="age", digionly=1, size=6),
        text("城市"), element("listbox", *cities, name="city"),
        choice("radio", "步行", name="way", value="walk", checked=1),
        choice("radio", "骑车", name="way", value="ride", follow=1),
        choice("checkbox", "订阅新闻", name="news", value="1"),
        text("生日"), element("datepicker", name="birthday"),
        text("留言"), element("field", "你好", name="message", lines=3, noempty=1),
        element("field", name="source", value="sample", hide=1),
        element("submit", "提交", name="go", value="send"), element("reset", "清空", follow=1),
        link=request.origin + "/sample/echo.gbza", method=2))


@route("/sample/upload.gbza")
def upload_sample(request):
    return page(request, "上传", element(
        "form", text("选一个 1M 以内的文件："), element("filepicker", name="file"), element("submit", "上传"),
        link=request.origin + "/sample/echo.gbza", method=2), text("用照片上传页", cmd="{postpic}"))


@route("/sample/echo.gbza", "/phone/ilanpocommit.gbza")
def echo(request):
    records = request.records
    lines = [f"{name}={value}" for name, value in records.fields.items()]
    lines += [f"#{number}={value}" for number, value in records.values.items()]
    lines += [f"参数{number}={value}" for number, value in records.parameters.items()]
    for name, content in records.files:
        lines += [name, f"{len(content)} 字节", "MD5 " + hashlib.md5(content).hexdigest()[:8]]
    return page(request, "已收到", heading("门户收到了"), *map(text, lines))


@route("/sample/login.gbza")
def login_sample(request, complaint=""):
    return page(request.at(request.origin + "/sample/login.gbza"), "登录", element(
        "form", text(complaint or "随便填一个用户名和密码。"),
        text("用户名"), element("field", name="user"), text("密码"), element("field", name="password", password=1),
        text("验证码（可不填）"), element("seccode", name="code", link=request.origin + "/sample/code.gbza"),
        element("submit", "确认登录"), link=request.origin + "/sample/enter.gbza", method=2))


@route("/sample/code.gbza")
def security_code(request):
    return page(request.at(request.origin + "/sample/login.gbza"), "登录", pictures=[pictures.security_code(SECURITY_CODE)])


@route("/sample/enter.gbza")
def enter(request):
    fields = request.records.fields
    if not fields.get("user") or not fields.get("password"):
        return login_sample(request, "请填写用户名和密码。")
    if fields.get("code", "") not in ("", SECURITY_CODE):
        return login_sample(request, "验证码不对。")
    return welcome(request, fields["user"])


@route("/sample/resume.gbza")
def resume_login(request):
    return welcome(request, request.query_in("utf-8").get("user", ""))  # As the portal wrote it.


def welcome(request, user):
    return page(
        request, "登录成功", element("cookie", name="user", value=quote(user)),
        element("data", greeting(request, ""), ctype="account", type=0),
        element("data", greeting(request, user), ctype="account", type=1),
        element("param", id=LOGIN_STATE, value="1"),
        element("param", id=AUTO_LOGIN, value=f"{request.origin}/sample/resume.gbza?user={quote(user)}"),
        heading("登录成功"), text(f"{user}，首页上已经换成你的名字了。"))


@route("/sample/attachment.gbza")
def attachment_sample(request):
    return download(request, "山景.png", request.origin + "/picture.png", "image/png")


@route("/sample/commands.gbza")
def command_sample(request):
    if request.records.action is not None:
        return echo(request)
    return page(
        request, "页面命令",
        element("dpmenu", element("dpmitem", label="看图片", link=request.origin + "/sample/pictures.gbza"),
                element("dpmitem", label="浏览历史", cmd="{viewhistory}")),
        note("按 # 键打开本页的快捷菜单"),
        link(request, "门户的提问", "/sample/prompt.gbza"), link(request, "自动跳转", "/sample/jump.gbza"),
        text("刷新本页", cmd="{refresh}"), text("短信分享", cmd="{sms}我在用掌上塔诺"),
        element("form", element("field", value="由门户处理", nidx=11), element("submit", "发送", nidx=12, ia=1, sid="send"),
                element("button", "按钮", nidx=13, ia=1, follow=1)),
        text("替我按“发送”", cmd="{click}send"))


@route("/sample/prompt.gbza")
def prompt_sample(request):
    return package([element(
        "prompt", element("pkey", label="看图", link=request.origin + "/sample/pictures.gbza", type=1),
        element("pkey", label="不看", type=2), label="要看看今天的图片吗？")])


@route("/sample/jump.gbza")
def jump_sample(request):
    return page(request, "跳转", text("正在跳转……"), element("jump", link=request.origin + "/sample/text.gbza"))


@route("/sample/long.gbza")
def long_sample(request):
    count = min(int(request.query.get("n", 300)), 50000)
    return page(request, "长文", *(text(f"{number + 1}. {PARAGRAPH}") for number in range(count)), note("全文完"))
