"""A small WAP site. The browser fetches it directly when it is called by the name wap.localhost."""

from html import escape
from urllib.parse import parse_qsl, unquote, urlsplit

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
<a href="/gb.wml">国标码站点</a><br/>
<a href="/gb18030.wml">四字节站点</a></p></card>"""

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

# What careless decks write: a bare "&", a "<" that opens no tag, control characters, written and as references, and
# comments that hold "--".
# None of it may cost what follows, and the lines read as STRAY_LINES.
STRAY_LINES = ("A & B", "1 < 2", "second para", "second card")
STRAY = """<card id="stray" title="Stray"><p>A & B&#1;\x0b</p><!--------><p>1 < 2\x1b</p><!-- a -- b -->
<p>second para</p></card>
<card id="more"><p>second card</p></card>"""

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


# A forum's deck in GB2312 whose links, go and postfields carry what its user wrote: an "&", "=", "#" and "%" that
# must not become part of an address, and characters that GB2312 lacks, which go as numeric references. The second
# field holds a value escaped twice, which tells the three conversions apart.
VARS_TEXT = "a=1&b=2#x 50%26 你好☃😀"
VARS_TWICE_ESCAPED = "50%2541"
VARS_LINKS = {"reply": "回复", "convert": "转换", "search": "搜索", "post": "发表"}  # The label of each way, by its name.
VARS = f"""<card id="vars" title="回帖"><p>
<a href="/varsecho.wml?via=reply&amp;m=$(m)&amp;t=SYSOP&amp;i=12&amp;sid=0AB3KX9QZ">回复</a><br/>
<a href="/varsecho.wml?via=convert&amp;e=$(w:E)&amp;u=$(w:u)&amp;n=$(w:noesc)">转换</a><br/>
<anchor>搜索<go href="/varsecho.wml?via=search&amp;key=$(m)&amp;f=$m"/></anchor><br/>
<anchor>发表<go href="/varsecho.wml?via=post" method="post"><postfield name="a" value="$(m)"/>
<postfield name="e" value="$(m:escape)"/><postfield name="n" value="$(m:n)"/><postfield name="b" value="#&amp;"/>
</go></anchor><br/>
<input name="m" value="{escape(VARS_TEXT).encode("gbk", "xmlcharrefreplace").decode("gbk")}"/><br/>
<input name="w" value="{VARS_TWICE_ESCAPED}"/></p></card>"""

# What the site reads of each way, in GB2312. The post's "e" is the text escaped once by the deck's own
# conversion, and is read here once more.
VARS_SENT_TEXT = VARS_TEXT.encode("gbk", "xmlcharrefreplace").decode("gbk")
VARS_SENT = {
    "reply": {"via": "reply", "m": VARS_SENT_TEXT, "t": "SYSOP", "i": "12", "sid": "0AB3KX9QZ"},
    "convert": {"via": "convert", "e": VARS_TWICE_ESCAPED, "u": unquote(unquote(VARS_TWICE_ESCAPED)),
                "n": unquote(VARS_TWICE_ESCAPED)},
    "search": {"via": "search", "key": VARS_SENT_TEXT, "f": VARS_SENT_TEXT},
    "post": {"via": "post", "a": VARS_SENT_TEXT, "e": VARS_SENT_TEXT, "n": VARS_SENT_TEXT, "b": "#&"},
}
VARS_RECEIVED = {}  # The pairs that the last request of each way brought, as the site read them.


def gb_deck(card):
    prologue = '<?xml version="1.0" encoding="gb2312"?>\n'
    return Answer(WML + "; charset=gb2312", f"{prologue}<wml>{card}</wml>".encode("gbk", errors="replace"))


def gb_echo(request):
    """What a GB2312 site makes of the pairs: text that came in another charset reads as nonsense here."""
    pairs = [pair for text in (urlsplit(request.url).query, request.body.decode("latin-1"))
             for pair in parse_qsl(text, encoding="gbk", errors="replace")]
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in pairs)
    return gb_deck(f'<card id="gbecho" title="国标码收到"><p>{lines}<a href="/gb.wml">返回国标码站点</a></p></card>')


def vars_echo(request):
    pairs = [pair for text in (urlsplit(request.url).query, request.body.decode("latin-1"))
             for pair in parse_qsl(text, keep_blank_values=True, encoding="gbk", errors="replace")]
    received = dict(pairs)
    if received.get("via") == "post" and "e" in received:
        received["e"] = unquote(received["e"], encoding="gbk", errors="replace")
    VARS_RECEIVED[received.get("via", "")] = received
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in pairs)
    return gb_deck(f'<card id="varsecho" title="回帖收到"><p>{lines}</p></card>')


# A site written in GB18030, whose sequences of four bytes hold the characters that GB2312 and GBK lack. It says
# so in its header and in its declaration, and reads what comes back to it in GB18030 too.
GB18030_MARK = "GB18030"  # Reads the same in any charset.
GB18030_WORDS = f"{GB18030_MARK} 四字节的字：한글ß𠀀"
GB18030_USER = "小塔한"  # Sent back in four bytes for its last character.
GB18030_SUBMIT = "用四字节站点登录"
GB18030_RECEIVED = []  # The fields of each form that came back to the site, as it read them.
GB18030 = f"""<card id="gb18030" title="四字节站点"><p>{GB18030_WORDS}<br/>
用户名<br/><input name="user" value="{GB18030_USER}"/><br/>
<anchor>{GB18030_SUBMIT}<go href="/gb18030echo.wml" method="post"><postfield name="user" value="$(user)"/></go></anchor>
</p></card>"""


def gb18030_deck(card):
    prologue = '<?xml version="1.0" encoding="GB18030"?>\n'
    return Answer(WML + "; charset=GB18030", f"{prologue}<wml>{card}</wml>".encode("gb18030"))


def gb18030_echo(request):
    pairs = parse_qsl(request.body.decode("latin-1"), encoding="gb18030", errors="replace")
    GB18030_RECEIVED.append(dict(pairs))
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in pairs)
    return gb18030_deck(f'<card id="gb18030echo" title="四字节站点收到"><p>{lines}</p></card>')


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


PARAGRAPH = "第%d段"  # Begins each numbered paragraph, counted from 1.


def numbered_paragraphs(count):
    return [f"{PARAGRAPH % (n + 1)} 一些字，and some words that wrap on a narrow screen。" for n in range(count)]


def paragraphs(request):
    """As many numbered paragraphs as `n` says, up to 5,000, so that a check can tell which is at the top."""
    count = max(1, min(int(request.query.get("n", 200)), 5000))
    body = "".join(f"<p>{words}</p>" for words in numbered_paragraphs(count))
    return deck(f'<card id="paragraphs" title="段落">{body}</card>')


def echo(request):
    pairs = request.query_in("utf-8") | request.form
    lines = "".join(f"{escape(name)}={escape(value)}<br/>" for name, value in pairs.items())
    return deck(f'<card id="echo" title="已收到"><p>{lines}</p></card>')


ROUTES = {
    "/index.wml": lambda _: deck(INDEX),
    "/form.wml": lambda _: deck(FORM),
    "/timer.wml": lambda _: deck(TIMER),
    "/words.wml": lambda _: deck(WORDS),
    "/nested.wml": lambda _: deck(NESTED),
    "/stray.wml": lambda _: deck(STRAY),
    "/story.wml": story,
    "/paragraphs.wml": paragraphs,
    "/echo.wml": echo,
    "/gb.wml": lambda _: gb_deck(GB),
    "/gbecho.wml": gb_echo,
    "/vars.wml": lambda _: gb_deck(VARS),
    "/varsecho.wml": vars_echo,
    "/gb18030.wml": lambda _: gb18030_deck(GB18030),
    "/gb18030echo.wml": gb18030_echo,
    "/cookies.wml": cookies,
    "/banner.png": lambda _: Answer("image/png", pictures.landscape("noon", 200, 50)),
    "/notes.bin": lambda _: Answer("application/octet-stream", bytes(range(256)) * 1024,
                                   {"Content-Disposition": 'attachment; filename="notes.bin"'}),
}
