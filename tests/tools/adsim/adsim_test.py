#!/usr/bin/python3
"""adsim end to end: the same seeds give the same figures on every core of
one machine and through a local Dask cluster (a scheduler and two worker
processes on 127.0.0.1), also when a worker is killed mid-run; and bad input
is refused with one line before any session starts.

    adsim_test.py SOURCE_ROOT BUILD_DIR [SESSIONS] [SECONDS]

SESSIONS (200) seeds of SECONDS (45) each keep the run short enough for CI.
"""

import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(sys.argv[1])
BUILD = os.path.abspath(sys.argv[2])
SESSIONS = int(sys.argv[3]) if len(sys.argv) > 3 else 200
SECONDS = sys.argv[4] if len(sys.argv) > 4 else "45"
PYTHON = "/usr/bin/python3"
ADSIM = [PYTHON, os.path.join(ROOT, "tools", "adsim", "adsim.py"), "--build-dir", BUILD]
failed = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failed.append(what)


def adsim(out, *extra, **popen):
    args = ADSIM + ["--quiet", "--sessions", str(SESSIONS), "--seconds", SECONDS, "--out", out,
                    "--config", "shipped", "--config", "nofill", "sdk.mediation.formats.interstitial.fillRate=0.3"]
    return subprocess.Popen(args + list(extra), cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)


def figures(out):
    with open(os.path.join(out, "report.json")) as f:
        return json.load(f)


def same_files(a, b):
    for config in ("shipped", "nofill"):
        names = sorted(os.listdir(os.path.join(a, config)))
        if names != sorted(os.listdir(os.path.join(b, config))):
            return False
        for name in names:
            with open(os.path.join(a, config, name), "rb") as x, open(os.path.join(b, config, name), "rb") as y:
                if x.read() != y.read():
                    return False
    return True


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_cluster(tmp):
    port = free_port()
    address = "tcp://127.0.0.1:%d" % port
    log = open(os.path.join(tmp, "cluster.log"), "w")
    scheduler = subprocess.Popen(["dask", "scheduler", "--host", "127.0.0.1", "--port", str(port),
                                  "--no-dashboard"], stdout=log, stderr=log, start_new_session=True)
    workers = [subprocess.Popen(["dask", "worker", address, "--nthreads", "2", "--no-nanny", "--no-dashboard",
                                 "--local-directory", tmp], stdout=log, stderr=log, start_new_session=True)
               for _ in range(2)]
    from distributed import Client
    with Client(address, timeout=60) as client:
        client.wait_for_workers(2, timeout=60)
    return address, scheduler, workers


def stop(processes):
    for p in processes:
        if p.poll() is None:
            os.killpg(p.pid, signal.SIGTERM)
    for p in processes:
        try:
            p.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)


def bad_input(tmp):
    broken_model = os.path.join(tmp, "model.json")
    with open(broken_model, "w") as f:
        f.write('{"rewardedAcceptance": 2}')
    not_a_config = os.path.join(tmp, "global.xml")
    with open(not_a_config, "w") as f:
        f.write("<ADDIDs/>")
    cases = [
        (["--model", broken_model], "adsim: --config shipped: --session \"%s\": rewardedAcceptance expects a number "
         "from 0 to 1" % broken_model),
        (["--config", "variant", "global=" + not_a_config], "adsim: --config variant: global=%s does not decrypt: "
         % not_a_config),
        (["--config", "x", "sdk.mediation.fillRate=7"], "adsim: --config x: --set \"sdk.mediation.fillRate=7\": "),
        (["--config", "x", "nonsense"], "adsim: --config x: 'nonsense' is neither STAGE=FILE nor key=value"),
    ]
    for extra, expected in cases:
        out = os.path.join(tmp, "refused")
        run = subprocess.run(ADSIM + ["--sessions", "3", "--out", out] + extra, cwd=ROOT, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        lines = run.stderr.splitlines()
        check(run.returncode == 2 and len(lines) == 1 and lines[0].startswith(expected) and not os.path.exists(out),
              "refused with one line before any session: %s -> %s" % (" ".join(extra)[:60], run.stderr.strip()[:160]))


def main():
    with tempfile.TemporaryDirectory(prefix="adsim-test-") as tmp:
        bad_input(tmp)

        local = os.path.join(tmp, "local")
        run = adsim(local, "--jobs", "4")
        _, err = run.communicate()
        check(run.returncode == 0, "local run: %s" % err.decode()[-300:])
        expected = figures(local)
        sets = expected["sets"]
        check(len(sets) == 2 and all(len(s["sessions"]) == SESSIONS for s in sets),
              "every session of both configurations is in the report")
        check(sets[0]["revenuePerSession"]["value"] > 0 and sets[0]["endReasons"].get("length", 0) > 0,
              "the sessions earned and ended")
        check(sets[1]["byFormat"].get("INTER", {"impressions": 0})["impressions"] <
              sets[0]["byFormat"]["INTER"]["impressions"], "the configuration's own setting took effect")

        address, scheduler, workers = start_cluster(tmp)
        try:
            cluster = os.path.join(tmp, "cluster")
            run = adsim(cluster, "--scheduler", address)
            _, err = run.communicate()
            check(run.returncode == 0, "cluster run: %s" % err.decode()[-300:])
            check(figures(cluster) == expected, "the cluster gives the same figures as the local run")
            check(same_files(local, cluster), "every session's analytics is the same, byte for byte")

            # Kill one worker once a fifth of the sessions are in; the rest run on the other.
            killed = os.path.join(tmp, "killed")
            run = adsim(killed, "--scheduler", address, "--ship")
            deadline = time.monotonic() + 600
            while time.monotonic() < deadline and run.poll() is None:
                done = sum(len(files) for _, _, files in os.walk(killed))
                if done >= SESSIONS * 2 // 5:
                    break
                time.sleep(0.05)
            was_running = run.poll() is None
            os.killpg(workers[0].pid, signal.SIGKILL)
            _, err = run.communicate()
            check(was_running, "the worker was killed while sessions were still running")
            check(run.returncode == 0, "run with a killed worker: %s" % err.decode()[-300:])
            check(figures(killed) == expected, "a killed worker's sessions ran again: the same figures, none twice")
        finally:
            stop(workers + [scheduler])
    if failed:
        print("%d check(s) failed" % len(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
