"""The web page in a real browser: headless Chromium loads the site from
127.0.0.1 and is sent real key events; the canvas must show what the native
headless program shows for the same keys, the beeps must reach WebAudio, and
the page must keep its contract for tests and embedding (the canvas,
data-state, data-waits, data-tones, #mute, #message, #restart).
Usage (CTest runs it): page_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import json
import os
import shutil
import sys
import time
import unittest
import urllib.parse

import webtest

# Every snap is a picture the canvas is held against.
JOURNEY = ('snap:title.png x Up*33 Up snap:dip.png Enter Right Down*2 snap:move.png Enter snap:report.png '
           'x F1 snap:help.png x F10 y')


def is_waiting_after(waits):
    return lambda state, n, tones: state == 'waiting' and n == waits


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.native_dir = webtest.scratch_dir('page-native')
        code, errors = webtest.run_program(webtest.native_command(), cls.native_dir, JOURNEY)
        if code != 0:
            raise RuntimeError('the native program failed: ' + errors)
        with open(os.path.join(cls.native_dir, 'trace.jsonl')) as f:
            cls.trace = [json.loads(line) for line in f if line.strip()]
        cls.server = webtest.serve(os.path.join(webtest.Paths.web, 'site'))
        cls.base = cls.server.__enter__()
        cls.browser = webtest.Chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.native_dir, ignore_errors=True)

    def load(self, query=''):
        """Loads the page; returns the seconds from the load to the title's key wait."""
        start = time.monotonic()
        self.browser.navigate(self.base + 'index.html' + query)
        self.browser.wait_for(lambda state, n, tones: state == 'waiting', 'the first key wait')
        return time.monotonic() - start

    def assert_canvas_shows(self, picture):
        expected = webtest.png_pixels(os.path.join(self.native_dir, picture))
        self.assertEqual(webtest.first_difference(expected, self.browser.canvas_rgb()), '', picture)

    def beeps_before_wait(self, number):
        """The beeps of the native run before its wait record number (from 1)."""
        beeps, waits = 0, 0
        for record in self.trace:
            if 'wait' in record:
                waits += 1
                if waits == number:
                    return beeps
            beeps += record.get('event') == 'beep'
        return beeps

    def test_journey_shows_the_native_pictures_beeps_and_ends(self):
        seconds = self.load()
        print('page load to the title: %.0f ms' % (seconds * 1000), file=sys.stderr)
        state, waits, tones = self.browser.page_state()
        self.assertEqual((state, waits, tones), ('waiting', 1, 0))
        keys = JOURNEY.split()
        for token in keys:
            if token.startswith('snap:'):
                self.assert_canvas_shows(token[len('snap:'):])
                continue
            for key in webtest.script_keys(token):
                before = self.browser.page_state()[1]
                self.browser.press(key)
                if key.key == 'y':  # the quit box's yes ends the program
                    continue
                _, waits, tones = self.browser.wait_for(is_waiting_after(before + 1), 'the wait after ' + token)
                self.assertEqual(tones, self.beeps_before_wait(waits), 'tones at wait %d' % waits)
        self.assertGreaterEqual(tones, 2)  # the dip's limit and the report
        self.browser.wait_for(lambda state, n, t: state == 'ended', 'the end')
        self.assertEqual(self.browser.evaluate('document.getElementById("restart").hidden'), False)
        self.assertEqual(self.browser.evaluate('document.getElementById("restart").textContent'), 'Start again')
        self.assertEqual(self.browser.page_state()[1], len([r for r in self.trace if 'wait' in r]))
        # Start again: a fresh program at its title.
        self.browser.evaluate('document.getElementById("restart").click()')
        self.browser.wait_for(lambda state, n, t: state == 'waiting' and n == 1, 'the title again')

    def test_the_program_keeps_its_keys_from_the_browser(self):
        self.load()
        # Dispatched straight to the canvas: headless Chromium would not act
        # on F1 or F5 anyway, so their default actions are checked directly.
        prevented = self.browser.evaluate('''(() => {
            const keys = [['F1'], ['F3'], ['F5'], ['F7'], ['ArrowUp'], ['ArrowDown'], ['ArrowLeft'], ['ArrowRight'],
                          ['Enter'], ['+'], ['-'], ['y'], ['n'], [' '], ['Backspace'], ['Escape'], ['F11'], ['F10'],
                          ['Tab'], ['r', {ctrlKey: true}], ['ArrowLeft', {metaKey: true}]];
            const canvas = document.getElementById('screen');
            return keys.map(([key, more]) => {
                const e = new KeyboardEvent('keydown', Object.assign({key: key, bubbles: true, cancelable: true}, more));
                canvas.dispatchEvent(e);
                return [key + (more ? '+' + Object.keys(more)[0] : ''), e.defaultPrevented];
            });
        })()''')
        left_to_browser = ['Tab', 'r+ctrlKey', 'ArrowLeft+metaKey']
        for key, was_prevented in prevented:
            self.assertEqual(was_prevented, key not in left_to_browser, key)

    def test_address_keys_play_first_then_the_keyboard(self):
        script = 'x Up*15 snap:ignored.png Enter Down*20'
        directory = webtest.scratch_dir('page-address')
        try:
            webtest.run_program(webtest.native_command(), directory, script.replace(' snap:ignored.png', ''),
                                screenshot='scene.png')
            self.load('?keys=' + urllib.parse.quote(script))
            self.browser.wait_for(is_waiting_after(1 + 1 + 15 + 1 + 20), 'the end of the address keys')
            expected = webtest.png_pixels(os.path.join(directory, 'scene.png'))
            self.assertEqual(webtest.first_difference(expected, self.browser.canvas_rgb()), '')
            self.assertEqual(self.browser.evaluate('document.getElementById("message").textContent'), '')
            self.browser.press(webtest.script_keys('Enter')[0])
            self.browser.wait_for(is_waiting_after(39), 'the report')
        finally:
            shutil.rmtree(directory, ignore_errors=True)

    def test_a_malformed_address_script_is_shown_and_the_program_starts(self):
        self.load('?keys=' + urllib.parse.quote('x Uup'))
        self.assertEqual(self.browser.evaluate('document.getElementById("message").textContent'),
                         'faultblock: key script: unknown key "Uup"')
        self.assertEqual(self.browser.page_state()[:2], ['waiting', 1])

    def test_mute_is_kept_and_silences_the_beep(self):
        self.load('?keys=' + urllib.parse.quote('x Up*32'))
        self.browser.wait_for(is_waiting_after(34), 'a dip of 13')
        up = webtest.script_keys('Up')[0]
        self.browser.press(up)  # the first key press makes the sound; the dip is 12, no beep
        self.browser.wait_for(is_waiting_after(35), 'the flat limit')
        self.browser.press(up)  # refused: a beep
        self.assertEqual(self.browser.wait_for(is_waiting_after(36), 'a beep')[2], 1)
        self.browser.evaluate('document.getElementById("mute").click()')
        self.browser.press(up)  # refused: a beep, muted
        self.assertEqual(self.browser.wait_for(is_waiting_after(37), 'a muted beep')[2], 1)
        self.load()
        self.assertEqual(self.browser.evaluate('document.getElementById("mute").checked'), True)
        self.browser.evaluate('document.getElementById("mute").click()')
        self.assertEqual(self.browser.evaluate('localStorage.getItem("faultblock.mute")'), '0')

    def test_a_move_step_keeps_up_with_key_repeat(self):
        """A held arrow key repeats about 30 times a second: each move step,
        drawing included, must be done before the next. The time is printed
        beside the native program's."""
        self.load('?keys=' + urllib.parse.quote('x Enter'))
        self.browser.wait_for(is_waiting_after(3), 'the block-moving mode')
        steps = 200
        per_step = self.browser.evaluate('''(async () => {
            const body = document.body, canvas = document.getElementById('screen');
            const step = (key) => new Promise(resolve => {
                const before = Number(body.dataset.waits);
                const observer = new MutationObserver(() => {
                    if (Number(body.dataset.waits) > before && body.dataset.state === 'waiting') {
                        observer.disconnect();
                        resolve();
                    }
                });
                observer.observe(body, {attributes: true});
                canvas.dispatchEvent(new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true}));
            });
            const start = performance.now();
            for (let i = 0; i < %d; i++) await step(i %% 2 ? 'ArrowLeft' : 'ArrowRight');
            return (performance.now() - start) / %d;
        })()''' % (steps, steps), await_promise=True)
        directory = webtest.scratch_dir('page-steps')
        try:
            start = time.monotonic()
            webtest.run_program(webtest.native_command(), directory, 'x Enter', trace='none.jsonl')
            base = time.monotonic() - start
            start = time.monotonic()
            native_steps = 20 * steps  # enough to stand out of the program's start-up time
            webtest.run_program(webtest.native_command(), directory, 'x Enter' + ' Right Left' * (native_steps // 2),
                                trace='none.jsonl')
            native = (time.monotonic() - start - base) / native_steps
        finally:
            shutil.rmtree(directory, ignore_errors=True)
        print('a move step: %.2f ms in the page, %.2f ms native headless' % (per_step, native * 1000),
              file=sys.stderr)
        self.assertLess(per_step, 33)


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = map(os.path.abspath, sys.argv[1:4])
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.js'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
