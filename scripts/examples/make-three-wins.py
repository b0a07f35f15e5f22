#!/usr/bin/env python3
"""Writes three-wins-leaderboard.txt: a headless script that beats the easy computer three
times in a row (seed 5) and opens the leaderboard from the result popup.

The computer's moves depend on the seed and on everything the script does before them, so the
script is found by playing, with ads switched off (the ad stand-ins answer in real time, which
would change what the computer draws from one run to the next; see no-ads-config.json): each step runs the game with the script so far, reads the board
from `dump`, and picks the person's next column with the game's own `analyse` command.
Run from the repository root after building: python3 scripts/examples/make-three-wins.py
"""
import json
import os
import subprocess
import sys
import tempfile

GAME = os.environ.get("FOURINROW", "build/fourinrow")
SEED = "5"
HERE = os.path.dirname(os.path.abspath(__file__))
BOARD_X, BOARD_W, CELL = 15, 510, 64  # board rect on a 540 x 960 screen, disc size

START = """# Three wins against the easy computer, each posted to the leaderboard, then the
# leaderboard screen opened from the result popup. Written by make-three-wins.py (seed 5).
# Run with ads off: copy no-ads-config.json to DATA/data/config/config_app_remote-android.json, then
#   build/fourinrow --headless --seed 5 --script scripts/examples/three-wins-leaderboard.txt --data-dir DATA
wait 7
tap btnOne
wait 1
tap btnEasy
tap btnYou
tap btnPlay
wait 1
# the how-to-play popup shows on the first match only
tap btnPlay
wait 1.5
"""


def run(script):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "script.txt")
        with open(path, "w") as f:
            f.write(script + "dump\n")
        install_config(os.path.join(folder, "data"))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        out = subprocess.run([GAME, "--headless", "--seed", SEED, "--data-dir", os.path.join(folder, "data"),
                              "--script", path], capture_output=True, text=True, env=env).stdout
    lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
    return lines


def install_config(data):
    """The packaged configuration with ads off, as a downloaded copy in the data folder."""
    config = os.path.join(data, "data", "config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(HERE, "no-ads-config.json")) as f, \
            open(os.path.join(config, "config_app_remote-android.json"), "w") as out:
        out.write(f.read())


def discs(lines):
    found = set()
    for line in lines:
        x, y, w, h = line["rect"]
        if line["name"] == "img" and w == CELL and h == CELL:
            found.add((round((x + w / 2 - BOARD_X) / (BOARD_W / 7) - 0.5), y))
    return found


def someone_won(history):
    grid = [[0] * 7 for _ in range(6)]
    for i, digit in enumerate(history):
        col = int(digit) - 1
        row = next(r for r in range(6) if grid[r][col] == 0)
        grid[row][col] = 1 + i % 2
    for r in range(6):
        for c in range(7):
            for dr, dc in ((0, 1), (1, 0), (1, 1), (1, -1)):
                cells = [(r + k * dr, c + k * dc) for k in range(4)]
                if all(0 <= y < 6 and 0 <= x < 7 and grid[y][x] == grid[r][c] != 0 for y, x in cells):
                    return True
    return False


def analyse(history, person_first):
    out = subprocess.run([GAME, "analyse", "--first", "1" if person_first else "2", history],
                         capture_output=True, text=True).stdout.split()
    # "x" marks a full column.
    return [int(v) if v.lstrip("-").isdigit() else None for v in out[1:8]]


def main():
    script = START
    wins = 0
    while wins < 3:
        history, mine = "", set()
        lines = run(script)
        known = set()
        # Who opens a new match is the game's business: a disc on the board means the computer did.
        new = discs(lines) - known
        person_first = not new
        history += "".join(str(c + 1) for c, _ in new)
        known |= new
        while True:
            heights = [sum(1 for c, _ in known if c == col) for col in range(7)]
            scores = analyse(history, person_first)
            # The scores are the computer's view of each reply: the person takes the lowest.
            column = min((s, abs(c - 3), c) for c, s in enumerate(scores) if s is not None and heights[c] < 6)[2]
            script += "tap CELL_GAME_0x%d\nwait 2.2\n" % column
            lines = run(script)
            history += str(column + 1)
            new = discs(lines) - known
            mine_now = [d for d in new if d[0] == column]
            known |= set(mine_now[:1])
            rest = new - set(mine_now[:1])
            if len(rest) == 1 and len(mine_now) == 1:
                known |= rest
                history += str(next(iter(rest))[0] + 1)
            elif len(rest) == 1 and len(mine_now) == 2:  # the computer dropped into the same column
                known |= new
                history += str(column + 1)
            if someone_won(history):
                person_moved_last = (len(history) % 2 == 1) == person_first
                if not person_moved_last:
                    sys.exit("the computer won: " + history)
                # The result popup lands.
                script += "wait 3\n"
                wins += 1
                print("match", wins, history)
                break
        if wins < 3:
            script += "tap btnReset\nwait 2.5\n"
    script += "shot wins-result.png\ntap btnLeaderboard\nwait 0.5\nshot wins-leaderboard.png\ndump\n"
    with open(os.path.join(HERE, "three-wins-leaderboard.txt"), "w") as f:
        f.write(script)
    print("written, %d lines" % script.count("\n"))


if __name__ == "__main__":
    main()
