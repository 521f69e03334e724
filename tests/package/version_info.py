#!/usr/bin/env python3
"""Prints a Windows version resource (VS_VERSIONINFO), as wrestool -x --raw
--type=version writes it, one "name value" line a field: the fixed part's
file and product versions as four numbers, then every string of its string
tables. Exits 1, saying why, when the input is no version resource.
    wrestool -x --raw --type=version PROGRAM.exe | version_info.py"""

import struct
import sys

FIXED_SIGNATURE = 0xFEEF04BD


def aligned(offset):
    return (offset + 3) & ~3


def read_block(data, offset):
    """One block: its key, its value and its children, and where it ends.
    A block is its length, its value's length (in characters for a text),
    whether the value is text, its key in UTF-16 up to a nul, the value and
    the children, each of these aligned to four bytes."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    if length < 6 or end > len(data):
        raise ValueError(f"a block at {offset} of {length} bytes runs past the {len(data)} bytes read")
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = aligned(key_end + 2)
    value_bytes = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_bytes]
    if is_text:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = aligned(value_start + value_bytes)
    while child < end:
        block, child = read_block(data, child)
        children.append(block)
        child = aligned(child)
    return (key, value, children), end


def four_numbers(high, low):
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def main():
    data = sys.stdin.buffer.read()
    try:
        (key, fixed, children), _ = read_block(data, 0)
    except (ValueError, struct.error, UnicodeDecodeError) as error:
        sys.exit(f"version_info.py: not a version resource: {error}")
    if key != "VS_VERSION_INFO" or len(fixed) < 52 or struct.unpack_from("<I", fixed)[0] != FIXED_SIGNATURE:
        sys.exit("version_info.py: not a version resource: no VS_VERSION_INFO with its fixed part")
    file_high, file_low, product_high, product_low = struct.unpack_from("<4I", fixed, 8)
    print("FixedFileVersion", four_numbers(file_high, file_low))
    print("FixedProductVersion", four_numbers(product_high, product_low))
    for child_key, _, tables in children:
        if child_key != "StringFileInfo":
            continue
        for table_key, _, strings in tables:
            print("StringTable", table_key)
            for name, value, _ in strings:
                print(name, value)


if __name__ == "__main__":
    main()
