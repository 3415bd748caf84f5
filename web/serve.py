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

The smoke test serves the build with the same handler (`handler`).
"""
import email.utils
import http.server
import io
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".json": "application/json"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # the first one the request accepts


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


def handler(site, extra=None, quiet=True):
    """A request handler class serving `site`, and `extra` (name -> text) as if it lay there;
    `quiet` leaves the requests unlogged."""
    extra = extra or {}

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=site, **k)

        def send_head(self):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
            if name in extra:
                return self.send_text(extra[name].encode())
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            if not os.path.isfile(path):
                self.send_error(404, "File not found")
                return None
            ext = os.path.splitext(path)[1]
            encoding, body_path = None, path
            allowed = accepted(self.headers.get("Accept-Encoding"))
            for enc, suffix in ENCODINGS:
                if enc in allowed and os.path.isfile(path + suffix):
                    encoding, body_path = enc, path + suffix
                    break
            st = os.stat(body_path)
            tag = f'"{st.st_mtime_ns:x}-{st.st_size:x}-{encoding or "identity"}"'
            if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_common(tag)
                self.end_headers()
                return None
            f = open(body_path, "rb")
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_common(tag)
            self.end_headers()
            return f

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
    def handle_error(self, request, client_address):
        # A browser that stops reading (a reload, a closed tab) is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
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
