#!/usr/bin/env python3
"""Known answers for the XTEA tests, computed apart from the C++ code.

Run: python3 tests/net/legacy/xtea_vectors.py
The printed values are pasted into XTeaTest.cpp.
"""
import base64
import struct

MASK = 0xFFFFFFFF
DELTA = 0x9E3779B9


def encipher(block, key):
    v0, v1 = struct.unpack(">2I", block)
    s = 0
    for _ in range(32):
        v0 = (v0 + ((((v1 << 4) ^ (v1 >> 5)) + v1) ^ (s + key[s & 3]))) & MASK
        s = (s + DELTA) & MASK
        v1 = (v1 + ((((v0 << 4) ^ (v0 >> 5)) + v0) ^ (s + key[(s >> 11) & 3]))) & MASK
    return struct.pack(">2I", v0, v1)


def encipher_all(data, key):
    return b"".join(encipher(data[i:i + 8], key) for i in range(0, len(data), 8))


def padded(data):
    size = (len(data) + 8) // 8 * 8
    return data + b"\0" * (size - len(data))


def framed(data, key):
    return struct.pack(">I", len(data)) + encipher_all(padded(data), key)


def text_key(text):
    raw = text.encode("utf-8")
    raw = raw + b"\0" * max(0, 16 - len(raw))
    return list(struct.unpack(">4I", raw[:16]))


def show(name, data):
    print(f"{name} = {data.hex()}")


KEY_A = [0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F]
show("block 4142434445464748 key 000102..0f", encipher(bytes.fromhex("4142434445464748"), KEY_A))
show("block 0000000000000000 key 0", encipher(bytes(8), [0, 0, 0, 0]))
KEY_B = [0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210]
show("block 0123456789abcdef key B", encipher(bytes.fromhex("0123456789abcdef"), KEY_B))

show("framed 0 bytes key A", framed(b"", KEY_A))
show("framed 'ABCDEFGH' key A", framed(b"ABCDEFGH", KEY_A))
show("framed 'Hello' key A", framed(b"Hello", KEY_A))
show("padded 'Hello' key A", encipher_all(padded(b"Hello"), KEY_A))
print("text key 'frimpo' =", [hex(w) for w in text_key("frimpo")])
show("padded 'bubbles!' text key 'frimpo'", encipher_all(padded(b"bubbles!"), text_key("frimpo")))
print("base64 framed 'Hello' key A =", base64.b64encode(framed(b"Hello", KEY_A)).decode())
print("base64 padded 'Hello' key A =", base64.b64encode(encipher_all(padded(b"Hello"), KEY_A)).decode())

# Ticket-keyed form: key word i = ticket ^ mask i.
TICKET = 0x12345678
MASKS = [0x5A17C3E1, 0x2B9D4F06, 0x7E3A81C5, 0x41D6F29B]
ticket_key = [TICKET ^ m for m in MASKS]
print("ticket key =", [hex(w) for w in ticket_key])
show("framed 'ticket' ticket key", framed(b"ticket", ticket_key))
