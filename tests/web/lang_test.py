"""The web page in the reader's language: ?lang= and a French browser show
the program in French, as the native program does with --lang, with the
page's own texts and its help link in French; the language menu's choice is
kept for the next visit; English stays the default. And the program under
node shows every language's journey as the native program does.
Usage (CTest runs it): lang_test.py NATIVE_PROGRAM HELP_FILE WEB_BUILD_DIR"""

import os
import re
import shutil
import sys
import unittest

import webtest

KEYS = 'x Up*10 Enter Down*8 Right*4 Enter snap:report.png'


def translations():
    """The page's languages but English, as the build wrote them into its lang.js."""
    with open(os.path.join(webtest.Paths.web, 'site', 'lang.js'), encoding='utf-8') as f:
        codes = re.findall(r"'([a-z]{2})'", re.search(r'languages: \[([^\]]*)\]', f.read()).group(1))
    assert codes[0] == 'en', codes
    return codes[1:]


def native_picture(lang, directory):
    code, errors = webtest.run_program(webtest.native_command() + ['--lang', lang], directory, KEYS)
    if code != 0:
        raise RuntimeError('the native program failed: ' + errors)
    return webtest.png_pixels(os.path.join(directory, 'report.png'))


# Every screen: the title, the dip mode, a report, the labels, both views, the full description, a help page,
# the quit box.
JOURNEY = ('snap:title.png x snap:dip.png Up*15 Enter Down*20 Right*10 Enter snap:report.png Esc F7 '
           'snap:labels.png F9 snap:plane.png F9 snap:net.png F9 F8 snap:description.png x F1 snap:help.png x F10 snap:quit.png N')


# Practice set 42: the first question, a wrong answer's mark, the end box and the score.
PRACTICE = ('1 snap:question.png 2 snap:mark.png Esc snap:end.png Y snap:score.png',
            ('question', 'mark', 'end', 'score'))


class Node(unittest.TestCase):
    def test_every_language_as_native(self):
        help_dir = os.path.dirname(webtest.Paths.help_file)
        journeys = [([], JOURNEY, ('title', 'dip', 'report', 'labels', 'plane', 'net', 'description', 'help', 'quit')),
                    (['--practice', '42'], PRACTICE[0], PRACTICE[1])]
        for lang in translations():
            for extra, keys, snaps in journeys:
                pictures = []
                for command in (webtest.native_command(), webtest.node_command()):
                    directory = webtest.scratch_dir('lang-node-' + lang)
                    # The language's help file where both find it first: the current directory.
                    shutil.copy(os.path.join(help_dir, 'tectoblk.%s.hlp' % lang), directory)
                    code, errors = webtest.run_program(command + ['--lang', lang] + extra, directory, keys)
                    self.assertEqual(code, 0, errors)
                    pictures.append({name: webtest.png_pixels(os.path.join(directory, name + '.png')) for name in snaps})
                    shutil.rmtree(directory, ignore_errors=True)
                for name in snaps:
                    self.assertEqual(webtest.first_difference(pictures[0][name], pictures[1][name]), '', lang + '/' + name)


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = webtest.scratch_dir('lang')
        cls.french = native_picture('fr', cls.dir)
        cls.server = webtest.serve(os.path.join(webtest.Paths.web, 'site'))
        cls.base = cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.dir, ignore_errors=True)

    def play(self, browser, query):
        browser.navigate(self.base + 'index.html' + query)
        browser.wait_for(lambda state, n, tones: state == 'waiting' and n >= 2, 'the report')

    def texts(self, browser):
        return browser.evaluate('[document.documentElement.lang, document.getElementById("fullscreen").textContent, '
                                'document.getElementById("lang").value, '
                                'document.querySelector("a[href^=help]").getAttribute("href")]')

    def test_lang_in_the_address(self):
        browser = webtest.Chromium()
        try:
            self.play(browser, '?lang=fr&keys=' + KEYS.replace(' ', '%20').replace('*', '%2A'))
            self.assertEqual(webtest.first_difference(self.french, browser.canvas_rgb()), '')
            self.assertEqual(self.texts(browser), ['fr', 'Plein écran', 'fr', 'help.fr.html'])
        finally:
            browser.close()

    def test_a_french_browser(self):
        browser = webtest.Chromium(extra_args=['--lang=fr-FR', '--accept-lang=fr-FR,fr'], env={'LANGUAGE': 'fr'})
        try:
            self.assertEqual(browser.evaluate('navigator.languages[0]').split('-')[0], 'fr')
            self.play(browser, '?keys=' + KEYS.replace(' ', '%20').replace('*', '%2A'))
            self.assertEqual(webtest.first_difference(self.french, browser.canvas_rgb()), '')
            self.assertEqual(self.texts(browser)[:3], ['fr', 'Plein écran', 'fr'])
        finally:
            browser.close()

    def test_the_menu_is_remembered_and_english_is_the_default(self):
        browser = webtest.Chromium()
        try:
            browser.navigate(self.base + 'index.html')
            self.assertEqual(self.texts(browser), ['en', 'Full screen', 'en', 'help.html'])
            browser.evaluate('(() => { const s = document.getElementById("lang"); s.value = "de";'
                             ' s.dispatchEvent(new Event("change")); })()')
            browser.wait_for(lambda state, n, tones: state == 'waiting', 'the page in German')
            browser.navigate(self.base + 'index.html')
            self.assertEqual(self.texts(browser), ['de', 'Vollbild', 'de', 'help.de.html'])
            self.assertEqual(browser.evaluate('localStorage.getItem("faultblock.lang")'), 'de')
        finally:
            browser.close()

    def test_the_keys_table_names_the_views_as_f9_turns_to_them(self):
        # The row is made from the program's views table and each language's names of the views.
        rows = {'en': 'the views: the fault plane, the stereonet, the map, the section, off',
                'de': 'die Ansichten: Verwerfungsfl\u00e4che, Stereonetz, Karte, Profil, aus',
                'fr': 'les vues\u00a0: plan de faille, canevas, carte, coupe, aucune',
                'es': 'las vistas: plano de falla, estereograma, mapa, corte, ninguna'}
        row = ('[...document.querySelectorAll("#about th")].find(th => th.textContent === "F9")'
               '.nextElementSibling.textContent')
        browser = webtest.Chromium()
        try:
            for lang, expected in rows.items():
                browser.navigate(self.base + 'index.html?lang=' + lang)
                self.assertEqual(browser.evaluate(row), expected, lang)
        finally:
            browser.close()

    def test_no_sentence_of_the_pages_is_left_in_english(self):
        # Every text of some length that the English page shows (outside code,
        # the licence's own text and the program's text beside its picture)
        # reads otherwise in each language.
        sentences = ('[...document.querySelectorAll("body *:not(script):not(style):not(noscript):not(pre):not(code)'
                     ':not(#text p)")]'
                     '.flatMap(e => [...e.childNodes]).filter(n => n.nodeType === Node.TEXT_NODE)'
                     '.map(n => n.nodeValue.replace(/\\s+/g, " ").trim()).filter(t => t.length >= 20)')
        browser = webtest.Chromium()
        try:
            for page in ['about.html', 'index.html']:
                browser.navigate(self.base + page + '?lang=en')
                english = set(browser.evaluate(sentences))
                self.assertTrue(english, page)
                for lang in translations():
                    browser.navigate(self.base + page + '?lang=' + lang)
                    left = sorted(english & set(browser.evaluate(sentences)))
                    self.assertEqual(left, [], '%s in %s' % (page, lang))
        finally:
            browser.close()


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = map(os.path.abspath, sys.argv[1:4])
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.js'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
