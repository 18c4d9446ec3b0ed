#!/usr/bin/env python3
"""Writes korvan-demo.html: the page template with the front-panel art (the XPM sources turned
into PNG data URLs), the compiled program's JavaScript and the page's script, and the program's
WebAssembly either inside (--inline: deflated and as base64 in a data element, so the one file runs
from anywhere, file:// included, without fetching anything) or beside it (--beside: the page fetches
korvan.wasm from its own folder and compiles it while it downloads, for a web server).

Inside, the program is deflated first: the browser reads every byte of the page as text before
anything starts, and a third of the bytes is a third of that reading; the browser inflates it
(DecompressionStream) and compiles it as it streams out, while the rest of the page is read.

The page is written as ASCII (other characters of the template as character references): a
document of ASCII alone is decoded and parsed by the browser as 8-bit text, noticeably faster for a
page of megabytes."""
import base64
import json
import re
import struct
import sys
import zlib
from pathlib import Path


def read_xpm(path):
    """(width, height, palette as [(r, g, b)], rows of palette indices) of a one-character XPM."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', path.read_text())
    width, height, count, per_pixel = (int(v) for v in strings[0].split()[:4])
    if per_pixel != 1:
        raise SystemExit(f"{path}: only one character per pixel is read")
    palette, index = [], {}
    for line in strings[1:1 + count]:
        char, rest = line[0], line[1:].split()
        colour = rest[rest.index("c") + 1]
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", colour):
            raise SystemExit(f"{path}: colour {colour!r} is not #RRGGBB")
        index[char] = len(palette)
        palette.append(tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5)))
    rows = [[index[c] for c in row] for row in strings[1 + count:1 + count + height]]
    if len(rows) != height or any(len(r) != width for r in rows):
        raise SystemExit(f"{path}: the rows do not match {width} x {height}")
    return width, height, palette, rows


def png(width, height, palette, rows):
    """An 8-bit palette PNG."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(bytes(c) for c in palette)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --beside: started in the page's head, so the download and the compilation overlap the rest of
# the page; page.js instantiates the module. A server that does not say application/wasm gets the
# module compiled from the whole download instead of while it arrives.
FETCH_WASM = """<script>
window.korvanWasm = fetch("korvan.wasm").then((response) => {
  if (!response.ok) throw new Error("korvan.wasm: " + response.status + " " + response.statusText);
  return /^application\\/wasm\\b/.test(response.headers.get("content-type") || "")
    ? WebAssembly.compileStreaming(response)
    : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
});
window.korvanWasm.catch(() => {});  // page.js reports a failure
</script>"""

# --inline: the program deflated, as base64 text in a data element, and a script right after it that
# starts to inflate and compile it (on the browser's own threads) while the page's other scripts
# are read; page.js instantiates the module. The browser must be able to inflate (DecompressionStream
# "deflate-raw": Chromium 103, Firefox 113, Safari 16.4).
INLINE_WASM = """<script type="application/octet-stream" id="korvan-wasm">{data}</script>
<script>
window.korvanWasmInside = true;
window.korvanWasm = (() => {{
  const inside = document.getElementById("korvan-wasm");
  const text = inside.textContent;
  inside.remove();  // its text is no longer needed
  if (typeof DecompressionStream !== "function")
    return Promise.reject(new Error("this browser cannot inflate the program (no DecompressionStream)"));
  let packed;
  if (Uint8Array.fromBase64) {{
    packed = Uint8Array.fromBase64(text);
  }} else {{
    const binary = atob(text);
    packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) packed[i] = binary.charCodeAt(i);
  }}
  // A Response of the bytes, not a Blob: a Blob's stream is read through the browser's own process.
  const program = new Response(packed).body.pipeThrough(new DecompressionStream("deflate-raw"));
  return WebAssembly.compileStreaming(
    new Response(program, {{ headers: {{ "content-type": "application/wasm" }} }}));
}})();
window.korvanWasm.catch(() => {{}});  // page.js reports a failure
</script>"""


def deflated(data):
    """The bytes as a raw deflate stream (no zlib or gzip wrapper), as "deflate-raw" inflates it."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def ascii_html(text):
    """The template's text with every character beyond ASCII as a character reference."""
    return "".join(c if ord(c) < 128 else f"&#x{ord(c):X};" for c in text)


def main():
    if len(sys.argv) != 8 or sys.argv[1] not in ("--inline", "--beside"):
        raise SystemExit("usage: make_page.py --inline|--beside TEMPLATE.html PAGE.js RESOURCES_DIR "
                         "PROGRAM.js PROGRAM.wasm OUT.html")
    mode = sys.argv[1]
    template, page_js, resources, program, wasm, out = (Path(a) for a in sys.argv[2:])
    names = ["bkgnd"] + [f"key{n}" for n in list(range(100, 117)) + list(range(200, 217))]
    art = {}
    for name in names:
        picture = png(*read_xpm(resources / f"{name}.xpm"))
        art[name] = "data:image/png;base64," + base64.b64encode(picture).decode()
    scripts = {
        "/*KORVAN_ART*/": json.dumps(art),
        "/*KORVAN_PROGRAM*/": program.read_text(),
        "/*KORVAN_PAGE*/": page_js.read_text(),
    }
    if mode == "--inline":
        data = base64.b64encode(deflated(wasm.read_bytes())).decode()
        wasm_parts = {"<!--KORVAN_WASM_HEAD-->": "",
                      "<!--KORVAN_WASM_BODY-->": INLINE_WASM.format(data=data)}
    else:
        wasm_parts = {"<!--KORVAN_WASM_HEAD-->": FETCH_WASM, "<!--KORVAN_WASM_BODY-->": ""}
    html = ascii_html(template.read_text())
    for marker, text in {**scripts, **wasm_parts}.items():
        if html.count(marker) != 1:
            raise SystemExit(f"{template}: {marker} must appear once")
        if marker in scripts and "</script" in text.lower():
            raise SystemExit(f"{marker} holds '</script': it cannot be inlined")
        if marker in scripts and not text.isascii():
            raise SystemExit(f"{marker} holds characters beyond ASCII: write them as \\u escapes")
        html = html.replace(marker, text)
    out.write_text(html, encoding="ascii")


if __name__ == "__main__":
    main()
