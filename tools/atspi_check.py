#!/usr/bin/python3
# Manual accessibility check of a running Volnoris: finds the windows through AT-SPI,
# presses the menu item "Калькулятор" through its action interface and reads the names
# back. Run the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a session with an
# AT-SPI bus (dbus-run-session; at-spi-bus-launcher), click the splash away, then run
# this with the system python3 (python3-pyatspi, gir1.2-atspi-2.0).
import sys, time
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    if node is None or depth > 30:
        return out
    out.append((depth, node))
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1, out)
    return out


def find_app(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def describe(node):
    return f"{node.get_role_name()} '{node.get_name()}'"


for _ in range(100):
    app = find_app(sys.argv[1] if len(sys.argv) > 1 else 'volnoris')
    if app is not None and app.get_child_count() > 0:
        break
    time.sleep(0.1)
else:
    sys.exit("application not found on the accessibility bus")

nodes = walk(app)
print("windows:", [describe(n) for d, n in nodes if d == 1])
menus = [n for d, n in nodes if n.get_role_name() in ('menu', 'menu item', 'menu bar')]
print("menus:", [describe(n) for n in menus])
item = next(n for n in menus if n.get_name() == 'Калькулятор')
action = item.get_action_iface()
print("actions of Калькулятор:", [action.get_action_name(i) for i in range(action.get_n_actions())])
action.do_action(0)
time.sleep(1.0)
nodes = walk(app)
item = next(n for d, n in nodes if n.get_name() == 'Калькулятор')
print("Калькулятор checked:", item.get_state_set().contains(Atspi.StateType.CHECKED))
focused = [describe(n) for d, n in nodes if n.get_state_set().contains(Atspi.StateType.FOCUSED)]
print("focused:", focused)
showing = [describe(n) for d, n in nodes if n.get_role_name() == 'push button'
           and n.get_state_set().contains(Atspi.StateType.SHOWING)]
print("showing buttons:", len(showing), showing[:3])
