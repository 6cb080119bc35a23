"""A small WAP site. The browser fetches it directly when it is called by the name wap.localhost."""

from html import escape
from urllib.parse import urlsplit

import pictures
from exchange import Answer

WML = "text/vnd.wap.wml"

INDEX = """<card id="index" title="WAP站点"><p><b>这是一个 WML 页面</b><br/>
<img src="/banner.png" alt="山景"/><br/>
<a href="/story.wml?n=1">连载小说</a><br/>
<a href="/form.wml">问卷</a><br/>
<a href="/timer.wml">一秒后返回</a><br/>
<a href="/notes.bin">下载文件</a><br/>
<a href="wtai://wp/mc;10086">拨打电话</a><br/>
<a href="/cookies.wml?n=0">饼干</a></p></card>"""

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

TIMER = """<card id="timer" title="请稍候" ontimer="/index.wml"><timer value="10"/><p>马上返回……</p></card>"""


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
    "/story.wml": story,
    "/echo.wml": echo,
    "/cookies.wml": cookies,
    "/banner.png": lambda _: Answer("image/png", pictures.landscape("noon", 200, 50)),
    "/notes.bin": lambda _: Answer("application/octet-stream", bytes(range(256)) * 1024,
                                   {"Content-Disposition": 'attachment; filename="notes.bin"'}),
}
