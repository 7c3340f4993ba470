#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/.

The targets read their numbers from the end of an input (FuzzedDataProvider
takes integers from the back), so a seed is the text followed by its numbers,
each stored least significant byte first, the first one read last.
Run it again after changing a target's input layout; the files are committed.
"""
import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent
INT64_MIN = -(1 << 63)


def full_int64(value):
    """Bytes FuzzedDataProvider reads as this int64 over its whole range."""
    return ((value - INT64_MIN) & (2**64 - 1)).to_bytes(8, "little")


def uint64(value):
    return value.to_bytes(8, "little")


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def hex_bytes():
    for index, text in enumerate([b"de ad,BE:EF;0x01 \\x02", b"DEADBEEF", b"ABC", b"0x\t0X7f\r\n-:;",
                                  b"\\X01", b"1 2", b"0xDEAD\\xbeef"]):
        write("ParseHexBytesFuzz", f"seed{index}", text)


def goto_offset():
    # (text, hex mode, caret, file size): the worked examples of the dialog.
    cases = [(b"1F40", 1), (b"1F40", 0), (b"1F40h", 0), (b"0x1F40", 0), (b"8000", 0), (b"+10", 1),
             (b"- 10", 0), (b"-200", 1), (b"2001", 1), (b"", 1), (b"h", 0), (b"12 34", 1), (b"0x0x5", 1)]
    for index, (text, hex_mode) in enumerate(cases):
        write("GotoOffsetFuzz", f"seed{index}", text + uint64(0x2000) + full_int64(0x100) + bytes([hex_mode]))


def number_text():
    texts = [b"-128", b" 42 ", b"0x7F", b"+5", b"0x", b"18446744073709551616", b"-9223372036854775808",
             b"1e39", b"-0", b"1.5f", b"0x1p-3", b"nan(12)", b"1010 0101", b"\xe9", b"- 0x0x10", b"infinity"]
    for index, text in enumerate(texts):
        write("NumberTextFuzz", f"seed{index}", text + uint64(2**64 - 1) + full_int64(127) + full_int64(-128))


def value_decoders():
    samples = [b"\x01\x01\x02\x03\x04\x05\x06\x07\x08", b"\x00\x00\x00\x80\x3f", b"\x01\xc3\xa9", b"\x01\xe2\x82\xac",
               b"\x01\xf0\x9f\x98\x80", b"\x01\xf7\xbf\xbf\xbf", b"\x01\xed\xa0\x80", b"\x00\xff\xff\xff\xff\xff\xff\xff\xff"]
    for index, data in enumerate(samples):
        write("ValueDecodersFuzz", f"seed{index}", data)


def pattern_matcher():
    # The repeated unit, the pattern text, the content; from the back: fold,
    # the pattern's source (0: text), its search mode, raw content, no plants.
    cases = [(b"DEADBEEF", b"xx\xde\xad\xbe\xef" * 20, 0), (b"Needle", b"a haystack with a needle and a NEEDLE", 1),
             (b"ab", b"ab" * 200, 2), (b"zq", b"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzq", 1)]
    for index, (pattern, content, mode) in enumerate(cases):
        data = b"a\\\n" + pattern + b"\\\n" + content + b"\\\n" + bytes([0, 0, mode + 1, 0, index & 1])
        write("PatternMatcherFuzz", f"seed{index}", data)
    # A periodic pattern of 150 bytes with byte 120 changed, in 8000 bytes of
    # the same period: every start passes the filter and fails late.
    data = b"zq\\\n" + bytes([0, 0x40, 0x1F, 1, ord("e"), 120, 149, 2, 0])
    write("PatternMatcherFuzz", "seed-periodic", data)


def sequences():
    generator = random.Random(11)
    for target in ("JournalFuzz", "ViewGesturesFuzz"):
        for index in range(4):
            length = generator.choice([40, 200, 900])
            write(target, f"seed{index}", bytes(generator.randrange(256) for _ in range(length)))


if __name__ == "__main__":
    hex_bytes()
    goto_offset()
    number_text()
    value_decoders()
    pattern_matcher()
    sequences()
