"""The web page in a real browser: headless Chromium loads the site from
127.0.0.1 and is sent real key events and mouse clicks; the canvas must show
what the native headless program shows for the same keys, on the screen too
at whole scales, the beeps must reach WebAudio, and the page must keep its
contract for tests and embedding (the canvas, data-state, data-waits,
data-tones, #mute, #message, #restart).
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
JOURNEY = ('snap:title.png x Up*33 Up snap:dip.png Enter Right Down*2 snap:move.png F9 snap:plane.png '
           'c snap:net.png Enter snap:report.png x F1 snap:help.png x C F10 y')


def is_waiting_after(waits):
    return lambda state, n, tones: state == 'waiting' and n == waits


# The screen's pixels in the canvas's place against the canvas, each canvas
# pixel a block of the whole scale: '' when they are equal.
SCREEN_SHOWS_THE_CANVAS = '''(async (shot) => {
    const c = document.getElementById('screen');
    const blob = await (await fetch('data:image/png;base64,' + shot)).blob();
    const image = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const o = new OffscreenCanvas(image.width, image.height);
    o.getContext('2d').drawImage(image, 0, 0);
    const ratio = devicePixelRatio, r = c.getBoundingClientRect();
    const left = Math.round(r.left * ratio), top = Math.round(r.top * ratio);
    const width = Math.round(r.width * ratio), height = Math.round(r.height * ratio);
    const got = o.getContext('2d').getImageData(left, top, width, height).data;
    const want = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const k = width / c.width;
    if (k !== Math.floor(k) || height !== c.height * k) return 'the picture is ' + width + 'x' + height;
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            const i = 4 * (y * width + x), j = 4 * (Math.floor(y / k) * c.width + Math.floor(x / k));
            if (got[i] !== want[j] || got[i + 1] !== want[j + 1] || got[i + 2] !== want[j + 2]) {
                return 'at ' + x + ',' + y + ': ' + [got[i], got[i + 1], got[i + 2]] + ', not ' + [want[j], want[j + 1], want[j + 2]];
            }
        }
    }
    return '';
})'''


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
        # The score messages the page dispatches, kept from the page's start.
        cls.browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': '''window.scores = [];
            addEventListener('faultblock-score', (e) => scores.push(e.detail));'''})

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
                         'The link\'s keys were not played: unknown key "Uup"')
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
        drawing included, must be done before the next. The time from each
        key event to the next key wait is printed for the first 200 keys
        after loading (cold) and for the 1000 after them (warm), beside the
        native program's."""
        self.load('?keys=' + urllib.parse.quote('x Enter'))
        self.browser.wait_for(is_waiting_after(3), 'the block-moving mode')
        cold, warm = 200, 1000
        times = self.browser.evaluate('''(async () => {
            const body = document.body, canvas = document.getElementById('screen');
            const keys = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
            const step = (key) => new Promise(resolve => {
                const before = Number(body.dataset.waits);
                const observer = new MutationObserver(() => {
                    if (Number(body.dataset.waits) > before && body.dataset.state === 'waiting') {
                        observer.disconnect();
                        resolve(performance.now() - start);
                    }
                });
                observer.observe(body, {attributes: true});
                const start = performance.now();
                canvas.dispatchEvent(new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true}));
            });
            const times = [];
            for (let i = 0; i < %d; i++) times.push(await step(keys[i %% 4]));
            return times;
        })()''' % (cold + warm), await_promise=True)
        per_step = sum(times) / len(times)
        median = lambda values: sorted(values)[len(values) // 2]
        directory = webtest.scratch_dir('page-steps')
        try:
            start = time.monotonic()
            webtest.run_program(webtest.native_command(), directory, 'x Enter', trace='none.jsonl')
            base = time.monotonic() - start
            start = time.monotonic()
            native_steps = 4000  # enough to stand out of the program's start-up time
            webtest.run_program(webtest.native_command(), directory, 'x Enter' + ' Right Left' * (native_steps // 2),
                                trace='none.jsonl')
            native = (time.monotonic() - start - base) / native_steps
        finally:
            shutil.rmtree(directory, ignore_errors=True)
        # The browser rounds its clock to about 0.1 ms: the means are the finer figures.
        print('a move step, key event to the next wait: cold (first %d keys) mean %.3f ms, median %.3f ms; '
              'warm (%d keys) mean %.3f ms, median %.3f ms; native headless %.3f ms'
              % (cold, sum(times[:cold]) / cold, median(times[:cold]), warm, sum(times[cold:]) / warm,
                 median(times[cold:]), native * 1000),
              file=sys.stderr)
        self.assertLess(per_step, 33)


    def native_picture(self, keys):
        """The native program's screen after a key script."""
        directory = webtest.scratch_dir('page-picture')
        try:
            code, errors = webtest.run_program(webtest.native_command(), directory, keys, screenshot='end.png')
            self.assertEqual(code, 0, errors)
            return webtest.png_pixels(os.path.join(directory, 'end.png'))
        finally:
            shutil.rmtree(directory, ignore_errors=True)

    def test_the_picture_fills_its_room_and_whole_scales_show_the_canvas_exactly(self):
        # Laptops, a Chromebook, a phone both ways, a tablet, a small window,
        # and 1366x768 zoomed to 300%; device pixel ratios 1, 1.25, 2 and 3.
        sizes = [(1366, 768, 1, False), (1920, 1080, 1, False), (1920, 1080, 2, False), (1280, 800, 1.25, False),
                 (1440, 900, 2, False),
                 (390, 844, 3, True), (844, 390, 3, True), (820, 1180, 2, True), (500, 400, 1, False),
                 (455, 256, 3, False)]
        whole_scales = 0
        try:
            for width, height, ratio, mobile in sizes:
                with self.subTest(size='%dx%d@%s' % (width, height, ratio)):
                    self.browser.set_metrics(width, height, ratio, mobile)
                    self.load()
                    room, picture, smooth = self.browser.evaluate('''(() => {
                        const box = (r) => [r.left, r.top, r.width, r.height];
                        const c = document.getElementById('screen');
                        return [box(document.getElementById('stage').getBoundingClientRect()),
                                box(c.getBoundingClientRect()), getComputedStyle(c).imageRendering !== 'pixelated'];
                    })()''')
                    # The largest 4:3 picture that fits, 5 CSS pixels kept around it for the focus outline.
                    fit = min((room[2] - 10) / 640, (room[3] - 10) / 480) * ratio
                    whole = int(fit)
                    scale = whole if whole >= 1 and whole >= 0.85 * fit else fit
                    self.assertAlmostEqual(picture[2] * ratio, 640 * scale, delta=1)
                    self.assertAlmostEqual(picture[3] * ratio, 480 * scale, delta=1)
                    self.assertGreaterEqual(picture[0], room[0])
                    self.assertGreaterEqual(picture[1], room[1])
                    self.assertLessEqual(picture[0] + picture[2], room[0] + room[2])
                    self.assertLessEqual(picture[1] + picture[3], room[1] + room[3])
                    self.assertEqual(smooth, scale < 1)
                    if scale == whole:
                        whole_scales += 1
                        shot = self.browser.screenshot()
                        self.assertEqual(self.browser.evaluate(SCREEN_SHOWS_THE_CANVAS + '(%s)' % json.dumps(shot),
                                                               await_promise=True), '')
        finally:
            self.browser.clear_metrics()
        self.assertGreaterEqual(whole_scales, 3)
        self.assert_canvas_shows('title.png')

    def test_top_row_keys_are_the_function_keys_in_their_places(self):
        self.load()
        self.browser.evaluate('''window.prevented = [];
            window.addEventListener('keydown', (e) => prevented.push([e.key, e.defaultPrevented]));''')
        x, enter = webtest.script_keys('x Enter')
        back = webtest.Key('BrowserBack', 'BrowserBack', 166)
        refresh = webtest.Key('BrowserRefresh', 'BrowserRefresh', 168)
        waits = 1
        for key in [x, back, x, enter, refresh]:  # the title, F1 help, back, moving, F3 bedding off
            self.browser.press(key)
            waits += 1
            self.browser.wait_for(is_waiting_after(waits), 'the wait after ' + key.key)
            if key is back:
                self.assertEqual(webtest.first_difference(self.native_picture('x F1'), self.browser.canvas_rgb()), '')
        self.assertEqual(webtest.first_difference(self.native_picture('x F1 x Enter F3'), self.browser.canvas_rgb()), '')
        self.assertEqual(self.browser.evaluate('prevented.filter(([key]) => key.startsWith("Browser"))'),
                         [['BrowserBack', True], ['BrowserRefresh', True]])

    def test_every_control_gives_the_keys_back_to_the_program(self):
        self.load('?keys=' + urllib.parse.quote('x Enter'))
        waits = self.browser.wait_for(is_waiting_after(3), 'moving')[1]
        enter = webtest.script_keys('Enter')[0]
        before = self.browser.evaluate('[document.getElementById("mute").checked, document.getElementById("keypad").hidden]')
        # Each twice, so that each switch is back as it was.
        controls = ['#keys-button', '#keypad [data-key="F2"]', '#keys-button', 'label.switch', 'label.switch',
                    '#fullscreen', '#fullscreen', '#copy-link', '#save-picture']
        full_screen_labels = []
        for control in controls:
            with self.subTest(control=control):
                self.browser.click(control)
                waits = self.browser.wait_for(lambda state, n, t: state == 'waiting', 'a key wait')[1]
                self.assertEqual(self.browser.evaluate('document.activeElement.id'), 'screen')
                self.browser.press(enter)
                waits = self.browser.wait_for(is_waiting_after(waits + 1), 'Enter after ' + control)[1]
                if control == '#fullscreen':  # the switch takes a moment
                    label = 'Leave full screen' if len(full_screen_labels) % 2 == 0 else 'Full screen'
                    deadline = time.monotonic() + 5
                    while self.browser.text('#fullscreen') != label and time.monotonic() < deadline:
                        time.sleep(0.02)
                    full_screen_labels.append(self.browser.text('#fullscreen'))
        after = self.browser.evaluate('[document.getElementById("mute").checked, document.getElementById("keypad").hidden]')
        self.assertEqual(after, before)
        self.assertEqual(full_screen_labels, ['Leave full screen', 'Full screen'])

    def test_a_held_pad_button_repeats_and_a_tap_on_the_title_starts(self):
        self.load()
        self.browser.click('#screen')  # the title: a tap goes on
        self.browser.wait_for(is_waiting_after(2), 'setting the dip')
        self.browser.click('#screen')  # not a key elsewhere
        time.sleep(0.2)
        self.assertEqual(self.browser.page_state()[:2], ['waiting', 2])
        self.browser.evaluate('document.getElementById("keypad").hidden && document.getElementById("keys-button").click()')
        self.browser.click('#keypad [data-key="Enter"]', hold=1.0)  # no repeat: one key
        self.browser.wait_for(is_waiting_after(3), 'moving')
        start = time.monotonic()
        self.browser.click('#keypad [data-key="ArrowRight"]', hold=1.5)
        held = time.monotonic() - start
        time.sleep(0.2)
        moves = self.browser.page_state()[1] - 3
        # One at the press, then 30 a second after half a second.
        expected = 1 + (held - 0.5) * 30
        self.assertLess(abs(moves - expected), 6, 'moves %d in %.2f s' % (moves, held))
        self.assertEqual(self.browser.evaluate('document.activeElement.id'), 'screen')
        self.assertEqual(self.browser.evaluate('document.querySelector("#keypad [data-key=F1]").getAttribute("aria-label")'),
                         'F1 Help')
        self.browser.evaluate('localStorage.removeItem("faultblock.keypad")')  # the pad hidden again, as by default
        pad = self.browser.evaluate('[...document.querySelectorAll("#keypad button")].map(b => b.dataset.key)')
        for key in ['F8', 'F9', 'PageUp', 'PageDown', 'Escape', '1', '2', '3', '4']:
            self.assertIn(key, pad)

    def test_the_end_covers_the_picture_and_start_again_drops_the_link(self):
        for address in ['?keys=' + urllib.parse.quote('x F10 y'), '#keys=' + urllib.parse.quote('x F10 y')]:
            with self.subTest(address=address):
                self.browser.navigate(self.base + 'index.html' + address)
                self.browser.wait_for(lambda state, n, t: state == 'ended', 'the end')
                self.assertTrue(self.browser.visible('#ended'))
                self.assertEqual(self.browser.text('#ended-title'), 'faultblock has ended')
                self.assertTrue(self.browser.visible('#replay'))
                self.assertEqual(self.browser.evaluate('document.activeElement.id'), 'restart')
                self.assertTrue(self.browser.evaluate('[...document.querySelectorAll("#keypad button")].every(b => b.disabled)'))
                self.browser.click('#restart')
                self.browser.wait_for(lambda state, n, t: state == 'waiting' and n == 1, 'the title again')
                self.assertEqual(self.browser.evaluate('location.href'), self.base + 'index.html')
                self.assertFalse(self.browser.visible('#ended'))
    def help_pages(self):
        """The help file's pages as the screen shows them: lines trimmed, * as the degree sign, blank lines left out."""
        with open(webtest.Paths.help_file, 'rb') as f:
            data = f.read()
        pages = []
        for start in range(885, len(data), 885):
            record = data[start:start + 885].decode('latin-1')
            lines = [record[i:i + 59].replace('*', '\u00b0').strip() for i in range(0, 885, 59)]
            pages.append('\n'.join(line for line in lines if line))
        return pages

    def test_the_live_region_says_what_the_screen_says(self):
        self.load()
        # A summary is said once the region has been quiet for a moment.
        steps = [('x', None), ('Up', 'Dip 44 degrees towards the right block'), ('Enter', None),
                 ('Right Down*3', 'Strike slip 2 pixels away from you, dip slip 6 pixels down the fault plane'),
                 ('Enter', 'Rake of net slip: 72\u00b0\n'
                           'According to geometrical classification  Fault is DIAGONAL SLIP\n'
                           'According to genetic classification  Fault is NORMAL with a LEFT SLIP part'),
                 ('x F1', 'help'), ('x F8', 'description'), ('x F10', 'CONFIRM !\nDo you really want to Quit ? Y/N')]
        # The full description's lines as the native program traces them (its degree sign as the code point 248).
        directory = webtest.scratch_dir('page-description')
        try:
            webtest.run_program(webtest.native_command(), directory, 'x Up Enter Right Down*3 Enter x F1 x F8')
            with open(os.path.join(directory, 'trace.jsonl')) as f:
                lines = next(r['lines'] for r in map(json.loads, f) if r.get('event') == 'description')
        finally:
            shutil.rmtree(directory, ignore_errors=True)
        # The box's first page of fifteen lines, and its counter when it has more.
        rows = 15
        pages = (len(lines) + rows - 1) // rows
        description = '\n'.join(line.replace('\u00f8', '\u00b0').strip() for line in lines[:rows] if line.strip())
        if pages > 1:
            description += '\npage 1 of %d \u00b7 PgDn/PgUp turn \u00b7 any other key closes' % pages
        waits = 1
        for keys, expected in steps:
            for key in webtest.script_keys(keys):
                self.browser.press(key)
                waits += 1
                self.browser.wait_for(is_waiting_after(waits), 'the wait after ' + keys)
            said = self.browser.text('#live')
            if expected and expected.startswith(('Dip ', 'Strike slip')):
                deadline = time.monotonic() + 5
                while said != expected and time.monotonic() < deadline:
                    time.sleep(0.05)
                    said = self.browser.text('#live')
            if expected == 'help':  # the page's text and its counter
                pages = self.help_pages()
                text, counter = said.rsplit('\n', 1)
                self.assertIn(text, pages)
                self.assertEqual(counter, 'page %d of %d \u00b7 PgDn/PgUp turn \u00b7 any other key closes'
                                 % (pages.index(text) + 1, len(pages)))
                self.assertTrue(said.startswith('DIAGONAL SLIP'), said)
            elif expected == 'description':
                self.assertEqual(said, description)
            elif expected:
                self.assertEqual(said, expected)
        self.assertEqual(self.browser.text('#scene'),
                         'Dip 44 degrees towards the right block, blocks 90 pixels high. The right block\'s movement along the strike: '
                         '2 pixels away from you; along the dip: 6 pixels down the fault plane; step 2 pixels. '
                         'Labels off, bedding on, hidden edges off.')
        self.assertEqual(self.browser.evaluate('document.getElementById("live").getAttribute("aria-live")'), 'polite')

    def test_a_copied_link_rebuilds_the_scene_and_the_picture_is_saved_by_the_program(self):
        keys = 'x Down*15 F5*4 Up*3 Enter Right*7 Left*2 Down*9 Enter x F7 + + F2 F2 Up F4 F6 Enter'
        self.load('#keys=' + urllib.parse.quote(keys))
        waits = self.browser.wait_for(lambda state, n, t: state == 'waiting' and n > 1, 'the scene')[1]
        scene = self.browser.text('#scene')
        self.browser.click('#copy-link')
        link = self.browser.evaluate('document.body.dataset.link')
        self.assertEqual(self.browser.evaluate('document.getElementById("link-out").value'), link)
        self.assertTrue(link.startswith(self.base + 'index.html?keys='), link)
        linked = urllib.parse.unquote(link.split('?keys=', 1)[1])
        self.assertLess(len(webtest.script_keys(linked)), len(webtest.script_keys(keys)))
        # The native program's traced state after either script, but for the last key.
        states = []
        for script in (keys, linked):
            directory = webtest.scratch_dir('page-link')
            try:
                webtest.run_program(webtest.native_command(), directory, script)
                with open(os.path.join(directory, 'trace.jsonl')) as f:
                    last = [json.loads(line) for line in f if '"wait"' in line][-1]
                del last['state']['lastKey']
                states.append(last)
            finally:
                shutil.rmtree(directory, ignore_errors=True)
        self.assertEqual(states[0], states[1])
        # Save picture: the program's own PNG of the screen, as a download.
        downloads = webtest.scratch_dir('page-download')
        try:
            self.browser.send('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads},
                              browser=True)
            self.browser.click('#save-picture')
            picture = os.path.join(downloads, 'faultblock.png')
            deadline = time.monotonic() + 10
            while not os.path.exists(picture):
                self.assertLess(time.monotonic(), deadline, 'no download')
                time.sleep(0.05)
            time.sleep(0.2)
            self.assertEqual(webtest.first_difference(webtest.png_pixels(picture), self.browser.canvas_rgb()), '')
            self.assertEqual(webtest.first_difference(self.native_picture(keys), webtest.png_pixels(picture)), '')
        finally:
            shutil.rmtree(downloads, ignore_errors=True)
        self.browser.navigate(link)
        self.browser.wait_for(lambda state, n, t: state == 'waiting' and n == len(webtest.script_keys(linked)) + 1,
                              'the linked scene')
        self.assertEqual(self.browser.text('#scene'), scene)
        self.assertEqual(waits, len(webtest.script_keys(keys)) + 1)  # the whole link played before the copy

    def test_a_long_link_leaves_the_page_answering_and_stops_when_asked(self):
        self.browser.navigate(self.base + 'index.html?keys=' + urllib.parse.quote('x Enter F2*99990'))
        self.browser.wait_for(lambda state, n, t: n > 100, 'the link playing')
        slowest = 0
        for _ in range(10):
            start = time.monotonic()
            self.browser.evaluate('1')
            slowest = max(slowest, time.monotonic() - start)
            time.sleep(0.05)
        self.assertLess(slowest, 1)
        self.assertTrue(self.browser.visible('#playing'))
        self.assertRegex(self.browser.text('#playing-text'), r'^Playing the link: \d+%$')
        self.browser.click('#stop')
        _, waits, _ = self.browser.wait_for(lambda state, n, t: state == 'waiting', 'the keyboard')
        self.assertLess(waits, 99993)
        self.assertFalse(self.browser.visible('#playing'))
        self.assertEqual(self.browser.evaluate('document.activeElement.id'), 'screen')
        self.browser.press(webtest.script_keys('F10')[0])
        self.browser.wait_for(is_waiting_after(waits + 1), 'a key after the stop')
        print('played %d key presses before the stop' % waits, file=sys.stderr)
        # Over the page's limit: refused, and the program starts without it.
        self.load('?keys=' + urllib.parse.quote('x Enter F2*1000000'))
        self.assertEqual(self.browser.page_state()[1], 1)
        self.assertEqual(self.browser.text('#message'),
                         'The link has 1000002 key presses; a page plays at most 100000.')

    def copy_link(self):
        self.browser.click('#copy-link')
        return self.browser.evaluate('document.body.dataset.link || null')

    def test_links_keep_the_scene_alone_and_the_page_keeps_its_word(self):
        scene = 'x Enter Right'
        quoted = lambda keys: urllib.parse.quote(keys)  # noqa: E731
        scene_link = self.base + 'index.html?keys=' + quoted(scene)
        unknown = 'The link\'s keys were not played: unknown key "%s"'
        # (what, the address, what is checked there)
        cases = [
            ('a copied link keeps the scene alone', '?mute=1&said=1&lang=en&parent=https://example.org#keys=' + quoted(scene),
             lambda: self.assertEqual(self.copy_link(), scene_link)),
            ('a box opened and closed again leaves nothing in the link', '?keys=' + quoted(scene + ' F8 x' * 1100),
             lambda: self.assertEqual(self.copy_link(), scene_link)),
            ('a link that cannot hold the scene says so', '?keys=' + quoted('x Enter' + ' Enter x' * 1100),
             lambda: (self.assertIsNone(self.copy_link()), self.assertFalse(self.browser.visible('#link-box')),
                      self.assertIn('too many steps', self.browser.text('#message')))),
            ('keys hold keys only: a worksheet', '?keys=--worksheet=5',
             lambda: self.assertEqual(self.browser.text('#message'), unknown % '--worksheet=5')),
            ('keys hold keys only: practice', '?keys=--practice=7',
             lambda: self.assertEqual(self.browser.text('#message'), unknown % '--practice=7')),
            ('keys hold keys only: a trace', '?keys=--trace=x',
             lambda: self.assertEqual(self.browser.text('#message'), unknown % '--trace=x')),
            ('a set the link gave is in page words', '?practice=-1',
             lambda: self.assertEqual(self.browser.text('#message'),
                                      'The link\'s practice set is not a number from 1 to 99999: "-1".')),
            ('a score after keys from the link says they played', '?practice=42&keys=' + quoted('x Esc y'),
             lambda: self.assertEqual(self.browser.evaluate('scores.map(s => [s.type, s.set, s.of, s.ended, s.played])'),
                                      [['faultblock-practice', 42, 0, True, True]])),
            ('mute for one visit, the stored choice left as it was', '?mute=1',
             lambda: self.assertEqual(self.browser.evaluate('[document.getElementById("mute").checked, '
                                                            'localStorage.getItem("faultblock.mute") === "1"]'),
                                      [True, False])),
        ]
        for what, address, check in cases:
            with self.subTest(case=what):
                self.browser.navigate(self.base + 'index.html' + address)
                self.browser.wait_for(lambda state, n, t: state == 'waiting' and not self.browser.visible('#playing'),
                                      'the end of the link')
                check()
                if what.startswith('keys hold keys only'):
                    self.assertEqual(self.browser.page_state()[:2], ['waiting', 1])  # the program's title, nothing else
                    self.browser.press(webtest.script_keys('x')[0])  # a key clears the message
                    self.browser.wait_for(is_waiting_after(2), 'setting the dip')
                    self.assertEqual(self.browser.text('#message'), '')

    def test_tab_from_the_picture_goes_to_the_tool_bar_in_view(self):
        self.browser.set_metrics(1366, 768)
        try:
            self.load()
            self.browser.evaluate('document.getElementById("screen").focus()')
            self.browser.press(webtest.Key('Tab', 'Tab', 9))
            self.assertEqual(self.browser.evaluate('[document.activeElement.id, scrollY]'), ['practice', 0])
            self.browser.press(webtest.Key('Tab', 'Tab', 9, modifiers=8))  # Shift+Tab: back before the tool bar
            self.assertNotEqual(self.browser.evaluate('document.activeElement.id'), 'practice')
        finally:
            self.browser.clear_metrics()


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = map(os.path.abspath, sys.argv[1:4])
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.js'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
