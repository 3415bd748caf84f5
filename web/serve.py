#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 the way a static host should:

    web/serve.py SITE_DIR PORT

- a file with a brotli (FILE.br) or gzip (FILE.gz) copy beside it is sent as that copy, with
  `Content-Encoding` and `Vary: Accept-Encoding`, when the request accepts the encoding;
- the types browsers insist on: `application/wasm` (compiled while it downloads),
  `text/javascript`, `application/manifest+json`;
- `Cache-Control: no-cache` on every file, with an `ETag`: the names stay the same from build to
  build, so a browser keeps its copy but asks each time whether it is still the current one (a
  304 without a body when it is). The service worker holds the files for offline use.
- each answer's headers and body come from one open file (open, then fstat, then its bytes), so
  its length, tag and body agree however the build replaces the file meanwhile; a file gone by
  then is a 404; a compressed copy older than its file is not sent (the file is);
- a path that leads out of the site through a link is a 404; a connection that sends nothing
  for IDLE_SECONDS is closed, and at most MAX_THREADS requests are served at once.

The smoke test serves the build with the same handler (`handler`).
"""
import email.utils
import http.server
import io
import os
import stat
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".json": "application/json"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # the first one the request accepts
IDLE_SECONDS = 20  # a connection that sends nothing for this long is closed
MAX_THREADS = 32  # requests served at once


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and q[2:].strip() in ("0", "0.0", "0.00", "0.000"):
            continue
        if name:
            out.add(name.strip().lower())
    return out


def within(site, path):
    """Whether `path`, every link in it followed, still lies in the folder `site` (real path)."""
    real = os.path.realpath(path)
    return real == site or real.startswith(site + os.sep)


def open_inside(site, path):
    """The file at `path` opened for reading with its fstat, or None when it is gone, is no
    regular file, cannot be read, or leads out of the site through a link. What is sent is
    whatever this one open file holds, whatever happens to the name afterwards."""
    if not within(site, path):
        return None
    try:
        f = open(path, "rb")
    except OSError:  # gone since the request came, a folder, unreadable
        return None
    st = os.fstat(f.fileno())
    # The name checked above may have been swapped for a link since: judge the file opened.
    opened = f"/proc/self/fd/{f.fileno()}"
    if not stat.S_ISREG(st.st_mode) or (os.path.exists(opened) and not within(site, opened)):
        f.close()
        return None
    return f, st


def read_whole(f, attempts=3):
    """The file's bytes and their fstat: a file rewritten in place while it is read is read
    again, so that the tag made of its time and length describes the body sent."""
    for _ in range(attempts):
        before = os.fstat(f.fileno())
        f.seek(0)
        body = f.read()
        after = os.fstat(f.fileno())
        if (before.st_mtime_ns, before.st_size) == (after.st_mtime_ns, len(body)):
            break
    return body, after


def handler(site, extra=None, quiet=True, idle_seconds=IDLE_SECONDS):
    """A request handler class serving `site`, and `extra` (name -> text) as if it lay there;
    `quiet` leaves the requests unlogged; a connection that sends nothing for `idle_seconds`
    is closed."""
    extra = extra or {}
    site = os.path.realpath(site)

    class Handler(http.server.SimpleHTTPRequestHandler):
        timeout = idle_seconds
        # Browsers revalidate by ETag only with an HTTP/1.1 answer (to a 1.0 one they send
        # If-Modified-Since alone), so without it every check was a whole download.
        protocol_version = "HTTP/1.1"

        def __init__(self, *a, **k):
            super().__init__(*a, directory=site, **k)

        def send_head(self):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
            if name in extra:
                return self.send_text(extra[name].encode())
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            opened = open_inside(site, path)
            if opened is None:
                self.send_error(404, "File not found")
                return None
            f, st = opened
            encoding = None
            allowed = accepted(self.headers.get("Accept-Encoding"))
            for enc, suffix in ENCODINGS:
                if enc not in allowed:
                    continue
                copy = open_inside(site, path + suffix)
                if copy is None:
                    continue
                # A copy older than its file was made from an earlier one: the file is sent.
                if copy[1].st_mtime_ns < st.st_mtime_ns:
                    copy[0].close()
                    continue
                f.close()
                (f, st), encoding = copy, enc
                break
            with f:
                if self.tag(st, st.st_size, encoding) in self.known_tags():
                    return self.send_not_modified(self.tag(st, st.st_size, encoding))
                body, st = read_whole(f)
            tag = self.tag(st, len(body), encoding)
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1],
                                                       "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_common(tag)
            self.end_headers()
            return io.BytesIO(body)

        @staticmethod
        def tag(st, size, encoding):
            return f'"{st.st_mtime_ns:x}-{size:x}-{encoding or "identity"}"'

        def known_tags(self):
            return [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]

        def send_not_modified(self, tag):
            self.send_response(304)
            self.send_common(tag)
            self.end_headers()

        def send_common(self, tag):
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")

        def send_text(self, body):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            return io.BytesIO(body)

        def log_message(self, *a):
            if not quiet:
                super().log_message(*a)

    return Handler


class Server(http.server.ThreadingHTTPServer):
    """At most `max_threads` requests are served at once; further connections wait in the
    listen queue until one ends."""

    def __init__(self, address, handler_class, max_threads=MAX_THREADS):
        self.slots = threading.BoundedSemaphore(max_threads)
        super().__init__(address, handler_class)

    def process_request(self, request, client_address):
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        # A browser that stops reading (a reload, a closed tab) or goes quiet past the idle time
        # is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError,
                                              TimeoutError)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("usage: web/serve.py SITE_DIR PORT")
    site, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: no web build in {site} (scripts/web.sh builds it)")
    server = Server(("127.0.0.1", port), handler(site, quiet=False))
    print(f"serving {site} at http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
