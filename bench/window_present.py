#!/usr/bin/env python3
"""The window's present, measured on a virtual X server: the program is started
in a window at zoom 2 on Xvfb, sent real key events with xdotool (x, F5 up to
the block height asked, Enter, then arrow keys, one at a time with a pause
between, so that each is presented), and its present log
(FAULTBLOCK_PRESENT_LOG, one line per present) is read back. Prints the wall
time per present, the pixels shown, the CPU time per key of the program and
of the X server, the program's context switches per key, its CPU while idle,
its peak resident memory and its threads.

Usage: window_present.py PROGRAM [--keys N] [--path texture|surface] [--scale N] [--height N]
(--path forces one way to the window; by default the program chooses)."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise RuntimeError('timed out waiting for ' + what)


def proc_status(pid):
    fields = {}
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            key, _, value = line.partition(':')
            fields[key] = value.strip()
    return fields


def cpu_seconds(pid):
    """CPU time of every thread of the process, in nanoseconds from the scheduler's own count."""
    total = 0
    for tid in os.listdir('/proc/%d/task' % pid):
        try:
            with open('/proc/%d/task/%s/schedstat' % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def thread_switches(pid):
    """Context switches of every thread of the process together."""
    total = 0
    for tid in os.listdir('/proc/%d/task' % pid):
        try:
            with open('/proc/%d/task/%s/status' % (pid, tid)) as f:
                for line in f:
                    key, _, value = line.partition(':')
                    if key in ('voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches'):
                        total += int(value)
        except FileNotFoundError:
            pass
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('program')
    parser.add_argument('--keys', type=int, default=200)
    parser.add_argument('--path', choices=['texture', 'surface'])
    parser.add_argument('--scale', type=int, default=2)
    parser.add_argument('--pause', type=int, default=25, help='milliseconds between keys')
    parser.add_argument('--height', type=int, default=90, help='block height (90 to 250: F5 pressed before the arrows)')
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    for tool in ('Xvfb', 'xdotool'):
        if shutil.which(tool) is None:
            print('window_present: %s is not installed' % tool, file=sys.stderr)
            return 77

    scratch = tempfile.mkdtemp(prefix='fb-present-')
    display = ':%d' % (200 + os.getpid() % 700)
    server = subprocess.Popen(['Xvfb', display, '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy',
                   FAULTBLOCK_PRESENT_LOG=os.path.join(scratch, 'present.log'))
        env.pop('WAYLAND_DISPLAY', None)
        if args.path:
            env['FAULTBLOCK_PRESENT'] = args.path
        wait_for(lambda: subprocess.run(['xdotool', 'getmouselocation'], env=env, capture_output=True).returncode == 0,
                 10, 'the X server')
        program = subprocess.Popen([args.program, '--scale', str(args.scale)], env=env, cwd=scratch,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        window = wait_for(lambda: subprocess.run(['xdotool', 'search', '--name', '^faultblock$'], env=env,
                                                 capture_output=True, text=True).stdout.split(), 20, 'the window')[0]

        def keys(*names, pause=args.pause):
            subprocess.run(['xdotool', 'key', '--window', window, '--delay', str(pause)] + list(names), env=env,
                           check=True)

        log = env['FAULTBLOCK_PRESENT_LOG']
        presents = lambda: sum(1 for _ in open(log)) if os.path.exists(log) else 0
        wait_for(presents, 20, 'the first present')
        keys('x', pause=300)
        if args.height > 90:
            keys(*['F5'] * (args.height - 90), pause=5)
        keys('Return', pause=300)
        time.sleep(0.5)
        before_lines, before_cpu = presents(), cpu_seconds(program.pid)
        before_server, before_switches = cpu_seconds(server.pid), thread_switches(program.pid)
        arrows = ['Right', 'Down', 'Left', 'Up']
        sequence = [arrows[i % 4] for i in range(args.keys)]
        for start in range(0, len(sequence), 50):
            keys(*sequence[start:start + 50])
        time.sleep(0.5)
        cpu = cpu_seconds(program.pid) - before_cpu
        server_cpu = cpu_seconds(server.pid) - before_server
        switches = thread_switches(program.pid) - before_switches
        idle_start = cpu_seconds(program.pid)
        time.sleep(2)
        idle = cpu_seconds(program.pid) - idle_start
        status = proc_status(program.pid)
        with open(log) as f:
            lines = f.read().split('\n')[before_lines:]
        times = [int(line.split()[-1]) for line in lines if line.strip()]
        marked = [int(line.split()[4]) for line in lines if len(line.split()) > 5]
        path = lines[0].split()[0] if lines and lines[0] else '?'
        program.terminate()
        program.wait(10)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
        server.terminate()
        server.wait(10)
        shutil.rmtree(scratch, ignore_errors=True)

    if not times:
        print('window_present: no presents logged', file=sys.stderr)
        return 1
    times.sort()
    print('path %s, zoom %d: %d keys, %d presents' % (path, args.scale, args.keys, len(times)))
    print('  present wall: median %.3f ms, mean %.3f ms, 90th percentile %.3f ms'
          % (statistics.median(times) / 1000, statistics.mean(times) / 1000, times[len(times) * 9 // 10] / 1000))
    if marked:
        print('  pixels shown per present: median %d' % statistics.median(marked))
    print('  CPU per key (the whole process): %.3f ms' % (cpu * 1000 / args.keys))
    print('  CPU per key of the X server: %.3f ms' % (server_cpu * 1000 / args.keys))
    print('  context switches per key (all threads): %.1f' % (switches / args.keys))
    print('  CPU while idle for 2 s: %.3f ms' % (idle * 1000))
    print('  peak RSS %.1f MB, RSS %.1f MB, %s threads'
          % (int(status['VmHWM'].split()[0]) / 1024, int(status['VmRSS'].split()[0]) / 1024, status['Threads']))
    return 0


if __name__ == '__main__':
    sys.exit(main())
