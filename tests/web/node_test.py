"""The program built to WebAssembly, run by node, against the native program:
the journeys' key scripts give byte-identical traces and PNGs with the same
pixels, and signals and a closed standard input end it the same way. Usage (CTest runs it): node_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

import webtest

# The journeys: every mode and box, the beeps at the limits, sizes, steps,
# letters typed as keys, each kind of fault with its report and help page,
# the rake angles of steep, overturned and flat dips, the labels, and each
# of the two views in both modes.
JOURNEYS = [
    'x',
    'F1',
    'x Enter Right F1 x',
    'x Enter F10 Y Enter Enter',
    'x F10 N Down F10 Esc Enter F10 y',
    'x Up*33 Up',
    'x Down*65 Down',
    'x F5*160 F5',
    'x F6*80 F6 F6',
    'x F5 ? F5',
    'x Enter +*6 +',
    'x Enter - -',
    'x Enter Right + + Right',
    'x Enter m p q g 5 K',
    'x Enter +*6 Right*125 Right Up*125 Up',
    'x Enter Down*3 Right F4 Up*15 Enter',
    'x Enter Enter x F1',
    'x Enter Down Enter x F1',
    'x Enter Up Enter x F1',
    'x Enter Right Enter x F1',
    'x Enter Left Enter x F1',
    'x Enter Right Down Enter x F1',
    'x Enter Right Left Enter x F1',
    'x Down F1 x',
    'x Up*15 Enter Down*20 snap:middle.png Enter x F2 F3 Left*7 Enter',
    'x Down*40 Enter +*3 Right*9 Down*11 Enter x F1 x F2 Up*4 Enter',
    'x Up*33 Up Enter Right Down*2 Enter x F2 F10 y',
    'x Down*45 Enter Right*3 Down*5 F7 Enter x a Left*6 F7 F3 F7',
    'x Down*65 Enter Up*9 F7 Enter x F1',
    'x F9 Down*20 Enter Right*3 Down*5 snap:plane.png F4 Up*40 Enter Left*4 Up*2',
    'x C C Up*10 Enter Down*6 Right*2 snap:net.png F1 x F4 Down*70 Enter Right*5 Up*3 c F9 snap:plane.png Left*9',
    # Practice set 42: tasks answered right and wrong, a movement made, then Esc and Y to the score.
    'x F12 4 2 Enter snap:question.png 1 2 2 snap:mark.png x - Right*14 Up*10 Enter x 2 1 1 x Esc Y snap:score.png x',
]


def run(command, name, keys):
    directory = webtest.scratch_dir(name)
    code, errors = webtest.run_program(command, directory, keys, screenshot='end.png')
    return directory, code, errors


def run_both(numbered):
    number, keys = numbered
    return run(webtest.native_command(), 'native-%d' % number, keys), run(webtest.node_command(), 'node-%d' % number, keys)


def read(directory, name):
    with open(os.path.join(directory, name), 'rb') as f:
        return f.read()


class NodeAgainstNative(unittest.TestCase):
    def test_journeys_give_the_same_traces_and_pictures(self):
        # The runs are independent: a few at a time.
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            runs = list(pool.map(run_both, enumerate(JOURNEYS)))
        for keys, ((native_dir, native_code, native_errors), (node_dir, node_code, node_errors)) in zip(JOURNEYS, runs):
            with self.subTest(keys=keys):
                try:
                    self.assertEqual(native_code, 0, native_errors)
                    self.assertEqual(node_code, native_code, node_errors)
                    self.assertEqual(node_errors, native_errors)
                    native_trace, node_trace = read(native_dir, 'trace.jsonl'), read(node_dir, 'trace.jsonl')
                    self.assertTrue(native_trace)
                    if node_trace != native_trace:
                        lines = zip(native_trace.splitlines(), node_trace.splitlines())
                        line = next((i for i, (a, b) in enumerate(lines) if a != b), None)
                        self.fail('the traces differ, first at line %s' % (line + 1 if line is not None else 'end'))
                    pictures = sorted(p for p in os.listdir(native_dir) if p.endswith('.png'))
                    self.assertEqual(sorted(p for p in os.listdir(node_dir) if p.endswith('.png')), pictures)
                    for picture in pictures:
                        difference = webtest.first_difference(
                            webtest.png_pixels(os.path.join(native_dir, picture)),
                            webtest.png_pixels(os.path.join(node_dir, picture)))
                        self.assertEqual(difference, '', picture)
                finally:
                    shutil.rmtree(native_dir, ignore_errors=True)
                    shutil.rmtree(node_dir, ignore_errors=True)

    def test_practice_sets_give_the_same_worksheets(self):
        # Every task of these sets, its picture and its answers: the generator on both.
        for number in (1, 2, 42, 99999):
            with self.subTest(set=number):
                native_dir, node_dir = webtest.scratch_dir('native-sheet'), webtest.scratch_dir('node-sheet')
                try:
                    for command, directory in ((webtest.native_command(), native_dir), (webtest.node_command(), node_dir)):
                        subprocess.run(command + ['--worksheet', str(number), '--output', directory], cwd=directory,
                                       check=True, capture_output=True, timeout=120)
                    for name in ('worksheet-%d.html' % number, 'answers-%d.html' % number):
                        self.assertEqual(read(node_dir, name), read(native_dir, name), name)
                finally:
                    shutil.rmtree(native_dir, ignore_errors=True)
                    shutil.rmtree(node_dir, ignore_errors=True)


def run_signalled(command, name, number):
    """Runs a long script and sends the signal once the trace has begun;
    returns (exit code, stderr, last trace line, whether the screenshot is a PNG)."""
    directory = webtest.scratch_dir(name)
    try:
        trace = os.path.join(directory, 'trace.jsonl')
        keys = 'x Enter Right*1000000 Left*1000000 Right*1000000 Left*1000000'
        program = subprocess.Popen(command + ['--headless', '--keys', keys, '--trace', trace, '--screenshot', 'end.png'],
                                   cwd=directory, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while (not os.path.exists(trace) or os.path.getsize(trace) == 0) and time.monotonic() < deadline:
            time.sleep(0.01)
        program.send_signal(number)
        _, errors = program.communicate(timeout=60)
        with open(trace, 'rb') as f:
            last = f.read().splitlines()[-1]
        with open(os.path.join(directory, 'end.png'), 'rb') as f:
            picture = f.read(8) == b'\x89PNG\r\n\x1a\n'
        return program.returncode, errors.decode(errors='replace'), last, picture
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def run_without_stdin(command):
    """Runs --keys - with standard input closed; returns (exit code, stderr)."""
    done = subprocess.run(command + ['--headless', '--keys', '-'], preexec_fn=lambda: os.close(0),
                          capture_output=False, stderr=subprocess.PIPE, timeout=60)
    return done.returncode, done.stderr.decode(errors='replace')


class NodeEndsAsNative(unittest.TestCase):
    def test_signals_end_the_run_with_the_trace_finished_and_the_screenshot_written(self):
        for name, number, code in [('sigterm', signal.SIGTERM, 143), ('sigint', signal.SIGINT, 130),
                                   ('sighup', signal.SIGHUP, 129)]:
            with self.subTest(signal=name):
                native = run_signalled(webtest.native_command(), 'native-' + name, number)
                node = run_signalled(webtest.node_command(), 'node-' + name, number)
                self.assertEqual(native, (code, '', ('{"exit": %d}' % code).encode(), True))
                self.assertEqual(node, native)

    def test_a_closed_standard_input_is_no_script(self):
        native = run_without_stdin(webtest.native_command())
        self.assertEqual(native[0], 2)
        self.assertEqual(run_without_stdin(webtest.node_command()), native)


def run_to_pipe(command, directory, extra):
    """Runs with standard output a pipe that is read to its end; returns (exit code, bytes read, stderr)."""
    done = subprocess.run(command + ['--headless', '--keys', 'x'] + extra, cwd=directory, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    return done.returncode, len(done.stdout), done.stderr.decode(errors='replace')


def run_into_fifo(command, directory, option):
    """Writes the picture or the trace into a FIFO that a reader empties; returns (exit code, bytes read)."""
    fifo = os.path.join(directory, 'out.fifo')
    os.mkfifo(fifo)
    program = subprocess.Popen(command + ['--headless', '--keys', 'x', option, fifo], cwd=directory,
                               stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(fifo, 'rb') as f:
        size = len(f.read())
    os.unlink(fifo)
    return program.wait(timeout=60), size


def run_signalled_on_fifo(command, directory):
    """Sends SIGTERM while the screenshot waits for a FIFO's reader that never comes;
    returns (exit code, whether it ended within 5 s of the signal, last trace line)."""
    os.mkfifo(os.path.join(directory, 'nf'))
    program = subprocess.Popen(command + ['--headless', '--keys', 'x', '--screenshot', 'nf', '--trace', 'trace.jsonl'],
                               cwd=directory, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)
    program.send_signal(signal.SIGTERM)
    sent = time.monotonic()
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()
        code = program.wait()
    quick = time.monotonic() - sent < 5
    with open(os.path.join(directory, 'trace.jsonl'), 'rb') as f:
        lines = f.read().splitlines()
    return code, quick, lines[-1] if lines else b''


class NodeWritesAsNative(unittest.TestCase):
    def setUp(self):
        self.directory = webtest.scratch_dir('node-writes')

    def tearDown(self):
        shutil.rmtree(self.directory, ignore_errors=True)

    def test_pipes_and_fifos_take_what_the_native_program_writes(self):
        for name, extra in [('screenshot', ['--screenshot', '/dev/stdout']), ('trace', ['--trace', '/dev/stdout'])]:
            with self.subTest(output=name):
                native = run_to_pipe(webtest.native_command(), self.directory, extra)
                self.assertEqual(native[0], 0, native[2])
                self.assertGreater(native[1], 0)
                self.assertEqual(run_to_pipe(webtest.node_command(), self.directory, extra), native)
        for option in ('--screenshot', '--trace'):
            with self.subTest(fifo=option):
                native = run_into_fifo(webtest.native_command(), self.directory, option)
                self.assertEqual(native[0], 0)
                self.assertEqual(run_into_fifo(webtest.node_command(), self.directory, option), native)

    def test_a_signal_ends_a_wait_for_a_fifos_reader(self):
        native = run_signalled_on_fifo(webtest.native_command(), webtest.scratch_dir('native-fifo'))
        self.assertEqual(native, (143, True, b'{"exit": 143}'))
        self.assertEqual(run_signalled_on_fifo(webtest.node_command(), webtest.scratch_dir('node-fifo')), native)

    def test_a_trace_with_something_in_it_is_left_alone(self):
        # Node cannot lock it: the file may be another run's.
        trace = os.path.join(self.directory, 'c.jsonl')
        with open(trace, 'w') as f:
            f.write("the first run's\n")
        done = subprocess.run(webtest.node_command() + ['--headless', '--keys', 'x', '--trace', trace],
                              cwd=self.directory, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stderr.decode(), 'faultblock: the trace %s exists and cannot be locked here\n' % trace)
        with open(trace) as f:
            self.assertEqual(f.read(), "the first run's\n")


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = map(os.path.abspath, sys.argv[1:4])
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'node', 'faultblock.js'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
