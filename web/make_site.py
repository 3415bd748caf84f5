#!/usr/bin/env python3
"""Finishes the web build's folder after the game is linked into it:

    web/make_site.py SITE_DIR

- copies the page, its manifest and its icons from web/ beside the game's .js, .wasm and .data;
- writes sw.js, the service worker, with the build's id and every file's SHA-256 (the worker
  caches exactly these files, under that id);
- writes gzip copies (FILE.gz) of the big files, and brotli ones (FILE.br) where Debian's
  `brotli` is installed, for a server to send in their place (scripts/web.sh --serve does).

Copies already newer than their file are kept. Exit status 1, with one line, when a file of the
build is missing.
"""
import gzip
import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_FILES = ["index.html", "sound-worklet.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
              "icons/maskable-512.png", "icons/apple-touch-icon.png"]
GAME_FILES = ["pipe-restore.js", "pipe-restore.wasm", "pipe-restore.data"]
COMPRESSED = ["index.html", "pipe-restore.js", "pipe-restore.wasm", "pipe-restore.data"]


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def copy_page(site):
    for name in PAGE_FILES:
        target = os.path.join(site, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(HERE, name), target)


def write_worker(site, hashes):
    build = hashlib.sha256("".join(f"{n} {h}\n" for n, h in sorted(hashes.items())).encode())
    build_id = build.hexdigest()[:16]
    with open(os.path.join(HERE, "sw.js")) as f:
        text = f.read()
    files = "{\n" + "".join(f'  "{n}": "{h}",\n' for n, h in sorted(hashes.items())) + "}"
    for old, new in (('const BUILD = "unstamped";', f'const BUILD = "{build_id}";'),
                     ("const FILES = {};", f"const FILES = {files};")):
        if old not in text:
            sys.exit(f"make_site.py: web/sw.js has no line {old}")
        text = text.replace(old, new, 1)
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(text)
    return build_id


def fresh(copy, source):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def compress(site):
    brotli = shutil.which("brotli")
    for name in COMPRESSED:
        path = os.path.join(site, name)
        if not fresh(path + ".gz", path):
            with open(path, "rb") as f, open(path + ".gz", "wb") as out:
                out.write(gzip.compress(f.read(), compresslevel=9, mtime=0))
        if brotli and not fresh(path + ".br", path):
            subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)
            # brotli gives its copy the file's time in whole seconds, which reads as older than
            # the file (and a server rightly sends no older copy): the file's own time exactly.
            st = os.stat(path)
            os.utime(path + ".br", ns=(st.st_atime_ns, st.st_mtime_ns))
        elif not brotli and os.path.exists(path + ".br"):
            os.remove(path + ".br")  # a copy of an older file must never be served for it


def stamp(site):
    """The worker and the compressed copies for the files as they lie in `site`; the build's id."""
    hashes = {n: sha256(os.path.join(site, n)) for n in PAGE_FILES + GAME_FILES}
    build_id = write_worker(site, hashes)
    compress(site)
    return build_id


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web/make_site.py SITE_DIR")
    site = sys.argv[1]
    missing = [n for n in GAME_FILES if not os.path.isfile(os.path.join(site, n))]
    if missing:
        print(f"make_site.py: no {', '.join(missing)} in {site} (link pipe-restore-web first)")
        sys.exit(1)
    copy_page(site)
    build_id = stamp(site)
    sizes = ", ".join(f"{n}{ext} {os.path.getsize(os.path.join(site, n + ext)) // 1024} KB"
                      for n in ("pipe-restore.wasm", "pipe-restore.data") for ext in (".gz", ".br")
                      if os.path.exists(os.path.join(site, n + ext)))
    print(f"make_site.py: build {build_id} in {site} ({sizes})")


if __name__ == "__main__":
    main()
