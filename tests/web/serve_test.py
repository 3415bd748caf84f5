#!/usr/bin/env python3
"""The page's server (web/serve.py) under files that change while they are asked for, links out
of the site, stale compressed copies and idle connections. Runs with the native tests (ctest
web.serve); needs no build and no browser."""
import http.client
import os
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in web/
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve  # noqa: E402


class Site:
    """A site folder served on a free port for the length of a `with`."""

    def __init__(self, idle_seconds=serve.IDLE_SECONDS, max_threads=serve.MAX_THREADS):
        self.folder = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.folder.name, "site")
        os.mkdir(self.root)
        self.errors = []
        errors = self.errors

        class Recording(serve.Server):
            def handle_error(self, request, client_address):
                errors.append(sys.exc_info()[1])
                super().handle_error(request, client_address)

        self.server = Recording(("127.0.0.1", 0), serve.handler(self.root, idle_seconds=idle_seconds),
                                max_threads=max_threads)
        self.port = self.server.server_address[1]

    def __enter__(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.root, name)

    def write(self, name, data, mtime=None):
        with open(self.path(name), "wb") as f:
            f.write(data)
        if mtime is not None:
            os.utime(self.path(name), (mtime, mtime))

    def get(self, name, headers=None):
        """(status, headers, body); a connection the server closed without an answer raises."""
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request("GET", "/" + name, headers=headers or {})
            r = conn.getresponse()
            return r.status, r.headers, r.read()
        finally:
            conn.close()


def tag_length(tag):
    """The length a tag of the server's says its body has."""
    return int(tag.strip('"').split("-")[1], 16)


class ChangingFiles(unittest.TestCase):
    def keep_changing(self, site, change):
        stop = threading.Event()

        def loop():
            i = 0
            while not stop.is_set():
                change(i)
                i += 1

        t = threading.Thread(target=loop, daemon=True)
        t.start()
        return stop, t

    def test_a_file_replaced_while_asked_for_keeps_length_tag_and_body_together(self):
        with Site() as site:
            sizes = [1000, 70000, 5, 300000]
            site.write("a.js", b"x" * sizes[0])

            def replace(i):
                # The way a build replaces a file: a new one renamed over it, or rewritten in place.
                data = bytes([65 + i % 26]) * sizes[i % len(sizes)]
                if i % 2:
                    site.write(".new", data)
                    os.replace(site.path(".new"), site.path("a.js"))
                else:
                    site.write("a.js", data)

            stop, t = self.keep_changing(site, replace)
            try:
                for _ in range(300):
                    status, headers, body = site.get("a.js")
                    self.assertEqual(status, 200)
                    self.assertEqual(int(headers["Content-Length"]), len(body))
                    self.assertEqual(tag_length(headers["ETag"]), len(body))
                    # Empty between a rewrite's truncation and its bytes, else one version whole.
                    self.assertLessEqual(len(set(body)), 1, "a body of two versions")
            finally:
                stop.set()
                t.join()
            self.assertEqual(site.errors, [])

    def test_a_file_removed_and_made_again_is_there_or_a_404(self):
        with Site() as site:
            site.write("b.js", b"y" * 5000)

            def churn(i):
                try:
                    os.unlink(site.path("b.js"))
                except FileNotFoundError:
                    pass
                site.write(".new", b"y" * 5000)
                os.replace(site.path(".new"), site.path("b.js"))

            stop, t = self.keep_changing(site, churn)
            try:
                seen = set()
                for _ in range(300):
                    status, headers, body = site.get("b.js")  # never a closed connection
                    seen.add(status)
                    if status == 200:
                        self.assertEqual(body, b"y" * 5000)
                self.assertLessEqual(seen, {200, 404})
            finally:
                stop.set()
                t.join()
            self.assertEqual(site.errors, [], "the server logged a traceback")


class Copies(unittest.TestCase):
    def test_a_compressed_copy_is_sent_only_when_it_is_not_older_than_its_file(self):
        cases = [  # (file's time, copy's time, the encoding that must come back)
            (1000, 1000, "gzip"),
            (1000, 2000, "gzip"),
            (2000, 1000, None),
        ]
        with Site() as site:
            for file_time, copy_time, want in cases:
                site.write("c.wasm", b"the file", mtime=file_time)
                site.write("c.wasm.gz", b"the copy", mtime=copy_time)
                status, headers, body = site.get("c.wasm", {"Accept-Encoding": "gzip"})
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("Content-Encoding"), want, (file_time, copy_time))
                self.assertEqual(body, b"the copy" if want else b"the file")


class Paths(unittest.TestCase):
    def test_links_that_lead_out_of_the_site_are_refused(self):
        with Site() as site:
            outside = os.path.join(site.folder.name, "secret.txt")
            with open(outside, "wb") as f:
                f.write(b"not for the page")
            os.mkdir(site.path("inner"))
            site.write("inner/kept.js", b"inside")
            os.symlink(outside, site.path("out.txt"))
            os.symlink(site.folder.name, site.path("up"))
            os.symlink(site.path("inner/kept.js"), site.path("in.js"))
            site.write("real.js", b"r")
            os.symlink(outside, site.path("real.js.gz"))
            cases = [  # (name, Accept-Encoding, status, body)
                ("out.txt", "", 404, None),
                ("up/secret.txt", "", 404, None),
                ("../secret.txt", "", 404, None),
                ("%2e%2e/secret.txt", "", 404, None),
                ("in.js", "", 200, b"inside"),
                ("inner/kept.js", "", 200, b"inside"),
                ("real.js", "gzip", 200, b"r"),  # its copy leads out: the file itself
            ]
            for name, accept, status, body in cases:
                got, _, got_body = site.get(name, {"Accept-Encoding": accept})
                self.assertEqual(got, status, name)
                if body is not None:
                    self.assertEqual(got_body, body, name)


class Connections(unittest.TestCase):
    def test_an_idle_connection_is_closed(self):
        with Site(idle_seconds=0.5) as site:
            s = socket.create_connection(("127.0.0.1", site.port), timeout=10)
            start = time.monotonic()
            self.assertEqual(s.recv(1), b"")  # closed by the server, nothing sent
            self.assertLess(time.monotonic() - start, 8)
            s.close()

    def test_the_requests_served_at_once_are_bounded(self):
        with Site(idle_seconds=5, max_threads=2) as site:
            site.write("d.js", b"d")
            before = threading.active_count()
            idle = [socket.create_connection(("127.0.0.1", site.port), timeout=10)
                    for _ in range(8)]
            time.sleep(0.3)
            self.assertLessEqual(threading.active_count() - before, 2)
            for s in idle:
                s.close()
            # Once they are gone, requests are served again.
            self.assertEqual(site.get("d.js")[0], 200)


if __name__ == "__main__":
    unittest.main()
