"""What the window benches share: the level-20 crowd they play with and the store that sets
the quality they run at."""
import sqlite3

PEDESTRIANS = 30
VEHICLES = 6


def crowd_lines():
    """Console lines that start a Good game and spawn the crowd."""
    lines = ["click GoodButton", "wait 1"]
    for i in range(PEDESTRIANS):
        side = 1 if i % 2 == 0 else -1
        lines.append(f"spawn Man {-24 + 1.6 * i:.1f} 0 {side * (4.5 + i % 3):.1f} {90 * side}")
    for i in range(VEHICLES):
        side = 1 if i % 2 == 0 else -1
        lines.append(f"spawn Sedan {side * (14 + 8 * (i // 2)):.1f} 0.02 {-side * 2.0:.1f} {-90 if side > 0 else 90}")
    return lines


def stored_quality(path, quality):
    """A store the game takes as configured, at this quality."""
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                   "CHECK (kind IN ('int', 'float')), value)")
        db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)", [("configured", 1), ("graphics", quality)])
        # The game takes a file as its own store only with its schema version; without it the
        # file is moved aside and the first run's quality applies.
        db.execute("PRAGMA user_version = 1")
