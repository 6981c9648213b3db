"""The web site as a class gets it, in headless Chromium: a page opened from
the disk, a missing file and a slow network say what happened; keys pressed
while it loads reach the program; after one visit it works offline; it works
inside a frame; the help page fits a phone; the pages have their icon, and
every control a name. Usage (CTest runs it): site_test.py NATIVE_PROGRAM
HELP_FILE WEB_BUILD_DIR"""

import base64
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

import webtest

PHONE = (390, 844, 3, True)


def state_is(wanted):
    return lambda state, n, tones: state == wanted


def is_waiting_after(waits):
    return lambda state, n, tones: state == 'waiting' and n == waits


def contrast(a, b):
    """The contrast ratio of two sRGB colours given as (r, g, b)."""
    def luminance(colour):
        channels = [c / 255 for c in colour]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    high, low = sorted([luminance(a), luminance(b)], reverse=True)
    return (high + 0.05) / (low + 0.05)


class Site(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = os.path.join(webtest.Paths.web, 'site')
        cls.browser = webtest.Chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix='faultblock-site-')

    def tearDown(self):
        self.browser.clear_metrics()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def site_copy(self, leave_out=()):
        copy = os.path.join(self.scratch, 'site')
        shutil.copytree(self.site, copy, ignore=lambda d, names: [n for n in names if n in leave_out])
        return copy

    def native_picture(self, keys):
        directory = webtest.scratch_dir('site-picture')
        try:
            code, errors = webtest.run_program(webtest.native_command(), directory, keys, screenshot='end.png')
            self.assertEqual(code, 0, errors)
            return webtest.png_pixels(os.path.join(directory, 'end.png'))
        finally:
            shutil.rmtree(directory, ignore_errors=True)

    def assert_failure_says(self, *words):
        self.browser.wait_for(state_is('failed'), 'the failure')
        text = self.browser.text('#ended-text')
        for word in words:
            self.assertIn(word, text)
        self.assertTrue(self.browser.visible('#restart'))
        self.assertNotIn('Aborted', self.browser.evaluate('document.body.innerText'))

    def test_a_page_from_the_disk_and_missing_files_say_what_to_do(self):
        self.browser.navigate('file://' + os.path.join(self.site, 'index.html'))
        self.assert_failure_says('opened from the disk', 'make serve')
        # In the reader's language, every part of the message.
        self.browser.navigate('file://' + os.path.join(self.site, 'index.html') + '?lang=de')
        self.assert_failure_says('von der Festplatte geöffnet', 'über einen Webserver bereit')
        self.browser.evaluate('localStorage.removeItem("faultblock.lang")')
        for missing, words in [('faultblock.wasm', ['faultblock.wasm is missing', '404']),
                               ('faultblock.js', ['faultblock.js did not arrive'])]:
            with self.subTest(missing=missing), webtest.serve(self.site_copy([missing])) as base:
                self.browser.navigate(base + 'index.html')
                self.assert_failure_says(*words)
            shutil.rmtree(os.path.join(self.scratch, 'site'))
        # An error in the page's scripts.
        with open(os.path.join(self.site_copy(), 'faultblock.js'), 'w') as f:
            f.write('throw new Error("broken");\n')
        with webtest.serve(os.path.join(self.scratch, 'site')) as base:
            self.browser.navigate(base + 'index.html')
            self.assert_failure_says('An error in the page stopped faultblock')
        # The download fails (the network or the server gone).
        self.browser.send('Network.enable')
        try:
            self.browser.send('Network.setBlockedURLs', {'urls': ['*.wasm']})
            with webtest.serve(self.site) as base:
                self.browser.navigate(base + 'index.html')
                self.assert_failure_says('did not arrive', 'make serve')
        finally:
            self.browser.send('Network.setBlockedURLs', {'urls': []})
            self.browser.send('Network.disable')

    def test_a_slow_load_shows_its_progress_and_keeps_the_keys(self):
        self.browser.send('Network.enable')
        try:
            # About 4 s for the program's 320 KB.
            self.browser.send('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 20, 'downloadThroughput': 80 * 1024, 'uploadThroughput': 80 * 1024})
            with webtest.serve(self.site) as base:
                start = time.monotonic()
                self.browser.navigate(base + 'index.html', wait=False)
                self.browser.wait_for(state_is('loading'), 'the page')
                self.assertTrue(self.browser.visible('#loading'))
                self.assertEqual(self.browser.text('#loading .big'), 'Loading…')
                for key in webtest.script_keys('x Enter Right'):
                    self.browser.press(key)
                self.assertEqual(self.browser.page_state()[0], 'loading')  # still
                self.browser.wait_for(is_waiting_after(4), 'the keys pressed while loading', timeout=30)
                print('the slow load took %.1f s' % (time.monotonic() - start), file=sys.stderr)
                self.assertFalse(self.browser.visible('#loading'))
                self.assertEqual(webtest.first_difference(self.native_picture('x Enter Right'),
                                                          self.browser.canvas_rgb()), '')
        finally:
            self.browser.send('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
            self.browser.send('Network.disable')

    def caches(self, other_than=None):
        """The page's caches once its service worker controls it (and, if
        given, no cache has that name any more)."""
        return self.browser.evaluate('''(async () => {
            await navigator.serviceWorker.ready;
            for (let i = 0; i < 200; i++) {
                const names = await caches.keys();
                if (navigator.serviceWorker.controller && names.length && !names.includes(%s)) return names;
                await new Promise(resolve => setTimeout(resolve, 50));
            }
            return await caches.keys();
        })()''' % json.dumps(other_than), await_promise=True)

    def test_after_one_visit_the_page_works_offline_until_a_new_build_replaces_it(self):
        site = self.site_copy()
        with webtest.serve(site) as base:
            self.browser.navigate(base + 'index.html')
            self.browser.wait_for(state_is('waiting'), 'the title')
            first = self.caches()
        self.assertEqual(len(first), 1)
        self.assertTrue(first[0].startswith('faultblock-'))
        # The server is gone.
        for page in ['index.html', 'index.html?keys=x%20Enter']:
            with self.subTest(page=page):
                self.browser.navigate(base + page)
                self.browser.wait_for(state_is('waiting'), 'the title, offline')
        self.assertEqual(self.browser.page_state()[1], 3)
        self.browser.navigate(base + 'help.html')
        self.assertIn('FAULTS', self.browser.evaluate('document.body.innerText'))
        # A new build at the same address: its worker names a new cache and the old one goes.
        with open(os.path.join(site, 'help.html'), 'a') as f:
            f.write('<!-- a new build -->\n')
        web = os.path.join(webtest.Paths.source, 'assets', 'web')
        subprocess.run(['cmake', '-DSITE=' + site, '-DTEMPLATE=' + os.path.join(web, 'sw.js.in'),
                        '-P', os.path.join(web, 'site_worker.cmake')], check=True)
        with webtest.serve(site, port=int(base.rsplit(':', 1)[1].strip('/'))) as again:
            self.browser.navigate(again + 'index.html')
            self.browser.wait_for(state_is('waiting'), 'the title, a new build')
            second = self.caches(other_than=first[0])
            # The page that came from the old build says that a new one is ready.
            deadline = time.monotonic() + 10
            while not self.browser.visible('#update') and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(self.browser.text('#update').strip(), 'A new version is ready \u2014 reload')
            self.browser.click('#reload')
            self.browser.wait_for(state_is('waiting'), 'the title, reloaded')
            self.assertFalse(self.browser.visible('#update'))
        self.assertEqual(len(second), 1)
        self.assertNotEqual(second, first)

    def first_visit(self, site, worker):
        """A first visit in a fresh browser on a slow shared link (1.6 Mbit/s,
        150 ms a request): the paths asked for until the first key wait, all
        of them once the service worker (when it may run) has filled its
        cache, and the seconds to the title."""
        requests = []
        browser = webtest.Chromium()
        try:
            browser.send('Network.enable')
            browser.send('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 150, 'downloadThroughput': 200000, 'uploadThroughput': 200000})
            with webtest.serve(site, requests=requests, refused=() if worker else ('sw.js',)) as base:
                start = time.monotonic()
                browser.navigate(base + 'index.html', wait=False)
                browser.wait_for(state_is('waiting'), 'the title', timeout=60)
                seconds = time.monotonic() - start
                before = list(requests)
                if worker:
                    browser.timeout = 120
                    self.assertTrue(browser.evaluate('''(async () => {
                        const registration = await navigator.serviceWorker.ready;
                        return !!registration.active && (await caches.keys()).length === 1;
                    })()''', await_promise=True))
                else:
                    time.sleep(1)
                return before, list(requests), seconds
        finally:
            browser.close()

    def test_a_first_visit_fetches_each_file_once(self):
        """With the service worker, no file is fetched twice and the page
        makes no more requests until the title than it does without; the
        worker then fetches only the files the page did not load."""
        site = self.site_copy()
        with_worker, all_with, seconds_with = self.first_visit(site, True)
        without, all_without, seconds_without = self.first_visit(site, False)
        print('first visit on the slow link: %.1f s to the title with the service worker (%d requests until then), '
              '%.1f s without (%d)' % (seconds_with, len(with_worker), seconds_without, len(without)), file=sys.stderr)
        repeated = sorted({path for path in all_with if all_with.count(path) > 1})
        self.assertEqual(repeated, [])
        self.assertLessEqual(len([p for p in with_worker if p != 'sw.js']), len([p for p in without if p != 'sw.js']))
        with open(os.path.join(site, 'sw.js')) as f:
            files = json.loads(f.read().split('const kFiles = ', 1)[1].split(';', 1)[0].replace("'", '"'))
        self.assertEqual(sorted(set(all_with) - {'sw.js'}), sorted(files))
        self.assertTrue(set(without) - {'sw.js'} <= set(files))

    def test_make_serve_compresses_what_the_page_loads(self):
        server = subprocess.Popen([sys.executable, os.path.join(webtest.Paths.source, 'assets', 'web', 'serve.py'),
                                   self.site, '0'], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            base = server.stdout.readline().split(' at ', 1)[1].split(' ', 1)[0]
            for name, kind in [('faultblock.wasm', 'application/wasm'), ('faultblock.js', 'text/javascript'),
                               ('index.html', 'text/html')]:
                with self.subTest(file=name):
                    request = urllib.request.Request(base + name, headers={'Accept-Encoding': 'gzip, br'})
                    with urllib.request.urlopen(request) as answer:
                        body = answer.read()
                        headers = answer.headers
                    self.assertEqual(headers['Content-Encoding'], 'gzip')
                    self.assertEqual(headers['Content-Type'].split(';')[0], kind)
                    self.assertIn('Accept-Encoding', headers['Vary'])
                    with open(os.path.join(self.site, name), 'rb') as f:
                        raw = f.read()
                    self.assertEqual(gzip.decompress(body), raw)
                    self.assertLess(len(body), len(raw))
            with urllib.request.urlopen(base + 'faultblock.wasm') as answer:  # a client that takes no gzip
                self.assertIsNone(answer.headers['Content-Encoding'])
            self.browser.navigate(base + 'index.html?keys=x')
            self.browser.wait_for(is_waiting_after(2), 'setting the dip, served compressed')
        finally:
            server.terminate()
            server.wait(timeout=10)
            server.stdout.close()

    def test_in_a_frame_it_takes_the_focus_keeps_the_keys_and_posts_its_state(self):
        with open(os.path.join(self.scratch, 'lesson.html'), 'w') as f:
            f.write('''<!DOCTYPE html><html lang="en"><head><title>A lesson</title></head><body>
                <button id="elsewhere">Elsewhere</button>
                <iframe id="faultblock" src="site/index.html" width="700" height="620" allow="fullscreen"
                        title="faultblock"></iframe>
                <script>
                  window.messages = []; window.parentKeys = 0;
                  addEventListener('message', (e) => messages.push(e.data));
                  addEventListener('keydown', () => parentKeys++);
                  document.getElementById('elsewhere').focus();
                </script></body></html>''')
        self.site_copy()
        frame = 'document.getElementById("faultblock").contentWindow'
        inner = lambda expression: self.browser.evaluate(frame + '.eval(%s)' % json.dumps(expression))
        with webtest.serve(self.scratch) as base:
            self.browser.navigate(base + 'lesson.html')
            deadline = time.monotonic() + 20
            while not any(m.get('type') == 'ready' for m in self.browser.evaluate('messages')):
                self.assertLess(time.monotonic(), deadline, 'no ready message')
                time.sleep(0.05)
            self.assertTrue(inner('!document.getElementById("focus-hint").hidden'))
            self.assertEqual(inner('document.getElementById("focus-hint").textContent'), 'Click to use the keyboard')
            self.browser.click('#screen', frame)  # the title: the click goes on, and brings the keys
            self.assertTrue(inner('document.getElementById("focus-hint").hidden'))
            for key in webtest.script_keys('Up Up Enter'):
                self.browser.press(key)
            deadline = time.monotonic() + 10
            while inner('[document.body.dataset.state, document.body.dataset.waits]') != ['waiting', '5']:
                self.assertLess(time.monotonic(), deadline, 'the keys did not reach the frame')
                time.sleep(0.05)
            self.assertEqual(self.browser.evaluate('parentKeys'), 0)
            self.browser.click('#elsewhere')
            self.assertFalse(inner('document.getElementById("focus-hint").hidden'))
            for key in webtest.script_keys('F10 y'):
                self.browser.press(key)  # the lesson's page has them now
            time.sleep(0.2)
            self.assertEqual(inner('document.body.dataset.waits'), '5')
            self.browser.click('#screen', frame)
            for key in webtest.script_keys('F10 y'):
                self.browser.press(key)
            deadline = time.monotonic() + 10
            while not any(m.get('type') == 'ended' for m in self.browser.evaluate('messages')):
                self.assertLess(time.monotonic(), deadline, 'no ended message')
                time.sleep(0.05)
            messages = self.browser.evaluate('messages')
            self.assertTrue(all(m['source'] == 'faultblock' for m in messages))
            self.assertEqual([m for m in messages if m['type'] == 'said'], [])  # not asked for
            focus = [m['focused'] for m in messages if m['type'] == 'focus']
            self.assertEqual(focus[:3], [True, False, True])
            self.assertEqual([m for m in messages if m['type'] == 'ended'], [{'source': 'faultblock', 'type': 'ended',
                                                                              'code': 0}])

    def wait_for_address(self, path):
        deadline = time.monotonic() + 10
        while True:
            try:
                if self.browser.evaluate('document.readyState === "complete" && location.pathname') == path:
                    return
            except webtest.ProtocolError:  # a page being replaced
                pass
            self.assertLess(time.monotonic(), deadline, 'not at ' + path)
            time.sleep(0.02)

    def test_the_help_and_about_pages_keep_the_language(self):
        shots = os.environ.get('FAULTBLOCK_SCREENSHOTS')
        with webtest.serve(self.site) as base:
            try:
                self.browser.navigate(base + 'index.html?lang=de')
                self.browser.wait_for(state_is('waiting'), 'the title')
                self.browser.evaluate('document.querySelector("footer a[href^=help]").click()')
                self.wait_for_address('/help.de.html')
                page = lambda: self.browser.evaluate('''[location.pathname, document.documentElement.lang,
                    [...document.querySelectorAll('nav a')].map(a => a.textContent + ' ' + a.getAttribute('href'))]''')
                self.assertEqual(page(), ['/help.de.html', 'de', ['Zurück zu faultblock index.html?lang=de',
                                                                  'Über faultblock about.html?lang=de']])
                if shots:
                    with open(os.path.join(shots, 'help-de.png'), 'wb') as f:
                        f.write(base64.b64decode(self.browser.screenshot()))
                # The choice is kept: the English help pages' address shows the German ones.
                self.browser.navigate(base + 'help.html')
                self.wait_for_address('/help.de.html')
                self.browser.navigate(base + 'about.html')
                self.assertEqual(self.browser.evaluate('[document.documentElement.lang, document.querySelector("h1").textContent]'),
                                 ['de', 'Über faultblock'])
                # A help page in a language of its own stays in it.
                self.browser.navigate(base + 'help.fr.html')
                self.assertEqual(page()[:2], ['/help.fr.html', 'fr'])
            finally:
                self.browser.evaluate('localStorage.removeItem("faultblock.lang")')

    def test_help_page_fits_a_phone_and_its_links_are_at_hand(self):
        self.browser.set_metrics(*PHONE)
        with webtest.serve(self.site) as base:
            self.browser.navigate(base + 'help.html')
            width, back = self.browser.evaluate('''[document.documentElement.scrollWidth,
                document.querySelector('a[href="index.html"]').getBoundingClientRect().bottom]''')
            self.assertLessEqual(width, PHONE[0])
            self.assertLess(back, PHONE[1] / 2)
            self.browser.navigate(base + 'about.html')
            text = self.browser.evaluate('document.body.innerText')
            self.assertEqual(text.count('Dr. A. V. Hershey'), 1)
            self.assertIn('https', text)
            self.assertLessEqual(self.browser.evaluate('document.documentElement.scrollWidth'), PHONE[0])
            # Every page's icon, the manifest's icons and the service worker's files are there.
            for page in ['index.html', 'help.html', 'about.html']:
                with self.subTest(page=page):
                    self.browser.navigate(base + page)
                    self.assertEqual(self.browser.evaluate('''(async () => {
                        const icon = document.querySelector('link[rel="icon"]');
                        return icon ? (await fetch(icon.href)).status : 'none';
                    })()''', await_promise=True), 200)
            self.assertEqual(self.browser.evaluate('''(async () => {
                const manifest = await (await fetch('manifest.webmanifest')).json();
                const worker = await (await fetch('sw.js')).text();
                const files = JSON.parse(worker.match(/kFiles = (\\[.*\\]);/)[1].replace(/'/g, '"'));
                const all = manifest.icons.map(i => i.src).concat(files);
                const statuses = await Promise.all(all.map(async (f) => (await fetch(f)).status));
                return [manifest.display, statuses.every(s => s === 200), files.includes('faultblock.wasm')];
            })()''', await_promise=True), ['standalone', True, True])

    def test_a_chromebook_gets_the_top_row_note_and_the_key_pad_on_asking(self):
        self.browser.send('Emulation.setUserAgentOverride', {
            'userAgent': 'Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 (KHTML, like Gecko) '
                         'Chrome/120.0.0.0 Safari/537.36'})
        try:
            with webtest.serve(self.site) as base:
                self.browser.navigate(base + 'index.html')
                self.browser.wait_for(state_is('waiting'), 'the title')
                # A keyboard is at hand: the pad waits behind Keys, and the choice is kept.
                self.assertFalse(self.browser.visible('#keypad'))
                self.browser.click('#keys-button')
                self.assertIn('Search', self.browser.text('#chromebook-note'))
                self.browser.navigate(base + 'index.html')
                self.browser.wait_for(state_is('waiting'), 'the title again')
                self.assertTrue(self.browser.visible('#keypad'))
                self.browser.click('#keys-button')
        finally:
            self.browser.send('Emulation.setUserAgentOverride', {'userAgent': ''})

    def test_every_control_has_a_name_and_the_page_reads_well(self):
        with webtest.serve(self.site) as base:
            self.browser.navigate(base + 'index.html?keys=x')
            self.browser.wait_for(is_waiting_after(2), 'setting the dip')
            self.browser.evaluate('document.getElementById("keys-button").click()')
            self.browser.send('Accessibility.enable')
            nodes = self.browser.send('Accessibility.getFullAXTree')['nodes']
            self.browser.send('Accessibility.disable')
        def prop(node, name):
            return next((p['value'].get('value') for p in node.get('properties', []) if p['name'] == name), None)
        roles = {}
        for node in nodes:
            if node.get('ignored'):
                continue
            role, name = node.get('role', {}).get('value'), node.get('name', {}).get('value', '')
            roles.setdefault(role, []).append(name)
            if role in ('button', 'checkbox', 'textbox', 'link', 'application', 'toolbar'):
                with self.subTest(role=role, node=node.get('backendDOMNodeId')):
                    self.assertTrue(name.strip(), 'a %s without a name' % role)
        self.assertIn('F1 Help', roles['button'])
        self.assertIn('Dip smaller', roles['button'])
        self.assertIn('Copy link to this scene', roles['button'])
        self.assertTrue(any(n.startswith('faultblock') for n in roles['application']))
        for landmark in ['banner', 'main', 'contentinfo']:
            self.assertIn(landmark, roles)
        self.assertTrue(any(prop(n, 'live') == 'polite' and n.get('role', {}).get('value') != 'status'
                            for n in nodes), 'no polite live region')
        # The page's language, text 4.5:1, borders and the focus outline 3:1.
        with webtest.serve(self.site) as base:
            self.browser.navigate(base + 'index.html')
            self.browser.wait_for(state_is('waiting'), 'the title')
            colours = self.browser.evaluate('''(() => {
                const rgb = (c) => c.match(/\\d+/g).slice(0, 3).map(Number);
                const style = (s) => getComputedStyle(document.querySelector(s));
                const page = rgb(style('#app').backgroundColor);
                const button = style('#fullscreen');
                return {lang: document.documentElement.lang, page: page, text: rgb(style('body').color),
                        link: rgb(style('footer a').color), message: rgb(style('#message').color),
                        buttonText: rgb(button.color), buttonBack: rgb(button.backgroundColor),
                        border: rgb(button.borderTopColor), outline: rgb(style('#screen').outlineColor)};
            })()''')
        self.assertEqual(colours['lang'], 'en')
        for text, back in [('text', 'page'), ('link', 'page'), ('message', 'page'), ('buttonText', 'buttonBack')]:
            self.assertGreaterEqual(contrast(colours[text], colours[back]), 4.5, text)
        for line in ['border', 'outline']:
            self.assertGreaterEqual(contrast(colours[line], colours['page']), 3, line)
            self.assertGreaterEqual(contrast(colours[line], colours['buttonBack']), 3, line)


if __name__ == '__main__':
    webtest.Paths.native, webtest.Paths.help_file, webtest.Paths.web = map(os.path.abspath, sys.argv[1:4])
    webtest.Paths.source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    webtest.skip_unless_built(os.path.join(webtest.Paths.web, 'site', 'faultblock.js'))
    unittest.main(argv=sys.argv[:1], verbosity=2)
