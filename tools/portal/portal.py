#!/usr/bin/env python3
"""A stand-in for the portal's servers, on loopback. It prints its address, then a line for each request."""

import argparse
import http.client
import re
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, quote, urljoin, urlsplit

import pages
import transcode
import wap
from compiled import Records
from exchange import Answer, Request, failure

LOCAL_NAMES = ("127.0.0.1", "localhost", "wap.localhost")
NUMBERED_WAP_HOST = re.compile(r"wap\.h\d{1,6}\.localhost")  # The hosts of the cookie card, each a site of its own.
TRACKING_PARAMETERS = re.compile(r"[?&]+uid=[^&]*&ua=.*")
BODY_LIMIT = 16 * 1024 * 1024


def answer(request):
    if request.path == "/parse/":
        return follow(request)
    if request.path == "/relay":
        return transcode.relay(request.query_in("utf-8").get("url", ""))  # As the transcoder wrote it.
    if request.path in wap.ROUTES:
        return wap.ROUTES[request.path](request)
    return pages.answer(request)


def screen_unit(agent):
    """From the screen's size in the browser's name. A small screen does not scale a page's pictures."""
    size = re.search(r"qx_(\d{1,5})_(\d{1,5})_", agent)
    return 2 if size and min(map(int, size.groups())) >= 480 else 1


def follow(request):
    """Answers for the address in the records, which is one of the portal's own or one on the web."""
    records = request.records
    target = records.picture or records.code or records.target
    if not records.page and "://" not in target:
        target = "http://" + target
    url = urljoin(records.page, target)

    if url.startswith(request.origin + "/") and urlsplit(url).path not in wap.ROUTES:
        return pages.answer(request.at(url))
    try:
        return transcode.relay(url) if records.picture else transcode.transcode(request, url)
    except (OSError, ValueError, http.client.HTTPException) as error:
        return failure(request.at(url), transcode.explain(error))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_GET(self):
        try:
            result = answer(self.read_request())
        except (OSError, ValueError, KeyError, http.client.HTTPException) as error:
            result = Answer("text/plain; charset=utf-8", str(error).encode(), status=400)

        self.send_response(result.status)
        for name, value in {"Content-Type": result.content_type, "Content-Length": len(result.body),
                            **result.headers}.items():
            self.send_header(name, str(value))
        self.end_headers()
        self.wfile.write(result.body)

    do_POST = do_GET

    def read_request(self):
        # A web page must not reach the relay through a name of its own that points here.
        host = urlsplit("//" + self.headers.get("Host", "")).hostname
        length = int(self.headers.get("Content-Length", 0))
        is_local = host in LOCAL_NAMES or bool(host and NUMBERED_WAP_HOST.fullmatch(host))
        if not is_local or not 0 <= length <= BODY_LIMIT:
            self.close_connection = True
            raise ValueError("not a request for this portal")
        body = self.rfile.read(length)

        path = quote(TRACKING_PARAMETERS.sub("", self.path).encode("latin-1"), safe="%/:=&?+;,@")
        request = Request(f"http://{host}:{self.server.server_port}{path}",
                          cookie_header=self.headers.get("Cookie", ""),
                          unit=screen_unit(self.headers.get("User-Agent", "") + self.path))
        if request.path in wap.ROUTES:
            request.form = dict(parse_qsl(body.decode(errors="replace")))
            request.body = body
        else:
            request.records = Records(body)
        return request

    def parse_request(self):
        # The last byte of a GB2312 character may look like white space to the standard parser.
        self.raw_requestline = re.sub(rb"[\x80-\xff]", lambda byte: b"%%%02X" % byte[0][0], self.raw_requestline)
        return super().parse_request()

    def log_request(self, code="-", size="-"):
        path = TRACKING_PARAMETERS.sub("", getattr(self, "path", ""))
        # In one piece, so that the lines of two threads do not mix.
        print(f"{self.command} {path} {int(code)}\n", end="", flush=True)


class Server(ThreadingHTTPServer):
    request_queue_size = 64

    def handle_error(self, request, client_address):
        """A browser hangs up whenever its user moves on."""
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=10000, help="0 takes any free port")
    port = parser.parse_args().port
    try:
        server = Server(("127.0.0.1", port), Handler)
    except OSError as error:
        sys.exit(f"The stand-in portal cannot listen on port {port}: {error.strerror}.")
    with server:
        print(f"http://127.0.0.1:{server.server_port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
