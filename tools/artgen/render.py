#!/usr/bin/env python3
"""Rasterises SVG files with SDL2_image (the same nanosvg loader the game uses) into PNG files.

Usage: render.py [--scale S] OUT_DIR file.svg [file.svg ...]
Each picture is rendered at S times its own width and height (default 1) and written as
OUT_DIR/<name>.png, where <name> is the path below assets/Textures with "/" turned into "__".
"""
import ctypes
import ctypes.util
import os
import re
import sys


def _load(names):
    for n in names:
        try:
            return ctypes.CDLL(n)
        except OSError:
            continue
    raise SystemExit("cannot load any of " + ", ".join(names))


def main(argv):
    scale = 1.0
    if len(argv) > 2 and argv[0] == "--scale":
        scale = float(argv[1])
        argv = argv[2:]
    if len(argv) < 2:
        raise SystemExit(__doc__)
    out_dir = argv[0]
    os.makedirs(out_dir, exist_ok=True)
    sdl = _load(["libSDL2-2.0.so.0", "libSDL2.so"])
    img = _load(["libSDL2_image-2.0.so.0", "libSDL2_image.so"])
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    failures = 0
    for path in argv[1:]:
        with open(path, "r", encoding="utf-8") as f:
            head = f.read(400)
        m = re.search(r'width="([\d.]+)" height="([\d.]+)"', head)
        if not m:
            print("no size:", path)
            failures += 1
            continue
        w = max(1, int(round(float(m.group(1)) * scale)))
        h = max(1, int(round(float(m.group(2)) * scale)))
        rw = sdl.SDL_RWFromFile(path.encode(), b"rb")
        surf = img.IMG_LoadSizedSVG_RW(rw, w, h) if rw else None
        if not surf:
            print("failed:", path, sdl.SDL_GetError().decode())
            failures += 1
            continue
        rel = path.split("Textures/")[-1][:-4].replace("/", "__")
        img.IMG_SavePNG(surf, os.path.join(out_dir, rel + ".png").encode())
        sdl.SDL_FreeSurface(surf)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
