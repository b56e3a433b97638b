#!/usr/bin/env python3
"""Checks the engine's include layers. Usage: scripts/check_layers.py [REPO]

Fails (exit 1, one line per fault) when
  - a file in platform/ includes a game folder,
  - a game folder includes SDL or Box2D headers (only platform/ may),
  - the modules of platform/ (its sub-folders) include each other in a cycle,
  - a module's README "Includes" sentence does not name exactly the platform
    modules the module includes (as `platform/NAME`).
"""
import pathlib
import re
import sys

GAME_FOLDERS = ("frame", "menus", "garage", "petrol", "missions", "ads", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
README_MODULE = re.compile(r"`platform/(\w+)`")


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def module_graph(root, faults):
    """Edges module -> {included module: first place that includes it}."""
    graph = {}
    for folder in sorted(p for p in (root / "platform").iterdir() if p.is_dir()):
        edges = graph.setdefault(folder.name, {})
        for path in sources(folder):
            for number, _, name in includes(path):
                place = f"{path.relative_to(root)}:{number}"
                parts = name.split("/")
                if parts[0] in GAME_FOLDERS:
                    faults.append(f"{place}: platform/ includes the game folder {parts[0]}/ ({name})")
                elif parts[0] == "platform" and len(parts) > 2 and parts[1] != folder.name:
                    edges.setdefault(parts[1], place)
    return graph


def check_game_folders(root, faults):
    for game in GAME_FOLDERS:
        for path in sources(root / game) if (root / game).is_dir() else []:
            for number, bracket, name in includes(path):
                if bracket == "<" and (name.startswith("SDL") or name.startswith("box2d")):
                    faults.append(f"{path.relative_to(root)}:{number}: only platform/ includes {name}")


def cycles(graph):
    """Strongly connected groups of more than one module (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in graph.get(node, {}):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def check_cycles(graph, faults):
    for group in cycles(graph):
        places = [
            f"{a} -> {b} ({graph[a][b]})" for a in group for b in sorted(graph[a]) if b in group
        ]
        faults.append("include cycle between platform/" + ", platform/".join(group) + ": " + "; ".join(places))


def includes_paragraph(lines):
    """The README's "Includes" sentence: from the line that starts with it to the end of its paragraph."""
    for start, line in enumerate(lines):
        if line.startswith("Includes"):
            end = start
            while end + 1 < len(lines) and lines[end + 1].strip() and not lines[end + 1].startswith("#"):
                end += 1
            return lines[start : end + 1]
    return []


def check_readmes(root, graph, faults):
    for module, edges in sorted(graph.items()):
        readme = root / "platform" / module / "README.md"
        lines = readme.read_text(encoding="utf-8").splitlines() if readme.exists() else []
        stated = includes_paragraph(lines)
        if not stated:
            faults.append(f"{readme.relative_to(root)}: no \"Includes\" line")
            continue
        named = set(README_MODULE.findall(" ".join(stated))) - {module}
        actual = set(edges)
        for missing in sorted(actual - named):
            faults.append(
                f"{readme.relative_to(root)}: does not name `platform/{missing}` ({edges[missing]} includes it)"
            )
        for extra in sorted(named - actual):
            faults.append(f"{readme.relative_to(root)}: names `platform/{extra}`, which the module does not include")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent).resolve()
    faults = []
    graph = module_graph(root, faults)
    check_game_folders(root, faults)
    check_cycles(graph, faults)
    check_readmes(root, graph, faults)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"layers: {len(graph)} platform modules, no cycle, no game include, READMEs match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
