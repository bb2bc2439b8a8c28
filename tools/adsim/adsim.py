#!/usr/bin/python3
"""adsim: tries ad configurations on simulated players before real ones see them.

Runs N simulated sessions (`game --headless --session MODEL --seed S`) for
each configuration, keeps each session's analytics, and hands them to
adreport for one page that puts the configurations side by side.

    adsim --sessions 500 --out sim/ \\
          --config shipped \\
          --config gp_full global=variants/global.xml [key=value]...
    adsim ... --scheduler tcp://HOST:8786     # the same on a Dask cluster

A configuration is a name, then the encrypted files it replaces
(local=FILE for Data.xml, account=FILE, global=FILE; the others stay the
shipped ones) and settings of its own (key=value, as the game's --set).
--set key=value applies to every configuration.

Sessions run as a process each, at most --jobs at once (default: every
core). With --scheduler they run on the Dask cluster's workers instead;
each worker runs the game binary found at --game-root on a shared path, or
unpacks the archive of the binary and its assets that adsim sends it once
(--ship). A worker lost mid-run has its sessions run again elsewhere; each
session is counted once, by its configuration and seed.

Bad input (a configuration file that does not decrypt, a model file with a
wrong field, a bad setting) is refused with one line before any session
starts. Exit status: 0 done, 2 bad input, 1 a session failed.
"""

import argparse
import concurrent.futures
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

STAGES = {"local": "Data.xml", "account": "remote/account.xml", "global": "remote/global.xml"}
SESSION_LOG_LINES = 1  # the session's summary line is the last line of its console


class BadInput(Exception):
    """One line for the user; nothing has run yet."""


# --- one session, wherever it runs ------------------------------------------


def make_streaming_assets(folder, game_root, files):
    """A streaming-assets folder: the shipped one with `files` (path -> bytes) in place of its own."""
    shipped = os.path.join(game_root, "assets", "StreamingAssets")
    os.makedirs(os.path.join(folder, "remote"), exist_ok=True)
    for rel in STAGES.values():
        source = os.path.join(shipped, rel)
        with open(source, "rb") as f:
            data = files.get(rel, f.read())
        with open(os.path.join(folder, rel), "wb") as f:
            f.write(data)
    houseads = os.path.join(folder, "houseads")
    if not os.path.exists(houseads):
        os.symlink(os.path.join(shipped, "houseads"), houseads)


def run_session(task, game_root=None, build_dir=None, archive=None):
    """Plays one session; returns (key, analytics text, summary line, error).

    task: {"config", "seed", "model", "files", "sets", "seconds"}. Runs on the
    machine that calls it (a local thread or a Dask worker)."""
    if archive is not None:
        game_root = unpack_once(archive)
        build_dir = os.path.join(game_root, "build")
    key = (task["config"], task["seed"])
    with tempfile.TemporaryDirectory(prefix="adsim-") as tmp:
        streaming = os.path.join(tmp, "StreamingAssets")
        make_streaming_assets(streaming, game_root, task["files"])
        model = task.get("model_path")  # the user's own file, where it is at hand
        if not model:
            model = os.path.join(tmp, "model.json")
            with open(model, "w") as f:
                f.write(task["model"])
        data = os.path.join(tmp, "data")
        args = [os.path.join(build_dir, "app", "game"), "--headless", "--session", model,
                "--seed", str(task["seed"]), "--data-dir", data, "--set", "device.streamingAssets=" + streaming]
        if task.get("seconds") is not None:
            args += ["--seconds", str(task["seconds"])]
        for s in task["sets"]:
            args += ["--set", s]
        run = subprocess.run(args, cwd=game_root, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out = run.stdout.decode("utf-8", "replace").splitlines()
        summary = next((line for line in reversed(out) if line.startswith("session ")), "")
        if run.returncode != 0 or not summary:
            error = run.stderr.decode("utf-8", "replace").strip().splitlines()
            return key, "", summary, (error[-1] if error else "exit status %d" % run.returncode)
        files = sorted(n for n in os.listdir(data) if n.startswith("analytics") and n.endswith(".jsonl"))
        text = ""
        for name in files:  # rotated files hold earlier records
            if name != "analytics.jsonl":
                text += open(os.path.join(data, name), encoding="utf-8").read()
        text += open(os.path.join(data, "analytics.jsonl"), encoding="utf-8").read()
        return key, text, summary, ""


def unpack_once(archive):
    """Unpacks the shipped game (bytes of a .tar.gz) once per worker machine; returns its folder."""
    digest = hashlib.sha256(archive).hexdigest()[:16]
    folder = os.path.join(tempfile.gettempdir(), "adsim-game-" + digest)
    if not os.path.exists(os.path.join(folder, ".complete")):
        staging = tempfile.mkdtemp(prefix="adsim-unpack-", dir=tempfile.gettempdir())
        with tarfile.open(fileobj=io.BytesIO(archive), mode="r:gz") as tar:
            tar.extractall(staging)
        open(os.path.join(staging, ".complete"), "w").close()
        try:
            os.rename(staging, folder)
        except OSError:
            shutil.rmtree(staging, ignore_errors=True)  # another task unpacked it first
    return folder


def pack_game(game_root, build_dir):
    """The game binary and its assets as one .tar.gz, for workers without the shared path."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:gz") as tar:
        tar.add(os.path.join(build_dir, "app", "game"), "build/app/game")
        tar.add(os.path.join(game_root, "assets"), "assets")
    return buffer.getvalue()


# --- the command line and the checks before any session ---------------------


def parse_args(argv):
    p = argparse.ArgumentParser(prog="adsim", description="Tries ad configurations on simulated players.")
    p.add_argument("--sessions", type=int, default=500, help="sessions per configuration (default 500)")
    p.add_argument("--first-seed", type=int, default=1, help="the first session's seed (default 1)")
    p.add_argument("--model", default="assets/sessions/player.json", help="the player model (JSON)")
    p.add_argument("--config", nargs="+", action="append", metavar="NAME [STAGE=FILE|key=value]",
                   help="a configuration: its name, the encrypted files it replaces, its own settings")
    p.add_argument("--set", action="append", default=[], metavar="key=value", help="a setting for every session")
    p.add_argument("--seconds", type=float, help="caps every session at this many seconds")
    p.add_argument("--out", required=True, help="folder for the sessions' analytics and the report")
    p.add_argument("--jobs", type=int, default=os.cpu_count(), help="sessions at once, locally (default: cores)")
    p.add_argument("--scheduler", help="tcp://HOST:PORT of a Dask distributed scheduler")
    p.add_argument("--ship", action="store_true", help="send the workers the game and its assets as an archive")
    p.add_argument("--game-root", default=os.getcwd(), help="the checkout holding assets/ (default: here)")
    p.add_argument("--build-dir", help="the build holding app/game and tools/ (default: GAME_ROOT/build)")
    p.add_argument("--quiet", action="store_true", help="no progress bar")
    args = p.parse_args(argv)
    if args.sessions < 1:
        raise BadInput("--sessions expects at least 1")
    if not args.config:
        args.config = [["shipped"]]
    args.game_root = os.path.abspath(args.game_root)
    args.build_dir = os.path.abspath(args.build_dir or os.path.join(args.game_root, "build"))
    return args


def tool(build_dir, name):
    path = os.path.join(build_dir, "tools", name, name) if name != "game" else os.path.join(build_dir, "app", "game")
    if not os.access(path, os.X_OK):
        raise BadInput("no %s at %s (build the game first)" % (name, path))
    return path


def read_configs(args):
    """[(name, {streaming-assets path: bytes}, [key=value])], each file checked by decrypting it."""
    tool(args.build_dir, "game")
    adconfig = tool(args.build_dir, "adconfig")
    password = [s.split("=", 1)[1] for s in args.set if s.startswith("config.password=")]
    configs, names = [], set()
    for entry in args.config:
        name, rest = entry[0], entry[1:]
        if name in names or not name or "/" in name or name.startswith("."):
            raise BadInput("--config %r: give each configuration a plain name of its own" % name)
        names.add(name)
        files, sets = {}, []
        for item in rest:
            stage, eq, value = item.partition("=")
            if not eq:
                raise BadInput("--config %s: %r is neither STAGE=FILE nor key=value" % (name, item))
            if stage in STAGES:
                check = subprocess.run([adconfig, "decrypt"] + (["--password", password[-1]] if password else []) +
                                       [value], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                if check.returncode != 0:
                    why = check.stderr.decode("utf-8", "replace").strip().splitlines()
                    raise BadInput("--config %s: %s=%s does not decrypt: %s" % (name, stage, value,
                                                                               why[-1] if why else "adconfig failed"))
                with open(value, "rb") as f:
                    files[STAGES[stage]] = f.read()
            else:
                sets.append(item)
        configs.append((name, files, sets))
    return configs


def check_sessions(args, model_text, configs):
    """Runs a session of no length per configuration: the game checks the model and the settings."""
    for name, files, sets in configs:
        task = {"config": name, "seed": args.first_seed, "model": model_text, "files": files,
                "sets": args.set + sets, "seconds": 0, "model_path": os.path.abspath(args.model)}
        _, _, _, error = run_session(task, game_root=args.game_root, build_dir=args.build_dir)
        if error:
            raise BadInput("--config %s: %s" % (name, error.removeprefix("game: ")))


# --- running the sessions ---------------------------------------------------


class Progress:
    """sessions done, rate and time left, on one line of standard error."""

    def __init__(self, total, quiet):
        self.total, self.done, self.quiet, self.start = total, 0, quiet, time.monotonic()

    def step(self):
        self.done += 1
        if self.quiet:
            return
        elapsed = max(time.monotonic() - self.start, 1e-6)
        rate = self.done / elapsed
        left = (self.total - self.done) / rate if rate > 0 else 0
        width = 30
        filled = int(width * self.done / self.total)
        sys.stderr.write("\r[%s%s] %d/%d sessions  %.1f/s  %d:%02d left " % (
            "#" * filled, "-" * (width - filled), self.done, self.total, rate, left // 60, left % 60))
        if self.done == self.total:
            sys.stderr.write("\n")
        sys.stderr.flush()


def run_local(tasks, args, progress, keep):
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_session, t, args.game_root, args.build_dir) for t in tasks]
        for future in concurrent.futures.as_completed(futures):
            keep(future.result())
            progress.step()


def run_dask(tasks, args, progress, keep):
    from distributed import Client, as_completed  # Debian's python3-distributed
    with Client(args.scheduler) as client:
        archive = client.scatter(pack_game(args.game_root, args.build_dir), broadcast=True) if args.ship else None
        futures = []
        for t in tasks:
            key = "adsim-%s-%d-%s" % (t["config"], t["seed"], task_digest(t))
            if archive is not None:
                futures.append(client.submit(run_session, t, None, None, archive, key=key, retries=3))
            else:
                futures.append(client.submit(run_session, t, args.game_root, args.build_dir, key=key, retries=3))
        for future in as_completed(futures):
            keep(future.result())
            progress.step()


def task_digest(task):
    return hashlib.sha256(json.dumps(task, sort_keys=True, default=lambda b: b.hex()).encode()).hexdigest()[:12]


def main(argv):
    try:
        args = parse_args(argv)
        with open(args.model, encoding="utf-8") as f:
            model_text = f.read()
        configs = read_configs(args)
        check_sessions(args, model_text, configs)
    except BadInput as e:
        print("adsim: %s" % e, file=sys.stderr)
        return 2
    except OSError as e:
        print("adsim: %s" % e, file=sys.stderr)
        return 2

    tasks = [{"config": name, "seed": seed, "model": model_text, "files": files, "sets": args.set + sets,
              "seconds": args.seconds}
             for name, files, sets in configs
             for seed in range(args.first_seed, args.first_seed + args.sessions)]
    os.makedirs(args.out, exist_ok=True)
    results, failures = {}, []

    def keep(result):
        key, text, summary, error = result
        if key in results:
            return  # a session run twice (a retry whose first run also answered) counts once
        results[key] = summary
        if error:
            failures.append("%s seed %d: %s" % (key[0], key[1], error))
            return
        folder = os.path.join(args.out, key[0])
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "session-%09d.jsonl" % key[1]), "w", encoding="utf-8") as f:
            f.write(text)

    progress = Progress(len(tasks), args.quiet)
    started = time.monotonic()
    (run_dask if args.scheduler else run_local)(tasks, args, progress, keep)
    wall = time.monotonic() - started
    if failures:
        for line in sorted(failures)[:10]:
            print("adsim: session failed: %s" % line, file=sys.stderr)
        if len(failures) > 10:
            print("adsim: %d sessions failed in all" % len(failures), file=sys.stderr)
        return 1

    report = [tool(args.build_dir, "adreport")]
    for name, _, _ in configs:
        seeds = range(args.first_seed, args.first_seed + args.sessions)
        report += ["--set", name] + [os.path.join(args.out, name, "session-%09d.jsonl" % s) for s in seeds]
    for fmt, extra in (("report.html", []), ("report.json", ["--json"])):
        run = subprocess.run(report[:1] + extra + ["--out", os.path.join(args.out, fmt)] + report[1:],
                             stderr=subprocess.PIPE)
        if run.returncode != 0:
            print("adsim: adreport: %s" % run.stderr.decode("utf-8", "replace").strip(), file=sys.stderr)
            return 1
    with open(os.path.join(args.out, "sessions.txt"), "w", encoding="utf-8") as f:
        for key in sorted(results):
            f.write("%s %s\n" % (key[0], results[key]))
    print("adsim: %d sessions in %.1f s of wall time; %s" % (len(tasks), wall, os.path.join(args.out, "report.html")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
