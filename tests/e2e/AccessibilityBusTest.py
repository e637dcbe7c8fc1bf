#!/usr/bin/python3
# The real program read and pressed through the accessibility bus, as a screen reader does.
# Runs inside a private session bus (dbus-run-session); starts its own accessibility bus there.
# Debian's own interpreter: the AT-SPI client library's bindings are installed for it alone.
import concurrent.futures
import os
import struct
import subprocess
import tempfile
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

ORVEX = os.environ["ORVEX_BINARY"]

# What the menu bar shows. Found by role and by its entries' names only, so that any menu bar
# that reports the menu bar role with menu item children passes the same checks.
MENU_BAR_WITHOUT_DOCUMENT = ["File", "View", "Help"]
MENU_BAR_WITH_DOCUMENT = ["File", "Edit", "View", "Window", "Help"]


def menu_bar(frame):
    return find(frame, Atspi.Role.MENU_BAR)


def menu_bar_entries(frame):
    bar = menu_bar(frame)
    return [c.get_name() for c in children(bar) if c.get_role() == Atspi.Role.MENU_ITEM] if bar else []


def menu_item(frame, entry, item):
    """The item of a menu bar entry's menu, wherever the entry keeps its popup."""
    bar = menu_bar(frame)
    top = bar and find(bar, Atspi.Role.MENU_ITEM, entry)
    return top and find(top, Atspi.Role.MENU_ITEM, item)


def wait_for(probe, timeout=20.0):
    """Polls probe until it returns something true; that value, or the last one at the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except GLib.Error:
            # An object listed a moment ago has gone (a window closing); ask again.
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def children(acc):
    return [c for c in (acc.get_child_at_index(i) for i in range(acc.get_child_count())) if c is not None]


def find(acc, role, name=None):
    """The first descendant, depth first, with the role (and the name, if given)."""
    for child in children(acc):
        if child.get_role() == role and (name is None or child.get_name() == name):
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


def has_state(acc, state):
    return acc.get_state_set().contains(state)


def action_index(acc, name):
    with warnings.catch_warnings():
        # Deprecated, yet its replacement is missing from these bindings.
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]
    return names.index(name) if name in names else None


def key_binding(acc, action_name):
    index = action_index(acc, action_name)
    return None if index is None else Atspi.Action.get_key_binding(acc, index)


class AccessibilityBus:
    """The accessibility bus of the private session, started the way a desktop session starts it."""

    def __init__(self):
        # Xvfb resets when its last client leaves, and a reset drops the root window property in
        # which the bus launcher publishes the bus address for X programs. Holding a connection
        # open keeps it; the first line of output means the connection is made.
        self.holder = subprocess.Popen(["xprop", "-root", "-spy", "AT_SPI_BUS"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.holder.stdout.readline()
        self.holder.stdout.close()
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        # Asking for the address starts the launcher, and with it the bus, by D-Bus activation.
        self.address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                         None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                         30000, None).unpack()[0]
        if not wait_for(lambda: "=" in subprocess.run(["xprop", "-root", "AT_SPI_BUS"], capture_output=True,
                                                      text=True).stdout):
            raise RuntimeError("the bus launcher did not publish the bus address on the root window")
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.calls = concurrent.futures.ThreadPoolExecutor(max_workers=2)

    def close(self):
        self.calls.shutdown(wait=False, cancel_futures=True)
        # The display outlives this session; leave no address of a bus that is about to go.
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=False)
        self.holder.terminate()
        self.holder.wait()

    def press(self, acc, action_name="Press"):
        """Runs the action without waiting for its answer; the future holds the answer.

        An action that opens a modal dialog answers only once the dialog has closed.
        """
        index = action_index(acc, action_name)
        if index is None:
            raise AssertionError(f"{acc.get_role_name()} {acc.get_name()!r} has no {action_name} action")
        return self.calls.submit(self.connection.call_sync, acc.app.bus_name, acc.path,
                                 "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (index,)),
                                 GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 60000, None)


bus = None


def setUpModule():
    global bus
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS", "").startswith("unix:"):
        raise RuntimeError("run this test inside dbus-run-session")
    bus = AccessibilityBus()


def tearDownModule():
    bus.close()


def write_bitmap(path, width=8, height=6):
    """A small 24-bit bottom-up bitmap with a blue-to-red ramp."""
    stride = (width * 3 + 3) & ~3
    rows = b"".join(bytes(c for x in range(width) for c in (255 - 30 * x, 0, 30 * x)).ljust(stride, b"\0")
                    for _ in range(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + rows)


class ScreenReaderView(unittest.TestCase):
    """Orvex started as a user starts it, then found on the accessibility bus."""

    def start(self, *args):
        # A pointer resting on a toolbar button would put its prompt into the status bar.
        width, height = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                       check=True).stdout.split()
        subprocess.run(["xdotool", "mousemove", str(int(width) - 1), str(int(height) - 1)], check=True)
        self.process = subprocess.Popen([ORVEX, *args])
        self.addCleanup(self.stop)
        self.app = wait_for(self.application)
        self.assertIsNotNone(self.app, "Orvex never appeared on the accessibility bus; there: " +
                             ", ".join(repr(a.get_name()) for a in children(Atspi.get_desktop(0))))
        self.frame = wait_for(self.main_frame)
        self.assertIsNotNone(self.frame, "no main frame is showing")

    def stop(self):
        self.process.kill()
        self.process.wait()

    def application(self):
        for app in children(Atspi.get_desktop(0)):
            app.clear_cache()
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def main_frame(self):
        self.app.clear_cache()
        return next((w for w in children(self.app)
                     if w.get_role() == Atspi.Role.FRAME and has_state(w, Atspi.StateType.SHOWING)), None)

    def dialog(self, name):
        self.app.clear_cache()
        return next((w for w in children(self.app) if w.get_role() == Atspi.Role.DIALOG and w.get_name() == name),
                    None)

    def wait_for_menu_bar(self, expected):
        """The menu bar's entries once they are the expected ones, else as they are at the timeout."""
        def entries():
            self.frame.clear_cache()
            return menu_bar_entries(self.frame)

        wait_for(lambda: entries() == expected)
        return entries()

    def toolbar_button(self, name):
        self.frame.clear_cache()
        toolbar = find(self.frame, Atspi.Role.TOOL_BAR, "Standard")
        return toolbar and find(toolbar, Atspi.Role.PUSH_BUTTON, name)

    def focus_main_window(self):
        def window():
            found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                    "--name", "^Orvex"], capture_output=True, text=True).stdout.split()
            return found[0] if found else None

        subprocess.run(["xdotool", "windowfocus", "--sync", wait_for(window)], check=True)

    def bitmap(self):
        directory = tempfile.mkdtemp(dir=os.environ.get("ORVEX_TEST_ROOT"))
        path = os.path.join(directory, "ramp.bmp")
        write_bitmap(path)
        return path


class WithoutADocument(ScreenReaderView):
    def setUp(self):
        self.start()

    def test_the_menu_bar_and_its_items_read_with_names_and_shortcuts(self):
        self.assertEqual(self.wait_for_menu_bar(MENU_BAR_WITHOUT_DOCUMENT), MENU_BAR_WITHOUT_DOCUMENT)
        for entry, item, keys in [("File", "New", "Ctrl+N"), ("File", "Open...", "Ctrl+O"),
                                  ("Help", "About Orvex...", None)]:
            with self.subTest(item=item):
                acc = menu_item(self.frame, entry, item)
                self.assertIsNotNone(acc, f"{entry} has no item {item!r}")
                self.assertIsNotNone(action_index(acc, "Press"))
                if keys:
                    self.assertEqual(key_binding(acc, "Press"), keys)

    def test_toolbar_buttons_read_their_tooltips_and_whether_they_can_be_pressed(self):
        buttons = [
            ("New", "Create a new document", True),
            ("Open", "Open an existing document", True),
            ("Save", "Save the active document", False),
            ("Cut", "Cut the selection and put it on the Clipboard", False),
            ("Copy", "Copy the selection and put it on the Clipboard", False),
            ("Paste", "Insert Clipboard contents", False),
            ("Print", "Print the active document", False),
            ("About", "Display program information, version number and copyright", True),
        ]
        usability = (Atspi.StateType.ENABLED, Atspi.StateType.SENSITIVE)

        def settled(name, usable):
            button = self.toolbar_button(name)
            return button is not None and all(has_state(button, s) == usable for s in usability)

        for name, description, usable in buttons:
            with self.subTest(button=name):
                # The states follow the commands' availability once the program first goes idle.
                wait_for(lambda: settled(name, usable))
                button = self.toolbar_button(name)
                self.assertIsNotNone(button, f"no toolbar button {name!r}")
                self.assertEqual(button.get_description(), description)
                for state in usability:
                    self.assertEqual(has_state(button, state), usable, state.value_nick)

    def test_a_hovered_toolbar_button_shows_a_tooltip_that_reads_the_same(self):
        button = wait_for(lambda: self.toolbar_button("Open"))
        self.assertIsNotNone(button)
        # Tooltips show only in the active window, and without a window manager none is active.
        self.focus_main_window()
        box = button.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "0", "0", "mousemove", "--sync",
                        str(box.x + box.width // 2), str(box.y + box.height // 2)], check=True)

        def tooltip():
            self.app.clear_cache()
            return next((w for w in children(self.app) if w.get_name() == "Open" and
                         has_state(w, Atspi.StateType.SHOWING)), None)

        tip = wait_for(tooltip)
        self.assertIsNotNone(tip, "no tooltip window on the bus")
        self.assertEqual(tip.get_description(), "Open an existing document")
        self.assertEqual(tip.get_description(), button.get_description())

    def test_the_status_bar_first_pane_reads_ready(self):
        def first_pane():
            self.frame.clear_cache()
            bar = find(self.frame, Atspi.Role.STATUS_BAR)
            panes = [c for c in children(bar) if c.get_role() == Atspi.Role.LABEL] if bar else []
            return panes[0].get_name() if panes else None

        wait_for(lambda: first_pane() == "Ready")
        self.assertEqual(first_pane(), "Ready")

    def test_pressing_about_opens_the_about_box_and_its_ok_closes_it(self):
        openers = {
            "Help menu item": lambda: menu_item(self.frame, "Help", "About Orvex..."),
            "toolbar button": lambda: self.toolbar_button("About"),
        }
        for opener, target in openers.items():
            with self.subTest(opener=opener):
                pressed = bus.press(target())
                box = wait_for(lambda: self.dialog("About Orvex"))
                self.assertIsNotNone(box, "no About box on the bus")
                self.assertEqual([c.get_name() for c in children(box) if c.get_role() == Atspi.Role.LABEL],
                                 ["Orvex, Version 1.0", "Copyright (C) 2026 Orvex authors"])
                ok = find(box, Atspi.Role.PUSH_BUTTON, "OK")
                self.assertIsNotNone(ok)
                self.assertTrue(bus.press(ok).result(timeout=20).unpack()[0])
                self.assertTrue(wait_for(lambda: self.dialog("About Orvex") is None), "the About box stayed open")
                self.assertTrue(pressed.result(timeout=20).unpack()[0])


class WithABitmapOpen(ScreenReaderView):
    def setUp(self):
        self.start(self.bitmap())

    def test_the_menu_bar_offers_the_document_menus(self):
        self.assertEqual(self.wait_for_menu_bar(MENU_BAR_WITH_DOCUMENT), MENU_BAR_WITH_DOCUMENT)
        undo = menu_item(self.frame, "Edit", "Undo")
        self.assertIsNotNone(undo)
        self.assertEqual(key_binding(undo, "Press"), "Ctrl+Z")

    def test_menus_read_as_they_open_and_hidden_items_as_not_showing(self):
        self.assertEqual(self.wait_for_menu_bar(MENU_BAR_WITH_DOCUMENT), MENU_BAR_WITH_DOCUMENT)
        # No menu has been opened: the File menu already lists the recent file in place of its
        # placeholder, and the Edit items read as unavailable, as they would once opened.
        file_title = find(menu_bar(self.frame), Atspi.Role.MENU_ITEM, "File")
        names = [c.get_name() for c in children(file_title.get_child_at_index(0))]
        self.assertTrue(any(n.startswith("1 ") and n.endswith("ramp.bmp") for n in names), names)
        self.assertFalse(has_state(menu_item(self.frame, "Edit", "Cut"), Atspi.StateType.SENSITIVE))

        bus.press(file_title)

        def file_menu_open():
            self.frame.clear_cache()
            item = menu_item(self.frame, "File", "Open...")
            return item is not None and has_state(item, Atspi.StateType.SHOWING)

        self.assertTrue(wait_for(file_menu_open), "the File menu did not open")
        # Hidden until used: not showing, yet available.
        setup = menu_item(self.frame, "File", "Print Setup...")
        self.assertFalse(has_state(setup, Atspi.StateType.SHOWING))
        self.assertTrue(has_state(setup, Atspi.StateType.SENSITIVE))
        expand = menu_item(self.frame, "File", "Show All Commands")
        self.assertIsNotNone(expand, "the expand item has no name that says what it does")
        self.assertTrue(has_state(expand, Atspi.StateType.SHOWING))

    def test_saving_becomes_possible_for_the_open_document(self):
        def enabled_save():
            button = self.toolbar_button("Save")
            return button if button and has_state(button, Atspi.StateType.ENABLED) else None

        save = wait_for(enabled_save)
        self.assertIsNotNone(save, "the Save button stayed disabled")
        self.assertTrue(has_state(save, Atspi.StateType.SENSITIVE))
        self.assertIsNotNone(action_index(save, "Press"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
