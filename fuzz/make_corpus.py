#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/ from the note vectors in tests/notes/vectors/.

Run it again after adding vectors; the corpora are committed, so the fuzz run itself needs no
Python. Seeds stay few and small: the fuzzer grows its own corpus from them in a temporary copy.
"""
import pathlib
import re
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
VECTORS = ROOT / "tests" / "notes" / "vectors"
CORPUS = ROOT / "fuzz" / "corpus"


def vector(name):
    raw = (VECTORS / (name + ".note")).read_bytes()
    meta, note = raw.split(b"\n\n", 1)
    keys = {}
    for line in meta.decode().splitlines():
        key, _, value = line.partition(": ")
        keys[key] = value
    return keys, note


def lines(note):
    return re.split(rb"\r\n|\r|\n", note)


NOTES = [
    "ok-scrambled-aes-256-gcm", "ok-scrambled-aes-256-cbc-hmac", "ok-scrambled-chacha20-poly1305",
    "ok-phrase-aes-256-gcm", "ok-phrase-aes-256-cbc-hmac", "ok-phrase-chacha20-poly1305",
    "ok-empty-plaintext", "ok-version1-scrambled", "ok-version1-spelling", "ok-iterations-max",
    "tolerate-banner-tabs-and-words", "tolerate-blank-lines-in-body", "tolerate-blanks-around-slashes",
    "tolerate-body-unpadded", "tolerate-cr-only", "tolerate-empty-fields", "tolerate-hex-numbers",
    "tolerate-key-nonce-first", "tolerate-key-repeated", "tolerate-key-tabs-and-case",
    "tolerate-mixed-breaks", "tolerate-rewrapped-body", "tolerate-surrounding-blank-lines",
    "fail-version3", "fail-no-provider", "fail-unknown-kdf", "fail-salt-15-bytes",
    "fail-body-too-short-cbc", "fail-text-after-end", "open-cbc-body-40-bytes",
]


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    out = {}

    def put(target, name, data):
        if data in out.setdefault(target, set()):
            return
        out[target].add(data)
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)

    notes = {name: vector(name) for name in NOTES}
    for name, (_, note) in notes.items():
        put("read_note", name, note)

    # Header and key lines, and the Base64 that stands in notes.
    for name, (_, note) in notes.items():
        parts = [l for l in lines(note) if l.strip()]
        if len(parts) >= 3:
            put("header_lines", name + "-header", parts[1])
            put("header_lines", name + "-key", parts[2])
    for name in ["ok-scrambled-aes-256-gcm", "ok-phrase-aes-256-cbc-hmac", "tolerate-body-unpadded",
                 "tolerate-rewrapped-body", "tolerate-blank-lines-in-body"]:
        parts = [l for l in lines(notes[name][1]) if l.strip()]
        put("base64_decode", name + "-body", b"\r\n".join(parts[3:-1]))
        for pair in parts[2].split():
            key, _, value = pair.partition(b"=")
            put("base64_decode", name + "-" + key.decode().lower(), value)
    for i, text in enumerate([b"", b"QQ", b"QQ=", b"QQ==", b"QR==", b"Q Q\r\n= =", b"QUJD", b"QUI=",
                              b"QUJD=", b"QQ==QQ==", b"Q-_w", b"\tQU\nJD\r"]):
        put("base64_decode", "edge-%02d" % i, text)

    # Scrambled seals: cipher, seed, change count, changes (region+kind, offset, value, offset
    # high byte), plaintext. A few of each region and kind of change.
    plains = [b"", b"a", b"Shopping list:\r\n- milk\r\n", "caf\u00e9 cr\u00e8me \u20ac".encode(),
              bytes(range(48)), b"x" * 49]
    seeds = []
    for cipher in range(3):
        for i, plain in enumerate(plains):
            seeds.append((cipher, i, [], plain))
    for region in range(4):
        for kind in range(4):
            seeds.append((region % 3, 7 * region + kind, [(region | kind << 2, 5 + kind, 0x41, 0)],
                          plains[(region + kind) % len(plains)]))
    for i, (cipher, seed, changes, plain) in enumerate(seeds):
        blob = bytes([cipher, seed, len(changes)]) + b"".join(bytes(c) for c in changes) + plain
        put("open_scrambled", "seal-%02d" % i, blob)

    # Notes alone and inside replies, quoted or not.
    for name in ["ok-scrambled-aes-256-gcm", "ok-phrase-chacha20-poly1305", "tolerate-cr-only",
                 "fail-no-end-banner", "fail-text-before-start"]:
        put("extract_note", name, vector(name)[1])
    note = notes["ok-scrambled-aes-256-cbc-hmac"][1]
    for depth in range(4):
        quoted = b"".join((b">" * depth + b" " + l if depth else l) + b"\r\n" for l in lines(note))
        put("extract_note", "reply-depth-%d" % depth, b"Hi Ann,\r\n\r\n" + quoted + b"\r\nBob\r\n")
    put("extract_note", "reply-quote-ends-early",
        b"> " + b"\r\n> ".join(lines(note)[:3]) + b"\r\nnot quoted\r\n" + note)

    # The same texts for the reader in pieces, behind the byte that picks the pieces' size.
    for i, name in enumerate(["ok-scrambled-aes-256-gcm", "tolerate-cr-only", "fail-no-end-banner"]):
        put("read_in_pieces", name, bytes([1 + 31 * i]) + vector(name)[1])
    put("read_in_pieces", "reply-depth-2-bom", bytes([64]) + b"\xef\xbb\xbfHi\r\n" +
        b"".join(b">> " + l + b"\r\n" for l in lines(note)))

    # Settings files as written, as edited by hand, and damaged.
    written = (b"[Editor]\r\nFontName=Consolas\r\nFontSize=10\r\nFontColor=-16777208\r\nFontBold=0\r\n"
               b"FontItalic=0\r\nWordWrap=1\r\nBackColor=-16777211\r\n\r\n[Window]\r\nWidth=736\r\n"
               b"Height=519\r\n\r\n[Crypto]\r\nCipher=aes-256-gcm\r\n")
    settings = {
        "defaults": written,
        "lf-bom": b"\xef\xbb\xbf" + written.replace(b"\r\n", b"\n"),
        "lower-case": b"[editor]\nfontsize = 12\nfontcolor=0x0000FF\nbackcolor=$FF\n[window]\nwidth=735\nheight=379\n",
        "words": b"[Editor]\nWordWrap=true\nFontBold=yes\nFontItalic=2\nFontSize=-3\n",
        "window-only": b"[Window]\nWidth=1000\n",
        "unknown-kept": b"; comment\n[Other]\nx=1\n[Editor]\nFontName=\nFontSize=99999999999\n[Crypto]\nCipher=rot13\nExtra=1\n",
        "twice": b"[Editor]\nFontSize=12\n[Editor]\nFontSize=14\nFontSize=16\n",
        "cr-only": b"[Window]\rHeight=0x200\rWidth=-$1\r",
        "no-break": b"[Crypto]\nCipher = chacha20-poly1305 ",
        "brackets": b"[ Editor ] trailing\n[Editor\n=x\nFontName==[a]=\n",
        "empty": b"",
    }
    for name, data in settings.items():
        put("settings_file", name, data)

    texts = {
        "ascii": b"plain text\r\n",
        "mixed": "Gr\u00fc\u00dfe \u20ac \U0001F600\r\n".encode(),
        "bom": b"\xef\xbb\xbfnote\r\n",
        "utf16le-bom": b"\xff\xfeh\x00i\x00",
        "utf16be": b"\x00h\x00e\x00l\x00l\x00o",
        "latin1": b"caf\xe9 cr\xe8me",
        "cut": b"abc\xe2\x82",
        "surrogate": b"\xed\xa0\x80",
        "overlong": b"\xc0\xaf\xe0\x80\xaf",
        "above-max": b"\xf4\x90\x80\x80",
        "limits": b"\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
        "nul": b"ab\x00cd",
        "note": notes["ok-scrambled-aes-256-gcm"][1],
    }
    for name, data in texts.items():
        put("utf8_check", name, data)


if __name__ == "__main__":
    main()
