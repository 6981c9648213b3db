"""The worksheets of a practice set: the two files exist, parse as HTML, hold
ten pictures drawn for paper (SVG, no raster image) whose edges lie, drawn,
where the practice screens of sets 1, 42 and 99999 draw them, and open in headless Chromium without a
console error, printing two tasks a page on A4 and on Letter with the set and
the page's number in every page's footer; in German, French and Spanish they
hold no English sentence.
Usage (CTest runs it): worksheet_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import base64
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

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
        assert tag != 'img', 'a raster picture'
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
    doc.pictures = re.findall(r'<svg\b.*?</svg>', text, re.S)
    return doc


SVG = '{http://www.w3.org/2000/svg}'
SCALE = 4  # SVG units to a screen pixel; a pixel (x, y) is drawn at (4x + 2, 4y + 2) of the crop


def edge_vertices(svg):
    """The outline vertices of a picture, in screen pixels, those of the footwall
    that the opaque hanging wall hides left out, and its crop (left, top, width, height)."""
    root = ET.fromstring(svg)
    box = [int(v) for v in root.get('data-screen-box').split()]
    contour = [tuple(int(v) for v in pair.split(',')) for e in root.iter() if e.get('fill') == '#fff'
               and e.get('points') for pair in e.get('points').split()]
    points = []
    for element in root.iter():
        if (element.get('class') or '').startswith('outline '):
            for pair in element.get('points').split():
                x, y = (int(v) for v in pair.split(','))
                if (x, y) not in contour and inside(contour, x, y):
                    continue
                points.append((box[0] + (x - SCALE // 2) // SCALE, box[1] + (y - SCALE // 2) // SCALE))
    return points, box


def inside(polygon, x, y):
    """Whether (x, y) lies inside the polygon (even-odd rule)."""
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


RASTERIZE = '''new Promise((done, failed) => {
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = %(width)d; canvas.height = %(height)d;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, %(width)d, %(height)d);
    const rgba = context.getImageData(0, 0, %(width)d, %(height)d).data;
    let dark = '';
    for (let i = 0; i < rgba.length; i += 4) dark += rgba[i] + rgba[i + 1] + rgba[i + 2] < 600 ? '1' : '0';
    done(dark);
  };
  image.onerror = () => failed('the SVG did not load');
  image.src = 'data:image/svg+xml;base64,' + %(data)s;
})'''


def rasterized(browser, svg, box):
    """The picture drawn by the browser at one pixel a screen pixel: '1' for each inked pixel (its
    thin edges grey), by rows."""
    data = json.dumps(base64.b64encode(svg.encode()).decode())
    return browser.evaluate(RASTERIZE % {'width': box[2], 'height': box[3], 'data': data}, await_promise=True)


def near(pixels, width, height, x, y, test, reach=2):
    return any(test(pixels, x + dx, y + dy) for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)
               if 0 <= x + dx < width and 0 <= y + dy < height)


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

    def test_pictures_are_drawn_where_the_practice_screens_draw(self):
        # Every task's picture parses as SVG with no raster image, and drawn
        # by the browser its outline vertices are inked; a name-it task's
        # vertices lie, by the crop and the scale, on the edges its practice
        # screen draws at its first question.
        browser = webtest.Chromium()
        try:
            browser.navigate('about:blank')
            for number in (1, SET, 99999):
                with self.subTest(set=number):
                    self.check_pictures(browser, number)
        finally:
            browser.close()

    def check_pictures(self, browser, number):
        out = os.path.join(self.dir, 'set%d' % number)
        done = subprocess.run([webtest.Paths.native, '--worksheet', str(number), '--output', out],
                              capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        answers_path = os.path.join(out, 'answers-%d.html' % number)
        pictures = parse(os.path.join(out, 'worksheet-%d.html' % number)).pictures
        self.assertEqual(len(pictures), 10)
        shown = self.practice_screens(number, answers_path)
        vertices = []
        for index, svg in enumerate(pictures):
            what = 'set %d, task %d' % (number, index + 1)
            root = ET.fromstring(svg)
            self.assertEqual(root.tag, SVG + 'svg', what)
            self.assertEqual([e.tag for e in root.iter() if e.tag in (SVG + 'image', SVG + 'foreignObject')], [], what)
            self.assertNotIn('data:', svg, what)
            points, box = edge_vertices(svg)
            self.assertGreaterEqual(len(points), 4 + 4 + 3, what)  # top, front and side: the hanging wall's at least
            vertices.append(points)
            dark = rasterized(browser, svg, box)
            self.assertEqual(len(dark), box[2] * box[3], what)
            for x, y in points:
                self.assertTrue(near(dark, box[2], box[3], x - box[0], y - box[1],
                                     lambda d, u, v: d[v * box[2] + u] == '1'),
                                '%s: no ink at (%d, %d)' % (what, x, y))
            if index % 2 == 0:
                self.check_on_screen(shown[index // 2], points, box, what)
        # A make-it task's picture shows its moved blocks, unlike the name-it one before it.
        self.assertNotEqual(vertices[1], vertices[0])

    def check_on_screen(self, screen, points, box, what):
        """Each vertex within a pixel of one the screen drew in another colour
        than the background (the commonest colour of the crop's top row)."""
        def at(u, v):
            return screen[3 * (v * webtest.WIDTH + u):3 * (v * webtest.WIDTH + u) + 3]
        row = [at(u, box[1]) for u in range(box[0], box[0] + box[2])]
        background = max(set(row), key=row.count)
        for x, y in points:
            self.assertTrue(near(screen, webtest.WIDTH, webtest.HEIGHT, x, y, lambda p, u, v: at(u, v) != background,
                                 reach=1), '%s: no edge on the screen at (%d, %d)' % (what, x, y))

    def practice_screens(self, number, answers_path):
        """Practice of the set: the screen at each name-it task's first question,
        then every question answered with 1; make-it tasks answered at once."""
        keys = 'x'
        for task in range(10):
            if task % 2 == 0:
                keys += ' snap:set%d-task%d.png' % (number, task + 1) + ' 1' * question_count(answers_path, task) + ' x'
            else:
                keys += ' Enter x'
        code, errors = webtest.run_program(webtest.native_command() + ['--practice', str(number)], self.dir,
                                           keys + ' x', trace='practice.jsonl')
        self.assertEqual(code, 0, errors)
        return [webtest.png_pixels(os.path.join(self.dir, 'set%d-task%d.png' % (number, task)))
                for task in range(1, 11, 2)]

    def test_printed_pages_take_little_ink(self):
        # Each page of both files printed on A4: under 6% of it dark.
        if not shutil.which('pdftoppm'):
            raise unittest.SkipTest('pdftoppm (poppler-utils) is missing')
        browser = webtest.Chromium()
        try:
            for path in (self.worksheet_path, self.answers_path):
                browser.navigate('file://' + path)
                printed = os.path.join(self.dir, 'ink.pdf')
                with open(printed, 'wb') as f:
                    f.write(print_pdf(browser, 8.27, 11.69))
                subprocess.run(['pdftoppm', '-gray', '-r', '50', printed, os.path.join(self.dir, 'ink')], check=True,
                               timeout=60)
                pages = sorted(n for n in os.listdir(self.dir) if n.startswith('ink-') and n.endswith('.pgm'))
                self.assertEqual(len(pages), 5, path)
                for name in pages:
                    with open(os.path.join(self.dir, name), 'rb') as f:
                        magic, width, height, _, pixels = f.read().split(maxsplit=4)
                    os.remove(os.path.join(self.dir, name))
                    self.assertEqual(magic, b'P5')
                    pixels = pixels[:int(width) * int(height)]
                    ink = sum(1 for v in pixels if v < 128) / len(pixels)
                    self.assertLess(ink, 0.06, '%s, %s: %.1f%% dark' % (path, name, 100 * ink))
        finally:
            browser.close()

    def test_they_open_and_print_without_a_console_error(self):
        browser = webtest.Chromium()
        try:
            # Errors of the page and of its resources, and console errors, kept from the start.
            browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': RECORD_ERRORS})
            for path in (self.worksheet_path, self.answers_path):
                browser.navigate('file://' + path)
                self.assertEqual(browser.evaluate('window.faultblockErrors'), [], path)
                complete = browser.evaluate("document.images.length == 0 && document.querySelectorAll('figure > svg').length == 10")
                self.assertTrue(complete, path)
                # Two tasks a page, on A4 and on Letter: five pages, each
                # with the set and its number in the footer.
                footer = 'Set %d, %s, page %%d of 5' % (SET, 'answers' if path == self.answers_path else 'worksheet')
                for width, height in ((8.27, 11.69), (8.5, 11.0)):
                    what = '%s on %sx%s' % (path, width, height)
                    pdf = print_pdf(browser, width, height)
                    pages = len(re.findall(rb'/Type\s*/Page[^s]', pdf))
                    self.assertEqual(pages, 5, what)
                    texts = page_texts(pdf, os.path.join(self.dir, 'printed.pdf'), pages)
                    for number, text in enumerate(texts, 1):
                        self.assertIn(footer % number, text, '%s, page %d' % (what, number))
        finally:
            browser.close()

    def test_in_the_classs_language_no_english_sentence_is_left(self):
        # --lang, or the locale when there is none, as for the program.
        english = ['Fault practice', 'In each picture', 'On screen, practice set', 'Which block is the hanging wall?',
                   'What kind of slip?', 'Dip-slip part?', 'Strike-slip part?', 'NONE', 'Answer:', 'Rake:', '(within',
                   'towards the', 'Task ', 'FULL DESCRIPTION', 'According to', 'Rake of net slip']
        footers = {'de': 'Satz %d, Arbeitsblatt, Seite %d von 5', 'fr': 'Série %d, fiche, page %d sur 5',
                   'es': 'Serie %d, ficha, página %d de 5'}
        browser = webtest.Chromium()
        try:
            for code, footer in footers.items():
                out = os.path.join(self.dir, code)
                command = [webtest.Paths.native, '--worksheet', str(SET), '--output', out]
                env = dict(os.environ, LC_ALL='', LC_MESSAGES='', LANG='en_US.UTF-8')
                if code == 'fr':
                    env['LANG'] = 'fr_FR.UTF-8'
                else:
                    command += ['--lang', code]
                done = subprocess.run(command, capture_output=True, timeout=60, env=env)
                self.assertEqual(done.returncode, 0, done.stderr)
                for name in ('worksheet', 'answers'):
                    path = os.path.join(out, '%s-%d.html' % (name, SET))
                    with open(path, encoding='utf-8') as f:
                        self.assertIn('<html lang="%s">' % code, f.read())
                    text = parse(path).text
                    for sentence in english:
                        self.assertNotIn(sentence, text, '%s: %s' % (code, name))
                browser.navigate('file://' + os.path.join(out, 'worksheet-%d.html' % SET))
                pdf = print_pdf(browser, 8.27, 11.69)
                texts = page_texts(pdf, os.path.join(self.dir, 'printed.pdf'), 5)
                for number, text in enumerate(texts, 1):
                    self.assertIn(footer % (SET, number), text, '%s, page %d' % (code, number))
        finally:
            browser.close()


def question_count(answers_path, index):
    """The questions practice asks of task index+1: the answer key's but those answered NONE."""
    with open(answers_path, encoding='utf-8') as f:
        sections = f.read().split('<section class="task">')[1:]
    return sections[index].count('<li>') - sections[index].count('>3 NONE</span>')


def print_pdf(browser, width, height):
    """The page printed to PDF on paper of width x height inches, as a browser's print dialog does."""
    return base64.b64decode(browser.send('Page.printToPDF', {
        'paperWidth': width, 'paperHeight': height, 'marginTop': 0, 'marginBottom': 0,
        'marginLeft': 0, 'marginRight': 0, 'preferCSSPageSize': True})['data'])


def page_texts(pdf, path, pages):
    """Each page's text, read back with pdftotext."""
    if not shutil.which('pdftotext'):
        raise unittest.SkipTest('pdftotext (poppler-utils) is missing')
    with open(path, 'wb') as f:
        f.write(pdf)
    return [subprocess.run(['pdftotext', '-f', str(n), '-l', str(n), path, '-'], capture_output=True, check=True,
                           timeout=60).stdout.decode('utf-8') for n in range(1, pages + 1)]


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = [os.path.abspath(p) for p in sys.argv[1:4]]
    if not shutil.which('chromium'):
        print('skipped: chromium is missing')
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
