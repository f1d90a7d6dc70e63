"""Finishes the built page for serving: draws the icons, adds the manifest and the service
worker (its cache named after the files' contents), writes each file's size into the page
for its progress bar, and puts a gzip and a brotli copy beside every file they make smaller.

    python3 web/pack.py PAGE_FOLDER
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

import icon

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = ("index.js", "index.wasm", "index.data")
ENCODED = (".gz", ".br")


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


def main(page):
    for size in (180, 192, 512):
        write(os.path.join(page, f"icon-{size}.png"), icon.png(size))
    write(os.path.join(page, "favicon.ico"), icon.ico())
    shutil.copyfile(os.path.join(HERE, "manifest.webmanifest"), os.path.join(page, "manifest.webmanifest"))

    html_path = os.path.join(page, "index.html")
    with open(html_path, encoding="utf-8") as file:
        html = file.read()
    sizes = {name: os.path.getsize(os.path.join(page, name)) for name in GAME}
    html, found = re.subn(r"/\*sizes\*/\{[^}]*\}", lambda _: "/*sizes*/" + json.dumps(sizes), html)
    if found != 1:
        sys.exit("pack: the page has no /*sizes*/ mark for its progress bar")
    write(html_path, html.encode("utf-8"))

    files = sorted(name for name in os.listdir(page)
                   if not name.endswith(ENCODED) and name != "service-worker.js")
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(page, name), "rb") as file:
            digest.update(name.encode() + b"\0" + file.read())
    with open(os.path.join(HERE, "service-worker.js"), encoding="utf-8") as file:
        worker = file.read()
    worker = worker.replace("/*version*/", digest.hexdigest()[:16]).replace("/*files*/[]", json.dumps(["./"] + files))
    write(os.path.join(page, "service-worker.js"), worker.encode("utf-8"))

    for name in os.listdir(page):
        if name.endswith(ENCODED) and name[:-3] not in os.listdir(page):
            os.remove(os.path.join(page, name))
    for name in files + ["service-worker.js"]:
        path = os.path.join(page, name)
        with open(path, "rb") as file:
            write(path + ".gz", gzip.compress(file.read(), 9, mtime=0))
        subprocess.run(["brotli", "--force", "--best", "--output=" + path + ".br", path], check=True)
        # A copy no smaller than the file (a PNG, a tiny icon) is not worth an encoding.
        for suffix in ENCODED:
            if os.path.getsize(path + suffix) >= os.path.getsize(path):
                os.remove(path + suffix)

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
