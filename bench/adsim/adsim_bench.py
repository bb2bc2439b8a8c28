#!/usr/bin/python3
"""adsim throughput: simulated session-minutes per CPU-second on one core,
and the wall time of many ten-minute sessions on this machine's cores,
locally and through a local Dask cluster (scheduler and workers on
127.0.0.1).

    bench/adsim/adsim_bench.py [--sessions 2000] [--one-core 20] [--workers 3]

Run from the source root after a build. Targets: at least 300 simulated
minutes per CPU-minute; 2,000 ten-minute sessions in under 5 minutes of
wall time on 15 cores; the cluster within 1.2x of the local run.
"""

import argparse
import os
import resource
import signal
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.getcwd()
MODEL = os.path.join(ROOT, "bench", "adsim", "ten_minutes.json")
ADSIM = ["/usr/bin/python3", os.path.join(ROOT, "tools", "adsim", "adsim.py"), "--model", MODEL, "--quiet"]


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def one_core(sessions, tmp):
    """Sessions one after another: simulated minutes per CPU-second of the game processes."""
    before = children_cpu()
    for seed in range(1, sessions + 1):
        data = tempfile.mkdtemp(dir=tmp)
        subprocess.run(["build/app/game", "--headless", "--session", MODEL, "--seed", str(seed), "--data-dir", data],
                       stdout=subprocess.DEVNULL, check=True)
    cpu = children_cpu() - before
    return sessions * 10 / cpu, cpu


def timed(args):
    """Wall seconds of the run, and the CPU-seconds it and its processes used."""
    start, cpu = time.monotonic(), children_cpu()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start, children_cpu() - cpu


def load():
    return "load average %.1f" % os.getloadavg()[0]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--sessions", type=int, default=2000)
    p.add_argument("--one-core", type=int, default=20)
    p.add_argument("--workers", type=int, default=3, help="Dask worker processes (threads share the cores)")
    a = p.parse_args()
    cores = os.cpu_count()
    with tempfile.TemporaryDirectory(prefix="adsim-bench-") as tmp:
        per_cpu_second, cpu = one_core(a.one_core, tmp)
        print("one core: %d ten-minute sessions in %.1f CPU-s: %.1f simulated minutes per CPU-second "
              "(%.0f per CPU-minute)" % (a.one_core, cpu, per_cpu_second, per_cpu_second * 60), flush=True)

        local, cpu = timed(ADSIM + ["--sessions", str(a.sessions), "--out", os.path.join(tmp, "local")])
        print("local: %d ten-minute sessions on %d cores in %.1f s of wall time, %.0f CPU-s (%.2f a session: "
              "%.0f s on %d idle cores), %s" % (a.sessions, cores, local, cpu, cpu / a.sessions, cpu / cores, cores,
                                                 load()), flush=True)

        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        address = "tcp://127.0.0.1:%d" % port
        log = open(os.path.join(tmp, "cluster.log"), "w")
        procs = [subprocess.Popen(["dask", "scheduler", "--host", "127.0.0.1", "--port", str(port), "--no-dashboard"],
                                  stdout=log, stderr=log, start_new_session=True)]
        threads = max(1, cores // a.workers)
        procs += [subprocess.Popen(["dask", "worker", address, "--nthreads", str(threads), "--no-dashboard",
                                    "--local-directory", tmp], stdout=log, stderr=log, start_new_session=True)
                  for _ in range(a.workers)]
        try:
            from distributed import Client
            with Client(address, timeout=60) as client:
                client.wait_for_workers(a.workers, timeout=60)
            cluster, _ = timed(ADSIM + ["--sessions", str(a.sessions), "--out", os.path.join(tmp, "cluster"),
                                        "--scheduler", address])
        finally:
            for proc in procs:
                os.killpg(proc.pid, signal.SIGTERM)
            for proc in procs:
                proc.wait()
        print("cluster: %d ten-minute sessions on %d workers x %d threads in %.1f s of wall time (%.2fx local), %s" % (
            a.sessions, a.workers, threads, cluster, cluster / local, load()), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
