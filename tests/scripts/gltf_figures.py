#!/usr/bin/env python3
"""Figures of a glTF binary read on its own, for the engine's loader tests to compare with.

One line per primitive drawn as triangles (modes 4, 5 and 6), in file order:
    mesh M primitive P triangles T min X Y Z max X Y Z
with the bounds of its positions in the file's own (right-handed) space, and one line per
primitive of another mode:
    mesh M primitive P mode N
"""
import json
import struct
import sys

COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}
FORMATS = {5120: ("b", 127.0), 5121: ("B", 255.0), 5122: ("h", 32767.0), 5123: ("H", 65535.0),
           5125: ("I", None), 5126: ("f", None)}


def chunks(data):
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2:
        raise ValueError("not a glTF 2 binary")
    at, found = 12, {}
    while at + 8 <= min(length, len(data)):
        size, kind = struct.unpack_from("<I4s", data, at)
        found[kind] = data[at + 8:at + 8 + size]
        at += 8 + size + (-size % 4)
    return json.loads(found[b"JSON\0" if b"JSON\0" in found else b"JSON"]), found.get(b"BIN\0", b"")


def view_bytes(doc, binary, index):
    view = doc["bufferViews"][index]
    start = view.get("byteOffset", 0)
    return binary[start:start + view["byteLength"]], view.get("byteStride", 0)


def read_accessor(doc, binary, index):
    """The accessor's elements as tuples, normalised integers as floats, sparse values applied."""
    accessor = doc["accessors"][index]
    count, n = accessor["count"], COMPONENTS[accessor["type"]]
    code, scale = FORMATS[accessor["componentType"]]
    size = struct.calcsize(code)

    def value(raw):
        if scale is not None and accessor.get("normalized"):
            return max(raw / scale, -1.0)
        return raw

    def element(data, at):
        return tuple(value(v) for v in struct.unpack_from("<" + code * n, data, at))

    if "bufferView" in accessor:
        data, stride = view_bytes(doc, binary, accessor["bufferView"])
        stride = stride or size * n
        offset = accessor.get("byteOffset", 0)
        elements = [element(data, offset + i * stride) for i in range(count)]
    else:
        elements = [tuple(0 for _ in range(n))] * count
    sparse = accessor.get("sparse")
    if sparse:
        indices = sparse["indices"]
        index_code = FORMATS[indices["componentType"]][0]
        index_data, _ = view_bytes(doc, binary, indices["bufferView"])
        at = struct.unpack_from("<%d%s" % (sparse["count"], index_code), index_data,
                                indices.get("byteOffset", 0))
        values_data, _ = view_bytes(doc, binary, sparse["values"]["bufferView"])
        values_offset = sparse["values"].get("byteOffset", 0)
        for k, target in enumerate(at):
            elements[target] = element(values_data, values_offset + k * size * n)
    return elements


def figures(path):
    with open(path, "rb") as f:
        doc, binary = chunks(f.read())
    lines = []
    for m, mesh in enumerate(doc.get("meshes", [])):
        for p, primitive in enumerate(mesh["primitives"]):
            mode = primitive.get("mode", 4)
            if mode not in (4, 5, 6):
                lines.append("mesh %d primitive %d mode %d" % (m, p, mode))
                continue
            positions = read_accessor(doc, binary, primitive["attributes"]["POSITION"])
            if "indices" in primitive:
                order = len(read_accessor(doc, binary, primitive["indices"]))
            else:
                order = len(positions)
            triangles = order // 3 if mode == 4 else max(order - 2, 0)
            low = [min(v[c] for v in positions) for c in range(3)]
            high = [max(v[c] for v in positions) for c in range(3)]
            lines.append("mesh %d primitive %d triangles %d min %g %g %g max %g %g %g" %
                         ((m, p, triangles) + tuple(low) + tuple(high)))
    return lines


if __name__ == "__main__":
    for line in figures(sys.argv[1]):
        print(line)
