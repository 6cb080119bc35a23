"""A small WAP site. The browser fetches it directly when it is called by the name wap.localhost."""

from html import escape
from urllib.parse import parse_qsl, urlsplit

import pictures
from exchange import Answer

WML = "text/vnd.wap.wml"

# The cookie card's link shares the first line, above the picture, so that it shows on every screen, upright or
# turned, and stays where it is when the picture arrives.
INDEX = """<card id="index" title="WAP站点"><p><b>这是一个 WML 页面</b> <a href="/cookies.wml?n=0">饼干</a><br/>
<img src="/banner.png" alt="山景"/><br/>
<a href="/story.wml?n=1">连载小说</a><br/>
<a href="/form.wml">问卷</a><br/>
<a href="/timer.wml">一秒后返回</a><br/>
<a href="/notes.bin">下载文件</a><br/>
<a href="wtai://wp/mc;10086">拨打电话</a><br/>
<a href="tel:+7-495-123-45-67">拨打国际电话</a><br/>
<a href="/gb.wml">国标码站点</a></p></card>"""

FORM = """<card id="form" title="问卷"><p>名字<br/><input name="name" value="小塔"/><br/>
喜欢的季节<br/><select name="season"><option value="spring">春天</option><option value="autumn">秋天</option></select><br/>
<anchor>用 GET 提交<go href="/echo.wml" method="get"><postfield name="name" value="$(name)"/>
<postfield name="season" value="$(season)"/></go></anchor><br/>
<anchor>用 POST 提交<go href="/echo.wml" method="post"><postfield name="name" value="$(name)"/>
<postfield name="season" value="$(season)"/></go></anchor><br/>
<anchor>返回<prev/></anchor></p></card>"""

# Latin text between inline elements, with every kind of white space between them, and some in other scripts.
WORD_RUNS = ("retroWAP", "test", "deck")  # Plain runs, which a blank alone keeps apart.
WORDS = """<card id="words" title="Words"><p><b>retroWAP</b> <i>test</i> <u>deck</u><br/>
Visit the <a href="/form.wml">Form Card</a> or the
<a href="/index.wml">start card</a>,	then <b>come
back</b> <b>soon</b>.</p>
<p>  Привет <b>мир</b> and 中文<b>粗体</b>
中文 <a href="/story.wml?n=1">the story</a> <a href="/timer.wml">one second</a></p></card>"""

# Text in nested inline elements and beside Chinese, as real decks write it, and the lines that it must read as.
NESTED_LINES = ("Ana[!] [19.02]", "链接文字", "前深后", "3 您自己(50级)", "下一页 上一页", "Tom $100 King")
NESTED = """<card id="nested" title="Nested"><p><b><a href="/index.wml">Ana</a>[!]</b>&nbsp;[19.02]<br/>
<a href="/story.wml?n=1">链<b>接</b>文字</a><br/>
前<b><b><b>深</b></b></b>后<br/>
3
您自己(50级)<br/>
<a href="/story.wml?n=2">下一页</a>
<a href="/story.wml?n=1">上一页</a><br/>
Tom $$100 King</p></card>"""

TIMER = """<card id="timer" title="请稍候" ontimer="/index.wml"><timer value="10"/><p>马上返回……</p></card>"""


# A site written in GB2312, as many Chinese WAP sites are: it reads what comes back to it in GB2312 too. Its
# links are escaped by the site itself (%CA%D6%BB%FA is 手机, %3A is ":"), or not at all.
GB_SEARCH = "/gbecho.wml?key=%CA%D6%BB%FA&amp;at=10%3A30"
GB = f"""<card id="gb" title="国标码站点"><p>用户名<br/><input name="user" value="小塔"/><br/>
密码<br/><input name="password" type="password" value="mima"/><br/>
<anchor>登录<go href="/gbecho.wml" method="post"><postfield name="user" value="$(user)"/>
<postfield name="password" value="$(password)"/></go></anchor><br/>
<anchor>用 GET 登录<go href="/gbecho.wml" method="get"><postfield name="user" value="$(user)"/></go></anchor><br/>
<anchor>用 UTF-8 登录<go href="/gbecho.wml" method="post" accept-charset="utf-8">
<postfield name="user" value="$(user)"/></go></anchor><br/>
<a href="{GB_SEARCH}">搜索手机</a><br/>
<a href="/gbecho.wml?key=手机&amp;page=2">第2页</a><br/>
<a href="tel:+861012345678">拨打客服</a></p></card>"""


def gb_deck(card):
    prologue = '<?xml version="1.0" encoding="gb2312"?>\n'
    return Answer(WML + "; charset=gb2312", f"{prologue}<wml>{card}</wml>".encode("gbk", errors="replace"))


def gb_echo(request):
    """What a GB2312 site makes of the pairs: text that came in another charset reads as nonsense here."""
    pairs = [pair for text in (urlsplit(request.url).query, request.body.decode("latin-1"))
             for pair in parse_qsl(text, encoding="gbk", errors="replace")]
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in pairs)
    return gb_deck(f'<card id="gbecho" title="国标码收到"><p>{lines}<a href="/gb.wml">返回国标码站点</a></p></card>')


def deck(card):
    prologue = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!DOCTYPE wml PUBLIC "-//WAPFORUM//DTD WML 1.1//EN" "http://www.wapforum.org/DTD/wml_1.1.xml">\n')
    return Answer(WML + "; charset=utf-8", f"{prologue}<wml>{card}</wml>".encode())


def story(request):
    number = int(request.query.get("n", 1))
    return deck(f'<card id="story" title="第{number}章"><p>第{number}章的故事从一场雨开始。<br/>'
                f'<a href="/story.wml?n={number + 1}">下一页</a></p></card>')


def cookies(request):
    """Sets a host's fill of cookies in one header, shows those that came back, and after 100 ms goes on to the
    next host, wap.h<n+1>.localhost, when asked to (next=1)."""
    number = int(request.query.get("n", 0))
    onward = request.query.get("next") == "1"
    came_back = escape(request.records.headers.get("Cookie", request.cookie_header)) or "无"
    next_card = f"http://wap.h{number + 1}.localhost:{urlsplit(request.url).port}/cookies.wml?n={number + 1}&amp;next=1"
    timer = f' ontimer="{next_card}"' if onward else ""
    onward_link = "" if onward else f'<a href="{next_card}">一站站走下去</a><br/>'
    card = (f'<card id="cookies" title="饼干{number}"{timer}>' + ('<timer value="1"/>' if onward else "")
            + f"<p>{onward_link}带回的饼干：{came_back}</p></card>")
    answer = deck(card)
    # Each is as long as a login token commonly is, and the 50 of them keep within the bytes of a header.
    answer.headers["Set-Cookie"] = "; ".join(f"c{number}_{index}={index:0128}" for index in range(50)) + "; path=/"
    return answer


def echo(request):
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in (request.query | request.form).items())
    return deck(f'<card id="echo" title="已收到"><p>{lines}</p></card>')


ROUTES = {
    "/index.wml": lambda _: deck(INDEX),
    "/form.wml": lambda _: deck(FORM),
    "/timer.wml": lambda _: deck(TIMER),
    "/words.wml": lambda _: deck(WORDS),
    "/nested.wml": lambda _: deck(NESTED),
    "/story.wml": story,
    "/echo.wml": echo,
    "/gb.wml": lambda _: gb_deck(GB),
    "/gbecho.wml": gb_echo,
    "/cookies.wml": cookies,
    "/banner.png": lambda _: Answer("image/png", pictures.landscape("noon", 200, 50)),
    "/notes.bin": lambda _: Answer("application/octet-stream", bytes(range(256)) * 1024,
                                   {"Content-Disposition": 'attachment; filename="notes.bin"'}),
}
