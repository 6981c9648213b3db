"""The page on a phone and to a screen reader, in headless Chromium: what the
live region says through a scripted session, the accessibility tree's names,
the language menu by keyboard, and the phone layouts upright and on their
side with touch (the picture's width, the text beside it, 44-pixel targets,
the pad folded away and named for the mode).
Usage (CTest runs it): phone_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR
With FAULTBLOCK_PHONE_SHOTS set to a folder, the phone layouts' screenshots go there."""

import base64
import os
import re
import sys
import time
import unittest

import webtest

# What the live region says, each change with its time (ms), from the page's start.
RECORD_LIVE = '''window.heard = [];
new MutationObserver(() => window.heard.push([performance.now(), document.getElementById('live').textContent]))
    .observe(document.getElementById('live'), {childList: true, characterData: true, subtree: true});'''
GLYPHS = re.compile('[\u2190-\u21ff\u2500-\u259f]')
QUIET = 700  # ms, as page_speech.js: summaries come no closer together
PORTRAIT, LANDSCAPE = (360, 740), (740, 360)
MOVE_LEGEND = 'Arrow keys Move hanging wall'


class Phone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = webtest.serve(os.path.join(webtest.Paths.web, 'site'))
        cls.base = cls.server.__enter__()
        cls.browser = webtest.Chromium(timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)

    def start(self, query=''):
        self.browser.navigate(self.base + 'index.html' + query)
        self.waits = self.browser.wait_for(lambda state, n, t: state == 'waiting', 'the title')[1]
        # The recording begins once the title has been said, so that what it
        # holds starts with the first key's answer, however slow the machine.
        # (A link's keys play on past the title at once.)
        deadline = time.monotonic() + 10
        while 'keys=' not in query and 'PROGRAM FOR LEARNING FAULTS' not in (self.browser.text('#live') or ''):
            self.assertLess(time.monotonic(), deadline, 'the title is never said')
            time.sleep(0.02)
        self.browser.evaluate(RECORD_LIVE)

    def keys(self, script):
        for key in webtest.script_keys(script):
            self.browser.press(key)
            self.waits += 1
            self.browser.wait_for(lambda state, n, t, w=self.waits: state == 'waiting' and n == w, script)

    def heard(self, settle=True):
        """The live region's texts so far, once the summaries held have been said."""
        if settle:
            time.sleep(2 * QUIET / 1000)
        return self.browser.evaluate('window.heard')

    def tap(self, selector):
        """A real touch in the middle of an element, scrolled into view."""
        self.browser.evaluate('document.querySelector(%r).scrollIntoView({block: "center"})' % selector)
        x, y = self.browser.center_of(selector)
        for kind in ('touchStart', 'touchEnd'):
            self.browser.send('Input.dispatchTouchEvent',
                              {'type': kind, 'touchPoints': [{'x': x, 'y': y}] if kind == 'touchStart' else []})

    def pad_names(self):
        return self.browser.evaluate('[...document.querySelectorAll("#keypad button")].filter(b => !b.hidden)'
                                     '.map(b => b.getAttribute("aria-label"))')

    def test_a_session_is_heard_once_in_words_with_summaries_at_a_readers_pace(self):
        self.start()
        self.keys('x Up*5')
        dip = self.heard()
        self.keys('Enter F3 F9 Right*6 Enter x F10 n F4 F10 n')
        texts = [text for _, text in self.heard()]
        for text in texts:
            self.assertNotRegex(text, GLYPHS)
        self.assertIn('TYPES OF FAULTS\nUp and Down Dip angle', texts[0])
        # Five quick Up presses: the latest dip said once the region is quiet, and no summary sooner.
        self.assertEqual(dip[-1][1], 'Dip 40 degrees towards the right block')
        self.assertLess(len(dip), 6)
        summaries = [(at, text) for at, text in dip if text.startswith('Dip ')]
        for (before, _), (after, _) in zip(summaries, summaries[1:]):
            self.assertGreaterEqual(after - before, QUIET - 50)
        # Each legend once in its mode, however often the mode draws it.
        self.assertEqual(sum(MOVE_LEGEND in text for text in texts), 1)
        self.assertEqual(sum('Up and Down Dip angle' in text for text in texts), 2)  # the title, back from F4
        joined = '\n'.join(texts)
        for summary in ['Bedding off', 'View: the fault plane',
                        'Strike slip 12 pixels away from you, dip slip none']:
            self.assertIn(summary, joined)
        # The quit box says its own text, in the move mode and in the dip mode.
        # (after what earlier keys changed, if that was still held), no legend of the mode under it.
        quits = [text for text in texts if 'Quit ?' in text]
        self.assertEqual(len(quits), 2)
        for text in quits:
            self.assertTrue(text.endswith('CONFIRM !\nDo you really want to Quit ? Y/N'), text)
            self.assertNotIn(' Dip angle ', text)
            self.assertNotIn(MOVE_LEGEND, text)
        self.assertTrue(self.browser.text('#scene').startswith('Dip 40 degrees towards the right block, blocks'))

    def test_practice_says_the_mark_before_the_next_question_and_names_its_pad(self):
        self.start('?practice=42')
        self.keys('x')
        self.assertIn('1', self.pad_names())
        self.keys('1 2 2')
        texts = [text for _, text in self.heard(settle=False)]
        self.assertIn('1/2/3 Answer', texts[0])
        self.assertTrue(texts[1].startswith('Right: the plane leans over the right block'), texts[1])
        self.assertIn('\nWhat kind of slip?', texts[1])
        self.assertFalse(any('1/2/3 Answer' in text for text in texts[1:]))
        # The panel shows the mark and the question as text.
        self.assertEqual(self.browser.evaluate('[...document.querySelectorAll("#text p")].map(p => p.className)')[0],
                         'mark')
        # A make-it task: no digits, the arrows named for the move; its moves said as they change.
        self.keys('x Right*3')
        names = self.pad_names()
        self.assertNotIn('1', names)
        self.assertIn('Move left', names)
        self.assertIn('Answer', names)
        self.assertEqual(self.heard()[-1][1], 'Strike slip: 6 units away from you   Dip slip: 0 units   Step: 2')

    def accessibility_tree(self):
        """The names of the tree's nodes that are not ignored, by role."""
        self.browser.send('Accessibility.enable')
        try:
            nodes = self.browser.send('Accessibility.getFullAXTree')['nodes']
        finally:
            self.browser.send('Accessibility.disable')
        named = {}
        for node in nodes:
            if not node.get('ignored'):
                named.setdefault(node.get('role', {}).get('value'), []).append(node.get('name', {}).get('value', ''))
        return named

    def test_the_accessibility_tree_names_the_pad_for_the_mode_and_holds_the_text(self):
        self.start('?keys=x%20Enter%20Right%20Enter')
        self.browser.wait_for(lambda state, n, t: state == 'waiting' and n == 5, 'the report')
        self.browser.evaluate('document.getElementById("keypad").hidden && document.getElementById("keys-button").click()')
        report = self.accessibility_tree()
        self.assertIn('Text on the screen', report['region'])
        self.assertIn('Rake of net slip: 0\u00b0', report['StaticText'])
        self.assertIn('Enter: close the report', report['button'])
        self.waits = 5
        self.keys('x')
        buttons = self.accessibility_tree()['button']
        for name in ['F7 Labels', 'F8 Describe', 'F9 Views', 'Move left', 'Name the fault', 'F1 Help']:
            self.assertIn(name, buttons)
        self.assertNotIn('1', buttons)

    def test_the_language_menu_works_by_keyboard(self):
        self.start()
        self.browser.evaluate('document.getElementById("lang").focus()')
        self.browser.press(webtest.Key('ArrowDown', 'ArrowDown', 40))
        deadline = time.monotonic() + 20
        while self.browser.evaluate('location.search') != '?lang=de':
            self.assertLess(time.monotonic(), deadline, 'the menu did not change the language')
            time.sleep(0.05)
        self.browser.wait_for(lambda state, n, t: state == 'waiting', 'the title in German')
        self.assertEqual(self.browser.evaluate('document.documentElement.lang'), 'de')
        self.browser.evaluate('localStorage.clear()')

    def test_phones_upright_and_on_their_side(self):
        shots = os.environ.get('FAULTBLOCK_PHONE_SHOTS')
        try:
            for name, (width, height) in (('portrait', PORTRAIT), ('landscape', LANDSCAPE)):
                with self.subTest(layout=name):
                    self.browser.set_metrics(width, height, 2, True)
                    # Each layout as on a first visit: the pad's choice of the last one forgotten.
                    self.browser.evaluate('try { localStorage.removeItem("faultblock.keypad"); } catch (e) {}')
                    self.start('?keys=x%20Enter%20Right*3%20Down*2%20Enter')
                    self.browser.wait_for(lambda state, n, t: state == 'waiting' and n > 8, 'the report')
                    stage, picture, text_size = self.browser.evaluate('''(() => {
                        const box = (s) => { const r = document.querySelector(s).getBoundingClientRect();
                                             return [r.left, r.top, r.width, r.height]; };
                        return [box('#stage'), box('#screen'),
                                parseFloat(getComputedStyle(document.getElementById('text')).fontSize)];
                    })()''')
                    if name == 'portrait':
                        self.assertEqual(stage[2], width)
                    else:
                        self.assertEqual(stage[3], height)
                    # As large as fits, or a whole scale at most 15% smaller; the focus outline's room around it.
                    self.assertGreaterEqual(max(picture[2] / (stage[2] - 10), picture[3] / (stage[3] - 10)), 0.85)
                    self.assertGreaterEqual(text_size, 16)
                    self.assertIn('Rake of net slip: ', self.browser.text('#text'))
                    self.save(shots, name + '-report')
                    self.assertTrue(self.browser.evaluate('document.getElementById("keypad").hidden'))
                    self.tap('#keys-button')
                    self.browser.wait_for(lambda state, n, t: not self.browser.evaluate(
                        'document.getElementById("keypad").hidden'), 'the pad')
                    small = self.browser.evaluate('''[...document.querySelectorAll(
                            'button, a, select, input:not([type=checkbox]), label.switch')]
                        .filter(e => e.getClientRects().length > 0 && !e.closest('#about, .cover[hidden]'))
                        .map(e => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
                        .filter(([, r]) => r.width < 44 || r.height < 44).map(([n]) => n)''')
                    self.assertEqual(small, [])
                    # Past the report a tap on the pad's F8 opens the full description, shown as text.
                    waits = self.browser.page_state()[1]
                    self.tap('#keypad [data-key="Enter"]')
                    self.browser.wait_for(lambda state, n, t: state == 'waiting' and n == waits + 1, 'moving')
                    self.tap('#keypad [data-key="F8"]')
                    deadline = time.monotonic() + 10
                    while 'FULL DESCRIPTION' not in self.browser.text('#text'):
                        self.assertLess(time.monotonic(), deadline, 'no description as text')
                        time.sleep(0.05)
                    self.browser.evaluate('document.getElementById("stage").scrollIntoView()')
                    self.save(shots, name + '-description')
                    self.browser.evaluate('document.getElementById("text").scrollIntoView()')
                    self.save(shots, name + '-description-text')
        finally:
            self.browser.clear_metrics()

    def save(self, folder, name):
        if folder:
            with open(os.path.join(folder, 'phone-%s.png' % name), 'wb') as f:
                f.write(base64.b64decode(self.browser.screenshot()))


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = [os.path.abspath(p) for p in sys.argv[1:4]]
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.wasm'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
