"""The worksheets of a practice set: the two files exist, parse as HTML, hold
ten pictures of which the name-it tasks' equal the practice screens of the
same set at their first question, and open in headless Chromium without a
console error, printing two tasks a page on A4 and on Letter.
Usage (CTest runs it): worksheet_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import base64
import html.parser
import os
import re
import shutil
import subprocess
import sys
import unittest

import webtest

SET = 42

RECORD_ERRORS = '''
window.faultblockErrors = [];
window.addEventListener('error', e => window.faultblockErrors.push(String(e.message || e.target.tagName)), true);
const consoleError = console.error;
console.error = (...a) => { window.faultblockErrors.push(a.join(' ')); consoleError(...a); };
'''


class Document(html.parser.HTMLParser):
    """The pictures and list items of a document, and its unclosed tags."""

    VOID = {'meta', 'img', 'br', 'hr', 'input', 'link'}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pictures, self.items, self.open, self.text = [], 0, [], ''

    def handle_starttag(self, tag, attrs):
        if tag == 'img':
            src = dict(attrs)['src']
            prefix = 'data:image/png;base64,'
            assert src.startswith(prefix), src[:40]
            self.pictures.append(base64.b64decode(src[len(prefix):], validate=True))
        if tag == 'li':
            self.items += 1
        if tag not in self.VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        assert self.open and self.open[-1] == tag, (tag, self.open[-3:])
        self.open.pop()

    def handle_data(self, data):
        self.text += data


def parse(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    doc = Document()
    doc.feed(text)
    doc.close()
    assert not doc.open, doc.open
    return doc


class Worksheets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = webtest.scratch_dir('worksheet')
        out = os.path.join(cls.dir, 'sheets')
        done = subprocess.run([webtest.Paths.native, '--worksheet', str(SET), '--output', out],
                              capture_output=True, timeout=60)
        assert done.returncode == 0, done.stderr
        cls.worksheet_path = os.path.join(out, 'worksheet-%d.html' % SET)
        cls.answers_path = os.path.join(out, 'answers-%d.html' % SET)
        cls.worksheet = parse(cls.worksheet_path)
        cls.answers = parse(cls.answers_path)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def test_both_files_hold_the_ten_pictures(self):
        self.assertEqual(len(self.worksheet.pictures), 10)
        self.assertEqual(self.answers.pictures, self.worksheet.pictures)
        self.assertIn('Rake:', self.worksheet.text)
        self.assertIn('According to genetic classification', self.answers.text)
        self.assertNotIn('According to genetic classification', self.worksheet.text)

    def test_name_it_pictures_are_the_practice_screens(self):
        # Practice of the same set: a snap at each name-it task's first question,
        # then every question answered with 1; make-it tasks answered at once.
        questions = [self.question_count(i) for i in range(10)]
        keys = 'x'
        for task in range(10):
            if task % 2 == 0:
                keys += ' snap:task%d.png' % (task + 1) + ' 1' * questions[task] + ' x'
            else:
                keys += ' Enter x'
        code, errors = webtest.run_program(webtest.native_command() + ['--practice', str(SET)], self.dir, keys + ' x',
                                           trace='practice.jsonl')
        self.assertEqual(code, 0, errors)
        for task in range(1, 11, 2):
            with open(os.path.join(self.dir, 'task%d.png' % task), 'rb') as f:
                shown = webtest.png_data_pixels(f.read())
            sheet = webtest.png_data_pixels(self.worksheet.pictures[task - 1])
            self.assertEqual(webtest.first_difference(shown, sheet), '', 'task %d' % task)
        # A make-it task's picture shows its moved blocks, unlike the name-it one before it.
        self.assertNotEqual(webtest.png_data_pixels(self.worksheet.pictures[1]), webtest.png_data_pixels(self.worksheet.pictures[0]))

    def question_count(self, index):
        """The questions of task index+1, counted in the worksheet's HTML."""
        with open(self.worksheet_path, encoding='utf-8') as f:
            sections = f.read().split('<section class="task">')[1:]
        return sections[index].count('<li>')

    def test_they_open_and_print_without_a_console_error(self):
        browser = webtest.Chromium()
        try:
            # Errors of the page and of its resources, and console errors, kept from the start.
            browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': RECORD_ERRORS})
            for path in (self.worksheet_path, self.answers_path):
                browser.navigate('file://' + path)
                self.assertEqual(browser.evaluate('window.faultblockErrors'), [], path)
                complete = browser.evaluate('Array.from(document.images).every(i => i.complete && i.naturalWidth == 640)')
                self.assertTrue(complete, path)
                # Two tasks a page, on A4 and on Letter: five pages.
                for width, height in ((8.27, 11.69), (8.5, 11.0)):
                    pdf = base64.b64decode(browser.send('Page.printToPDF', {
                        'paperWidth': width, 'paperHeight': height, 'marginTop': 0, 'marginBottom': 0,
                        'marginLeft': 0, 'marginRight': 0, 'preferCSSPageSize': True})['data'])
                    pages = len(re.findall(rb'/Type\s*/Page[^s]', pdf))
                    self.assertEqual(pages, 5, '%s on %sx%s' % (path, width, height))
        finally:
            browser.close()


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = [os.path.abspath(p) for p in sys.argv[1:4]]
    if not shutil.which('chromium'):
        print('skipped: chromium is missing')
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
