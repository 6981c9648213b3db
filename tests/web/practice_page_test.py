"""Practice in the web page: ?practice=42 through a whole set in headless
Chromium, inside an iframe of a test page that catches the posted message;
the page's score line and canvas against the native program; the page's
worksheets against the native --worksheet files; the Practice button.
Usage (CTest runs it): practice_page_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import base64
import contextlib
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
import urllib.parse

import webtest

# Set 42 answered right: its tasks as the model's generator test records them
# (N102:36/0 M79:14/-10@35 N97:0/14 M40:-16/11@35 N51:21/0 M62:0/-14 N54:0/-23
# M34:-19/38@65 N72:38/0 M34:39/16@20), made with a step of 1.
ALL_RIGHT = ('x 1 2 2 x - Right*14 Up*10 Enter x 1 1 2 x Left*16 Down*11 Enter x 2 2 2 x Up*14 Enter x '
             '2 1 2 x Left*19 Down*38 Enter x 2 2 2 x Right*39 Down*16 Enter x')

EMBED = '''<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>embeds faultblock</title></head>
<body>
<iframe id="program" width="800" height="700" src="index.html?practice=42&amp;said=1&amp;keys=%s"></iframe>
<script>
window.practiceMessages = [];
window.saidMessages = 0;
window.addEventListener('message', function (e) {
  if (e.data && e.data.type === 'faultblock-practice') window.practiceMessages.push(e.data);
  if (e.data && e.data.type === 'said') window.saidMessages++;
});
</script>
</body></html>
'''


class PracticePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.native_dir = webtest.scratch_dir('practice-native')
        code, errors = webtest.run_program(webtest.native_command() + ['--practice', '42'], cls.native_dir,
                                           'x snap:question.png ' + ALL_RIGHT[2:] + ' snap:score.png')
        if code != 0:
            raise RuntimeError('the native program failed: ' + errors)
        with open(os.path.join(cls.native_dir, 'trace.jsonl')) as f:
            cls.trace = [json.loads(line) for line in f if line.strip()]
        done = subprocess.run([webtest.Paths.native, '--worksheet', '42', '--output', cls.native_dir],
                              capture_output=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError('the native worksheets failed: ' + done.stderr.decode())
        # The site with a page of the test's own that embeds the program.
        cls.site = os.path.join(cls.native_dir, 'site')
        shutil.copytree(os.path.join(webtest.Paths.web, 'site'), cls.site)
        with open(os.path.join(cls.site, 'embed.html'), 'w') as f:
            f.write(EMBED % urllib.parse.quote(ALL_RIGHT))
        cls.server = webtest.serve(cls.site)
        cls.base = cls.server.__enter__()
        cls.browser = webtest.Chromium(timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.native_dir, ignore_errors=True)

    def poll(self, expression, what, timeout=60, browser=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = (browser or self.browser).evaluate(expression)
            except webtest.ProtocolError:  # a page being replaced has no document to ask yet
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail('the page did not reach ' + what)
            time.sleep(0.02)

    def test_a_set_in_an_iframe_posts_its_score(self):
        self.browser.navigate(self.base + 'embed.html')
        messages = self.poll('window.practiceMessages.length && window.practiceMessages', 'the posted message')
        self.assertEqual(len(messages), 1)
        got = messages[0]
        records = [r['practice'] for r in self.trace if 'practice' in r]
        self.assertEqual((got['set'], got['score'], got['of']), (42, 10, 10))
        self.assertEqual((got['source'], got['ended'], got['played']), ('faultblock', False, True))
        self.assertGreater(self.browser.evaluate('saidMessages'), 0)  # asked for with ?said=1
        self.assertEqual(got['tasks'], records[:10])
        self.assertEqual(records[10], {'set': 42, 'score': 10, 'of': 10})

        frame = "document.getElementById('program').contentDocument"
        self.assertEqual(self.browser.evaluate(frame + ".getElementById('score').textContent"),
                         'Practice set 42: 10 of 10 right')
        # The page waits at the score, as the native program did when its script ran out.
        waits = sum(1 for r in self.trace if 'wait' in r)
        self.poll(frame + ".body.dataset.state === 'waiting' && Number(%s.body.dataset.waits) === %d" % (frame, waits),
                  'the score')
        self.assertEqual(self.trace[-3]['wait'], 'score')
        canvas = self.browser.evaluate('''(() => {
            const c = %s.getElementById('screen');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);
        })()''' % frame)

        shown = base64.b64decode(canvas)
        expected = webtest.png_pixels(os.path.join(self.native_dir, 'score.png'))
        self.assertEqual(webtest.first_difference(expected, shown), '')

    def test_the_worksheets_made_in_the_page_are_the_native_ones(self):
        self.browser.navigate(self.base + 'index.html?worksheet=42')
        self.poll("document.body.dataset.worksheet === 'ready'", 'the worksheets')
        for name in ('worksheet', 'answers'):
            text = self.browser.evaluate("fetch(document.getElementById('%s-link').href).then(r => r.text())" % name,
                                         await_promise=True)
            with open(os.path.join(self.native_dir, '%s-42.html' % name), encoding='utf-8') as f:
                native = f.read()
            # The check line says where the page keeps practice.
            check = '<code class="check">faultblock --practice 42</code>'
            self.assertEqual(check in native, name == 'worksheet')
            self.assertEqual(text, native.replace(check, '<code class="check">Practice \u2192 set 42</code>'), name)

    def test_the_kind_of_set_in_the_link_gives_its_worksheet(self):
        # ?marker=1 as --marker, ?ball=1 as --ball: the worksheets of those sets, their own pictures drawn.
        for query, pictures in (('marker=1', ['Task 1: the map', 'Task 2: the section']),
                                ('ball=1', ['Task 1: the stereonet of a mechanism'])):
            with self.subTest(query=query):
                self.browser.navigate(self.base + 'index.html?worksheet=42&' + query)
                self.poll("document.body.dataset.worksheet === 'ready'", 'the worksheets')
                text = self.browser.evaluate(
                    "fetch(document.getElementById('worksheet-link').href).then(r => r.text())", await_promise=True)
                for picture in pictures:
                    self.assertIn(picture, text)
                self.assertIn('Practice \u2192 set 42', text)

    def test_a_worksheet_opens_ready_to_print_in_a_tab_or_in_the_page(self):
        """The Worksheet button asks for the set in the page and opens the
        sheet in a new tab; in a frame that may open none, in its place. The
        sheet's frame is as tall as the sheet, and only the sheet prints."""
        shots = os.environ.get('FAULTBLOCK_SCREENSHOTS')
        with open(os.path.join(self.site, 'boxed.html'), 'w') as f:
            f.write('<!DOCTYPE html><html lang="en"><head><title>boxed</title></head><body>'
                    '<iframe id="program" width="760" height="700" sandbox="allow-scripts allow-same-origin" '
                    'src="index.html?lang=de"></iframe></body></html>')
        frame_window = "document.getElementById('program').contentWindow"
        cases = [('a new tab', 'index.html', ''), ('a sandboxed frame, in German', 'boxed.html', frame_window)]
        for name, page, frame in cases:
            with self.subTest(case=name), self.english_after():
                self.browser.navigate(self.base + page)
                doc = (frame + '.document') if frame else 'document'
                self.poll(doc + ".body && %s.body.dataset.state === 'waiting'" % doc, 'the title')
                if frame:  # a download is blocked there too, and the page says so
                    self.browser.click('#save-picture', frame)
                    self.assertIn('allow-downloads', self.browser.evaluate(doc + ".getElementById('message').textContent"))
                self.browser.click('#worksheet', frame)
                if shots:
                    with open(os.path.join(shots, 'set-number-%s.png' % ('frame-de' if frame else 'tab')), 'wb') as f:
                        f.write(base64.b64decode(self.browser.screenshot()))
                self.assertEqual(self.browser.evaluate(doc + '.activeElement.id'), 'set-number')
                for key in '42':
                    self.browser.press(webtest_key(key))
                self.browser.press(webtest.script_keys('Enter')[0])
                with (contextlib.nullcontext(self.browser) if frame else self.browser.opened_page('worksheet=42')) as tab:
                    self.check_sheet_view(tab, doc, frame, shots)

    @contextlib.contextmanager
    def english_after(self):
        """The language a case's link asked for forgotten after it."""
        try:
            yield
        finally:
            self.browser.evaluate('localStorage.removeItem("faultblock.lang")')

    def check_sheet_view(self, tab, doc, frame, shots):
        poll = lambda expression, what: self.poll(expression, what, browser=tab)  # noqa: E731
        poll("%s.body && %s.body.dataset.worksheet === 'ready'" % (doc, doc), 'the sheet')
        sheet = doc + ".getElementById('sheet')"
        poll("!!(%s.contentDocument && %s.contentDocument.querySelector('code.check'))" % (sheet, sheet),
             'the sheet in its frame')
        time.sleep(0.3)  # the frame takes its height at its load
        height, content = tab.evaluate("[%s.getBoundingClientRect().height, %s.contentDocument.documentElement.scrollHeight]"
                                       % (sheet, sheet))
        self.assertGreaterEqual(height, content)
        words = tab.evaluate("[%s.getElementById('print-answers').textContent, %s.contentDocument.querySelector('code.check')"
                             ".textContent, %s.documentElement.lang]" % (doc, sheet, doc))
        self.assertEqual(words, ['Lösungen drucken', 'Übung → Satz 42', 'de'] if frame
                         else ['Print the answers', 'Practice → set 42', 'en'])
        if shots:
            with open(os.path.join(shots, 'worksheet-%s.png' % ('frame-de' if frame else 'tab')), 'wb') as f:
                f.write(base64.b64decode(tab.screenshot()))
        if frame:
            # Printing is blocked in that frame: the page says what the embedding page must allow.
            tab.evaluate(doc + ".getElementById('print-worksheet').click()")
            self.assertIn('allow-modals', tab.evaluate(doc + ".getElementById('message').textContent"))
            self.assertEqual(tab.evaluate(doc + ".querySelector('#sheet-bar a:last-child').textContent"),
                             'Zurück zu faultblock')
        else:
            # Printing the page prints the sheet alone.
            tab.send('Emulation.setEmulatedMedia', {'media': 'print'})
            shown = tab.evaluate('''[...document.body.children].filter(e => e.tagName !== 'SCRIPT' &&
                getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0)
                .map(e => e.id + ':' + [...e.children].filter(c => getComputedStyle(c).display !== 'none' &&
                c.getBoundingClientRect().height > 0).map(c => c.id).join(','))''')
            tab.send('Emulation.setEmulatedMedia', {'media': ''})
            self.assertEqual(shown, ['sheet-view:sheet'])

    def test_the_practice_button_asks_for_a_set(self):
        self.browser.navigate(self.base + 'index.html')
        self.browser.wait_for(lambda state, n, tones: state == 'waiting', 'the title')
        # The button asks for the set number in the page, answered here with 42.
        self.browser.click('#practice')
        self.assertEqual(self.browser.evaluate('document.activeElement.id'), 'set-number')
        for key in '42':
            self.browser.press(webtest_key(key))
        self.assertEqual(self.browser.page_state()[1], 1)  # the digits went to the box, not the program
        self.browser.press(webtest.script_keys('Enter')[0])
        # The set is not put into the address: a link copied later holds the scene alone.
        self.poll("document.readyState === 'complete' && location.search === '' && "
                  "document.body.dataset.state === 'waiting' && !sessionStorage.getItem('faultblock.practice')",
                  'the reload')
        # Past the title, set 42's first question waits: its canvas is the native one's.
        self.browser.press(webtest_key('x'))
        self.browser.wait_for(lambda state, n, tones: state == 'waiting' and n == 2, 'the first question')
        expected = webtest.png_pixels(os.path.join(self.native_dir, 'question.png'))
        self.assertEqual(webtest.first_difference(expected, self.browser.canvas_rgb()), '')


def webtest_key(character):
    """A typed character as the page test sends it."""
    class Key:
        key = character
        code = 'Key' + character.upper()
        virtual = ord(character.upper())
        modifiers = 0
        text = character
    return Key


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = [os.path.abspath(p) for p in sys.argv[1:4]]
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.wasm'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
