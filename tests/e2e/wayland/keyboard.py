#!/usr/bin/python3
"""A virtual keyboard on a Wayland compositor's seat, for the end-to-end flows.

It stays on the seat for as long as it runs: a client closes its popups when
the seat's last keyboard goes away. It reads commands from standard input, one
a line, and answers each with "ok" once the compositor has taken it, or with
"error: ..." on its own line:

    layout LAYOUTS     a keymap of these XKB layouts ("us", "ru,us"), the
                       first one active
    key COMBO...       press and release each combination: key names are XKB
                       keysym names ("f", "Escape", "Cyrillic_a"), joined by +
                       to the modifiers ctrl, alt, shift, super; "alt" alone
                       is the Alt key pressed and released
    type TEXT          type the characters of TEXT

It speaks the compositor's wire protocol itself and needs only libxkbcommon:
the seat, the virtual keyboard manager (zwp_virtual_keyboard_manager_v1) and
their few requests are all it uses.
"""

import ctypes
import os
import socket
import struct
import sys
import time

XKB = ctypes.CDLL("libxkbcommon.so.0")


class RuleNames(ctypes.Structure):
    _fields_ = [(name, ctypes.c_char_p) for name in ("rules", "model", "layout", "variant", "options")]


XKB.xkb_context_new.restype = ctypes.c_void_p
XKB.xkb_context_new.argtypes = [ctypes.c_int]
XKB.xkb_keymap_new_from_names.restype = ctypes.c_void_p
XKB.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.POINTER(RuleNames), ctypes.c_int]
XKB.xkb_keymap_get_as_string.restype = ctypes.c_void_p
XKB.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
XKB.xkb_keymap_unref.argtypes = [ctypes.c_void_p]
XKB.xkb_keymap_min_keycode.argtypes = [ctypes.c_void_p]
XKB.xkb_keymap_max_keycode.argtypes = [ctypes.c_void_p]
XKB.xkb_keymap_num_layouts_for_key.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
XKB.xkb_keymap_key_get_syms_by_level.argtypes = [
    ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32,
    ctypes.POINTER(ctypes.POINTER(ctypes.c_uint32))]
XKB.xkb_keymap_mod_get_index.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
XKB.xkb_keymap_mod_get_index.restype = ctypes.c_uint32
XKB.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
XKB.xkb_keysym_from_name.restype = ctypes.c_uint32
XKB.xkb_utf32_to_keysym.argtypes = [ctypes.c_uint32]
XKB.xkb_utf32_to_keysym.restype = ctypes.c_uint32
libc = ctypes.CDLL(None)
libc.free.argtypes = [ctypes.c_void_p]

# Evdev key codes are XKB's less 8.
EVDEV_OFFSET = 8
MODIFIER_KEYS = {"shift": (b"Shift_L", b"Shift"), "ctrl": (b"Control_L", b"Control"),
                 "alt": (b"Alt_L", b"Mod1"), "super": (b"Super_L", b"Mod4")}


class Keymap:
    def __init__(self, layouts):
        context = XKB.xkb_context_new(0)
        names = RuleNames(b"evdev", b"pc105", layouts.encode(), b"", b"")
        self.keymap = XKB.xkb_keymap_new_from_names(context, ctypes.byref(names), 0)
        if not self.keymap:
            raise ValueError(f"no keymap for layouts {layouts}")
        text = XKB.xkb_keymap_get_as_string(self.keymap, 1)
        self.text = ctypes.string_at(text) + b"\0"
        libc.free(text)

    def mask(self, modifier):
        return 1 << XKB.xkb_keymap_mod_get_index(self.keymap, MODIFIER_KEYS[modifier][1])

    def find(self, keysym):
        """The key code and shift level that give `keysym` in the first layout."""
        syms = ctypes.POINTER(ctypes.c_uint32)()
        for level in (0, 1):
            for code in range(XKB.xkb_keymap_min_keycode(self.keymap), XKB.xkb_keymap_max_keycode(self.keymap) + 1):
                if XKB.xkb_keymap_num_layouts_for_key(self.keymap, code) == 0:
                    continue
                count = XKB.xkb_keymap_key_get_syms_by_level(self.keymap, code, 0, level, ctypes.byref(syms))
                if count == 1 and syms[0] == keysym:
                    return code - EVDEV_OFFSET, level
        raise ValueError(f"no key gives keysym {keysym:#x}")


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 2
        self.buffer = b""
        self.globals = {}
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("<I", self.registry))
        self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, payload=b"", fd=None):
        message = struct.pack("<II", target, (8 + len(payload)) << 16 | opcode) + payload
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("<i", fd))] if fd is not None else []
        self.socket.sendmsg([message], ancillary)

    def roundtrip(self):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))
        while True:
            target, opcode, payload = self.event()
            if target == callback and opcode == 0:
                return
            if target == 1 and opcode == 0:
                code = struct.unpack_from("<I", payload, 4)[0]
                raise RuntimeError(f"protocol error {code}: {string(payload, 8)}")
            if target == self.registry and opcode == 0:
                global_name = struct.unpack_from("<I", payload)[0]
                interface = string(payload, 4)
                self.globals[interface] = global_name

    def event(self):
        while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from("<I", self.buffer, 4)[0] >> 16:
            data = self.socket.recv(65536)
            if not data:
                raise RuntimeError("the compositor closed the connection")
            self.buffer += data
        target, header = struct.unpack_from("<II", self.buffer)
        size = header >> 16
        payload, self.buffer = self.buffer[8:size], self.buffer[size:]
        return target, header & 0xFFFF, payload

    def bind(self, interface, version):
        if interface not in self.globals:
            raise RuntimeError(f"the compositor offers no {interface}")
        new = self.new_id()
        self.send(self.registry, 0,
                  struct.pack("<I", self.globals[interface]) + pack_string(interface) + struct.pack("<II", version, new))
        return new


def string(payload, offset):
    length = struct.unpack_from("<I", payload, offset)[0]
    return payload[offset + 4:offset + 4 + length - 1].decode()


def pack_string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualKeyboard:
    def __init__(self, connection):
        self.connection = connection
        seat = connection.bind("wl_seat", 1)
        manager = connection.bind("zwp_virtual_keyboard_manager_v1", 1)
        self.id = connection.new_id()
        connection.send(manager, 0, struct.pack("<II", seat, self.id))
        self.keymap = None
        self.modifiers = 0

    def set_layout(self, layouts):
        keymap = Keymap(layouts)
        fd = os.memfd_create("keymap")
        os.write(fd, keymap.text)
        self.connection.send(self.id, 0, struct.pack("<II", 1, len(keymap.text)), fd)
        os.close(fd)
        self.keymap = keymap
        self.set_modifiers(0)

    def set_modifiers(self, mask):
        self.modifiers = mask
        self.connection.send(self.id, 2, struct.pack("<IIII", mask, 0, 0, 0))

    def key(self, code, pressed):
        time_ms = int(time.monotonic() * 1000) & 0xFFFFFFFF
        self.connection.send(self.id, 1, struct.pack("<III", time_ms, code, 1 if pressed else 0))

    def with_modifiers(self, modifiers, code):
        """Presses the modifiers' keys, then the key, and lets all go in reverse."""
        held = []
        for modifier in modifiers:
            modifier_code, _ = self.keymap.find(XKB.xkb_keysym_from_name(MODIFIER_KEYS[modifier][0], 0))
            self.key(modifier_code, True)
            self.set_modifiers(self.modifiers | self.keymap.mask(modifier))
            held.append((modifier, modifier_code))
        if code is not None:
            self.key(code, True)
            self.key(code, False)
        for modifier, modifier_code in reversed(held):
            self.set_modifiers(self.modifiers & ~self.keymap.mask(modifier))
            self.key(modifier_code, False)

    def combination(self, text):
        parts = text.split("+")
        modifiers = [part.lower() for part in parts[:-1]]
        name = parts[-1]
        if name.lower() in MODIFIER_KEYS and not modifiers:
            self.with_modifiers([name.lower()], None)
            return
        unknown = [modifier for modifier in modifiers if modifier not in MODIFIER_KEYS]
        if unknown:
            raise ValueError(f"unknown modifier {unknown[0]}")
        keysym = XKB.xkb_keysym_from_name(name.encode(), 0)
        if not keysym:
            raise ValueError(f"unknown key {name}")
        code, level = self.keymap.find(keysym)
        self.with_modifiers(modifiers + (["shift"] if level and "shift" not in modifiers else []), code)

    def type(self, text):
        for character in text:
            code, level = self.keymap.find(XKB.xkb_utf32_to_keysym(ord(character)))
            self.with_modifiers(["shift"] if level else [], code)


def main():
    keyboard = VirtualKeyboard(Connection())
    keyboard.set_layout("us")
    keyboard.connection.roundtrip()
    print("ok", flush=True)
    for line in sys.stdin:
        command, _, argument = line.rstrip("\n").partition(" ")
        try:
            if command == "layout":
                keyboard.set_layout(argument)
            elif command == "key":
                for combination in argument.split():
                    keyboard.combination(combination)
            elif command == "type":
                keyboard.type(argument)
            else:
                raise ValueError(f"unknown command {command}")
            keyboard.connection.roundtrip()
            print("ok", flush=True)
        except ValueError as error:
            print(f"error: {error}", flush=True)


if __name__ == "__main__":
    main()
