"""A small low-poly mesh kit and a glTF 2.0 writer (one .gltf file with its
buffer embedded as a data URI, so each model is one reproducible file).

Meshes are built from boxes, wedges, cylinders, cones and tori, each face
flat-shaded; every part names a material, and the plain colours of a mesh
share one palette texture. Numbers are rounded before they
are written, so the same script always writes the same bytes."""
import base64
import json
import math
import struct

from textures import png


def _r(v):
    return round(v, 4) + 0.0


class Mesh:
    """Triangles grouped by material name."""

    def __init__(self):
        self.groups = {}  # material -> (positions, normals, uvs, indices)

    def _group(self, material):
        return self.groups.setdefault(material, ([], [], [], []))

    def quad(self, material, a, b, c, d, uv=((0, 0), (1, 0), (1, 1), (0, 1))):
        """A flat quad a-b-c-d, counter-clockwise seen from its front."""
        self.polygon(material, [a, b, c, d], uv)

    def polygon(self, material, points, uv=None):
        pos, nor, uvs, idx = self._group(material)
        n = _normal(points[0], points[1], points[2])
        base = len(pos)
        for i, p in enumerate(points):
            pos.append(tuple(p))
            nor.append(n)
            uvs.append(uv[i] if uv else (0.5 + 0.5 * math.cos(2 * math.pi * i / len(points)),
                                         0.5 + 0.5 * math.sin(2 * math.pi * i / len(points))))
        for i in range(1, len(points) - 1):
            idx.extend((base, base + i, base + i + 1))

    def lofted(self, material, rings):
        """A closed lump through rings of points (each ring the same length,
        bottom first), capped at the top: rocks and boulders."""
        sides = len(rings[0])
        for lo, hi in zip(rings, rings[1:]):
            for i in range(sides):
                j = (i + 1) % sides
                self.polygon(material, [lo[i], hi[j], lo[j]])
                self.polygon(material, [lo[i], hi[i], hi[j]])
        self.polygon(material, list(rings[-1]))

    def box(self, material, centre, size, uv_scale=None):
        """An axis-aligned box; uv_scale (metres per tile) tiles its texture."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        p = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # index = (sx>0)*4 + (sy>0)*2 + (sz>0)
        faces = [(1, 5, 7, 3, size[0], size[1]),  # +z
                 (4, 0, 2, 6, size[0], size[1]),  # -z
                 (5, 4, 6, 7, size[2], size[1]),  # +x
                 (0, 1, 3, 2, size[2], size[1]),  # -x
                 (3, 7, 6, 2, size[0], size[2]),  # +y
                 (0, 4, 5, 1, size[0], size[2])]  # -y
        for a, b, c, d, w, h in faces:
            u, v = (w / uv_scale, h / uv_scale) if uv_scale else (1, 1)
            self.quad(material, p[a], p[b], p[c], p[d], ((0, 0), (u, 0), (u, v), (0, v)))

    def wedge(self, material, centre, size):
        """A ramp rising along +z: zero height at -z, full height at +z."""
        cx, cy, cz = centre
        hx, h, hz = size[0] / 2, size[1], size[2] / 2
        y0 = cy
        a, b = (cx - hx, y0, cz - hz), (cx + hx, y0, cz - hz)
        c, d = (cx + hx, y0, cz + hz), (cx - hx, y0, cz + hz)
        e, f = (cx + hx, y0 + h, cz + hz), (cx - hx, y0 + h, cz + hz)
        self.quad(material, a, f, e, b)  # slope
        self.quad(material, d, c, e, f)  # back
        self.polygon(material, [b, e, c])
        self.polygon(material, [a, d, f])
        self.quad(material, a, b, c, d)  # bottom

    def cylinder(self, material, centre, radius, length, axis="y", sides=12, cap=None, radius2=None, ends=True):
        """A prism around `axis` (a cone when radius2 differs); `cap` is the caps' material;
        ends=False leaves both ends open (for parts whose ends are never seen)."""
        r2 = radius if radius2 is None else radius2
        ring0, ring1 = [], []
        for i in range(sides):
            a = 2 * math.pi * i / sides
            ring0.append(_axis_point(centre, axis, -length / 2, radius * math.cos(a), radius * math.sin(a)))
            ring1.append(_axis_point(centre, axis, length / 2, r2 * math.cos(a), r2 * math.sin(a)))
        # the rings run one way round the x axis and the other way round y and z:
        # wind every face counter-clockwise seen from outside (culled otherwise)
        inward = axis != "x"
        for i in range(sides):
            j = (i + 1) % sides
            uv = ((i / sides, 0), ((i + 1) / sides, 0), ((i + 1) / sides, 1), (i / sides, 1))
            if inward:
                # starting at the base keeps a cone's first corners apart (its apex is one point)
                self.quad(material, ring0[j], ring0[i], ring1[i], ring1[j], (uv[1], uv[0], uv[3], uv[2]))
            else:
                self.quad(material, ring0[i], ring0[j], ring1[j], ring1[i], uv)
        if not ends:
            return
        capm = cap or material
        self.polygon(capm, ring0 if inward else list(reversed(ring0)))
        if r2 > 0.001:
            self.polygon(capm, list(reversed(ring1)) if inward else ring1)

    def torus(self, material, centre, radius, tube, sides=16, tube_sides=6):
        """A ring standing in the x-y plane, facing z."""
        def point(i, j):
            a, b = 2 * math.pi * i / sides, 2 * math.pi * j / tube_sides
            r = radius + tube * math.cos(b)
            return (centre[0] + r * math.cos(a), centre[1] + r * math.sin(a), centre[2] + tube * math.sin(b))
        for i in range(sides):
            for j in range(tube_sides):
                self.quad(material, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1))


def _axis_point(c, axis, along, u, v):
    if axis == "x":
        return (c[0] + along, c[1] + u, c[2] + v)
    if axis == "z":
        return (c[0] + v, c[1] + u, c[2] + along)
    return (c[0] + u, c[1] + along, c[2] + v)


def _normal(a, b, c):
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


class Node:
    """A node of the model: a mesh (which several nodes may share, so a
    renderer draws them as instances of one mesh), its placement (yaw in
    degrees about y, +90 turning +z to +x; a uniform scale) and children."""

    def __init__(self, name, mesh=None, translation=(0, 0, 0), children=(), yaw=0.0, scale=1.0):
        self.name, self.mesh, self.translation, self.children = name, mesh, translation, list(children)
        self.yaw, self.scale = yaw, scale


def write_gltf(path, root_nodes, materials, textures=None):
    """materials: name -> (rgba, texture name or None); textures: name -> PNG bytes.
    The plain colours of each mesh are folded into one palette-textured
    primitive (see with_palette), so a model draws in few calls."""
    root_nodes, materials, textures = with_palette(root_nodes, materials, textures)
    textures = textures or {}
    buffer = bytearray()
    views, accessors, meshes, nodes = [], [], [], []
    material_names = sorted({m for n in _walk(root_nodes) if n.mesh for m in n.mesh.groups})
    texture_names = sorted({materials[m][1] for m in material_names if materials[m][1]})

    def add_view(data, target):
        while len(buffer) % 4:
            buffer.append(0)
        views.append({"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data), "target": target})
        buffer.extend(data)
        return len(views) - 1

    def add_accessor(values, kind, width):
        flat = [_r(x) for v in values for x in v]
        view = add_view(struct.pack(f"<{len(flat)}f", *flat), 34962)
        acc = {"bufferView": view, "componentType": 5126, "count": len(values), "type": kind}
        if width == 3:
            acc["min"] = [min(v[i] for v in flat_triples(flat)) for i in range(3)]
            acc["max"] = [max(v[i] for v in flat_triples(flat)) for i in range(3)]
        accessors.append(acc)
        return len(accessors) - 1

    def add_mesh(mesh, name):
        prims = []
        for material in sorted(mesh.groups):
            pos, nor, uvs, idx = mesh.groups[material]
            p = add_accessor(pos, "VEC3", 3)
            n = add_accessor(nor, "VEC3", 0)
            t = add_accessor(uvs, "VEC2", 2)
            fmt, ctype = ("H", 5123) if len(pos) < 65536 else ("I", 5125)
            view = add_view(struct.pack(f"<{len(idx)}{fmt}", *idx), 34963)
            accessors.append({"bufferView": view, "componentType": ctype, "count": len(idx), "type": "SCALAR"})
            prims.append({"attributes": {"POSITION": p, "NORMAL": n, "TEXCOORD_0": t},
                          "indices": len(accessors) - 1, "material": material_names.index(material)})
        meshes.append({"name": name, "primitives": prims})
        return len(meshes) - 1

    mesh_index = {}  # id(Mesh) -> index, so a shared mesh is written once

    def add_node(node):
        entry = {"name": node.name}
        if any(node.translation):
            entry["translation"] = [_r(x) for x in node.translation]
        if node.yaw:
            half = math.radians(node.yaw) / 2
            entry["rotation"] = [0.0, _r(math.sin(half)), 0.0, _r(math.cos(half))]
        if node.scale != 1.0:
            entry["scale"] = [_r(node.scale)] * 3
        if node.mesh:
            if id(node.mesh) not in mesh_index:
                mesh_index[id(node.mesh)] = add_mesh(node.mesh, node.name)
            entry["mesh"] = mesh_index[id(node.mesh)]
        nodes.append(entry)
        index = len(nodes) - 1
        kids = [add_node(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return index

    roots = [add_node(n) for n in root_nodes]
    gltf_materials = []
    for m in material_names:
        rgba, tex = materials[m]
        pbr = {"baseColorFactor": [_r(x) for x in rgba], "metallicFactor": 0.0, "roughnessFactor": 0.9}
        if tex:
            pbr["baseColorTexture"] = {"index": texture_names.index(tex)}
        gltf_materials.append({"name": m, "pbrMetallicRoughness": pbr})
    doc = {
        "asset": {"version": "2.0", "generator": "tools/models/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": roots}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": gltf_materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(buffer),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer)).decode()}],
    }
    if texture_names:
        doc["images"] = [{"uri": "data:image/png;base64," + base64.b64encode(textures[t]).decode()}
                         for t in texture_names]
        doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}]
        doc["textures"] = [{"source": i, "sampler": 0} for i in range(len(texture_names))]
    path.write_text(json.dumps(doc, separators=(",", ":"), sort_keys=True) + "\n")


def flat_triples(flat):
    return [flat[i:i + 3] for i in range(0, len(flat), 3)]


def _walk(nodes):
    for n in nodes:
        yield n
        yield from _walk(n.children)


PALETTE_CELLS = 8  # a palette image holds 8 x 8 colours
PALETTE_CELL = 4   # pixels per colour


def with_palette(root_nodes, materials, textures):
    """Folds every untextured material of each mesh into one textured
    primitive: the colours go into a small palette image and each vertex's
    UV points at the middle of its colour, so a mesh of many colours draws
    in one call. Textured materials stay as they are. Returns new nodes,
    materials and textures; the given meshes are left unchanged (strips share
    them between files)."""
    plain = sorted({m for n in _walk(root_nodes) if n.mesh for m in n.mesh.groups if not materials[m][1]})
    if not plain:
        return root_nodes, materials, textures
    if len(plain) > PALETTE_CELLS * PALETTE_CELLS:
        raise ValueError("too many colours for one palette")
    size = PALETTE_CELLS * PALETTE_CELL
    cell = {m: i for i, m in enumerate(plain)}

    def uv_of(m):
        i = cell[m]
        return ((i % PALETTE_CELLS * PALETTE_CELL + PALETTE_CELL / 2) / size,
                (i // PALETTE_CELLS * PALETTE_CELL + PALETTE_CELL / 2) / size)

    def pixel(x, y):
        i = (y // PALETTE_CELL) * PALETTE_CELLS + x // PALETTE_CELL
        rgba = materials[plain[i]][0] if i < len(plain) else (1, 1, 1, 1)
        return tuple(max(0, min(255, int(round(c * 255)))) for c in rgba[:3])

    done = {}

    def convert(mesh):
        if id(mesh) in done:
            return done[id(mesh)]
        out = Mesh()
        for material in sorted(mesh.groups):
            pos, nor, uvs, idx = mesh.groups[material]
            target = out._group(material if materials[material][1] else "Palette")
            base = len(target[0])
            target[0].extend(pos)
            target[1].extend(nor)
            target[2].extend(uvs if materials[material][1] else [uv_of(material)] * len(pos))
            target[3].extend(base + i for i in idx)
        done[id(mesh)] = out
        return out

    def copy(node):
        return Node(node.name, convert(node.mesh) if node.mesh else None, node.translation,
                    [copy(c) for c in node.children], node.yaw, node.scale)

    new_materials = {k: v for k, v in materials.items() if v[1]}
    new_materials["Palette"] = ((1, 1, 1, 1), "palette")
    new_textures = dict(textures or {}, palette=png(size, size, pixel))
    return [copy(n) for n in root_nodes], new_materials, new_textures
