"""What the web tests share: running the native and the node programs,
reading PNGs, serving the site on 127.0.0.1, and driving headless Chromium
through the DevTools protocol over --remote-debugging-pipe. Python standard
library only."""

import contextlib
import functools
import http.server
import base64
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

WIDTH, HEIGHT = 640, 480


class Paths:
    """Where the builds are: given on the command line by CTest."""

    native = ''     # the native program
    help_file = ''  # tectoblk.hlp
    web = ''        # the WebAssembly build: site/ and node/
    source = ''     # the source tree


def skip_unless_built(path):
    """Ends the test as skipped (CTest's SKIP_RETURN_CODE) when the
    WebAssembly build has not been made."""
    if not os.path.exists(path):
        print('skipped: %s is missing; run make web first' % path)
        sys.exit(77)


def scratch_dir(name):
    path = tempfile.mkdtemp(prefix='faultblock-' + name + '-')
    shutil.copy(Paths.help_file, os.path.join(path, 'tectoblk.hlp'))
    return path


def run_program(command, cwd, keys, trace='trace.jsonl', screenshot=None, timeout=60):
    """Runs a headless program with a key script in cwd; returns (exit code, stderr)."""
    args = command + ['--headless', '--keys', keys, '--trace', trace]
    if screenshot:
        args += ['--screenshot', screenshot]
    done = subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    return done.returncode, done.stderr.decode(errors='replace')


def native_command():
    return [Paths.native]


def node_command():
    # Node's own fetch breaks this emscripten's loading of the .wasm.
    return ['node', '--no-experimental-fetch', os.path.join(Paths.web, 'node', 'faultblock.js')]


def png_pixels(path):
    """The RGB bytes of the PNG file (see png_data_pixels)."""
    with open(path, 'rb') as f:
        return png_data_pixels(f.read(), path)


def png_data_pixels(data, path='the PNG'):
    """The RGB bytes of a PNG of unfiltered rows, 8-bit RGB or 4-bit palette, every chunk's CRC checked."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, header, palette = 8, b'', None, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError('%s: bad CRC in %s' % (path, kind.decode()))
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (width, height, interlace) != (WIDTH, HEIGHT, 0) or (depth, colour) not in ((8, 2), (4, 3)):
        raise ValueError('%s: not a 640x480 RGB or 16-colour picture' % path)
    raw = zlib.decompress(idat)  # checks the Adler-32 too
    # The rows are unfiltered: each is a 0, then its pixels.
    stride = 1 + (3 * width if colour == 2 else width // 2)
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        raise ValueError('%s: the rows are not 640x480 and unfiltered' % path)
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    if colour == 2:
        return b''.join(rows)
    rgb = bytearray()
    for row in rows:
        for byte in row:
            for index in (byte >> 4, byte & 15):
                rgb += palette[3 * index:3 * index + 3]
    return bytes(rgb)


def first_difference(expected, got):
    """'' when the RGB pictures are equal, else where they first differ."""
    if expected == got:
        return ''
    if len(expected) != len(got):
        return 'sizes %d and %d' % (len(expected), len(got))
    i = next(i for i in range(len(expected)) if expected[i] != got[i]) // 3
    return 'first at x=%d y=%d: %s, not %s' % (i % WIDTH, i // WIDTH, got[3 * i:3 * i + 3].hex(),
                                             expected[3 * i:3 * i + 3].hex())


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class CountingHandler(QuietHandler):
    """Notes each request's path in the server's `requests`; answers 404 for
    the paths in its `refused`."""

    def send_head(self):
        path = self.path.split('?', 1)[0].lstrip('/') or 'index.html'
        self.server.requests.append(path)
        if path in self.server.refused:
            self.send_error(404)
            return None
        return super().send_head()


@contextlib.contextmanager
def serve(directory, port=0, requests=None, refused=()):
    """Serves a folder on 127.0.0.1 at a free port (or that port); yields the
    base address. Given a list, the paths asked for are appended to it."""
    handler = functools.partial(CountingHandler if requests is not None else QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    server.requests, server.refused = requests, refused
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield 'http://127.0.0.1:%d/' % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class ProtocolError(Exception):
    pass


class Chromium:
    """Headless Chromium with one page, driven over the DevTools pipe:
    commands go in on its descriptor 3, answers and events come out of 4,
    each message a JSON text ended by a NUL byte."""

    def __init__(self, timeout=30, extra_args=(), env=None):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix='faultblock-chromium-')
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = [shutil.which('chromium') or 'chromium', '--headless=new', '--remote-debugging-pipe',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-gpu', '--user-data-dir=' + self.profile, *extra_args, 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')

        def child_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_pipes, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        env=None if env is None else dict(os.environ, **env))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b''
        self._next_id = 0
        self.events = []
        self.session = None
        page = self.send('Target.createTarget', {'url': 'about:blank'}, browser=True)['targetId']
        self.session = self.send('Target.attachToTarget', {'targetId': page, 'flatten': True},
                                 browser=True)['sessionId']
        self.send('Page.enable')
        self.send('Runtime.enable')

    def close(self):
        with contextlib.suppress(Exception):
            self.send('Browser.close', browser=True)
        with contextlib.suppress(Exception):
            self.process.wait(timeout=10)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b'\0' not in self._buffer:
            if time.monotonic() > deadline:
                raise ProtocolError('no answer from the browser in time')
            ready, _, _ = select.select([self._from_browser], [], [], max(0.0, deadline - time.monotonic()))
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise ProtocolError('the browser closed its pipe')
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def send(self, method, params=None, browser=False):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params or {}}
        if self.session and not browser:
            message['sessionId'] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get('id') == self._next_id:
                if 'error' in answer:
                    raise ProtocolError('%s: %s' % (method, answer['error'].get('message')))
                return answer.get('result', {})
            if 'method' in answer:
                self.events.append(answer)

    @contextlib.contextmanager
    def opened_page(self, part):
        """Drives, for a while, a page that this one opened (its address holds
        `part`), and closes it after."""
        deadline = time.monotonic() + self.timeout
        while True:
            targets = self.send('Target.getTargets', browser=True)['targetInfos']
            found = [t['targetId'] for t in targets if t['type'] == 'page' and part in t['url']]
            if found:
                break
            if time.monotonic() > deadline:
                raise ProtocolError('no page opened at ' + part)
            time.sleep(0.05)
        previous = self.session
        self.session = self.send('Target.attachToTarget', {'targetId': found[0], 'flatten': True},
                                 browser=True)['sessionId']
        try:
            self.send('Page.enable')
            self.send('Runtime.enable')
            yield self
        finally:
            self.session = previous
            self.send('Target.closeTarget', {'targetId': found[0]}, browser=True)

    def evaluate(self, expression, await_promise=False):
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': await_promise})
        if 'exceptionDetails' in result:
            raise ProtocolError('%s: %s' % (expression[:60], result['exceptionDetails'].get('text')))
        return result['result'].get('value')

    def navigate(self, url, wait=True):
        """Loads a page and returns once its load event has fired (or at once)."""
        self.events = [e for e in self.events if e['method'] != 'Page.loadEventFired']
        self.send('Page.navigate', {'url': url})
        if not wait:
            return
        deadline = time.monotonic() + self.timeout
        while not any(e['method'] == 'Page.loadEventFired' for e in self.events):
            message = self._read_message(deadline)
            if 'method' in message:
                self.events.append(message)
        self.events = []

    def press(self, key):
        """One real key press: key down and up, as a keyboard sends them."""
        down = {'type': 'keyDown', 'key': key.key, 'code': key.code, 'windowsVirtualKeyCode': key.virtual,
                'modifiers': key.modifiers}
        if key.text:
            down['text'] = key.text
        self.send('Input.dispatchKeyEvent', down)
        self.send('Input.dispatchKeyEvent', dict(down, type='keyUp', text=''))

    def set_metrics(self, width, height, ratio=1, mobile=False):
        """The page's view as a device of this size in CSS pixels and device pixel ratio."""
        self.send('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile,
            'screenOrientation': {'type': 'portraitPrimary' if height > width else 'landscapePrimary', 'angle': 0}})
        self.send('Emulation.setTouchEmulationEnabled', {'enabled': mobile})

    def clear_metrics(self):
        self.send('Emulation.clearDeviceMetricsOverride')
        self.send('Emulation.setTouchEmulationEnabled', {'enabled': False})

    def center_of(self, selector, frame=''):
        """The middle of an element in the top page's CSS pixels (frame: a
        script expression for the window the element is in)."""
        return self.evaluate('(() => { const w = %s, r = w.document.querySelector(%s).getBoundingClientRect();'
                             ' const f = w === window ? {left: 0, top: 0} : w.frameElement.getBoundingClientRect();'
                             ' return [f.left + r.left + r.width / 2, f.top + r.top + r.height / 2]; })()'
                             % (frame or 'window', json.dumps(selector)))

    def mouse(self, kind, x, y):
        self.send('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left',
                                               'buttons': 1 if kind == 'mousePressed' else 0, 'clickCount': 1})

    def click(self, selector, frame='', hold=0.0):
        """A real mouse click (held for `hold` seconds) in the middle of an element."""
        x, y = self.center_of(selector, frame)
        self.mouse('mouseMoved', x, y)
        self.mouse('mousePressed', x, y)
        if hold:
            time.sleep(hold)
        self.mouse('mouseReleased', x, y)

    def screenshot(self, clip=None):
        """A PNG of the view (or of clip, a rectangle in CSS pixels) in device pixels, base64."""
        params = {'format': 'png'}
        if clip:
            params['clip'] = dict(clip, scale=1)
        return self.send('Page.captureScreenshot', params)['data']

    def text(self, selector):
        return self.evaluate('(document.querySelector(%s) || {}).textContent' % json.dumps(selector))

    def visible(self, selector):
        return self.evaluate('(() => { const e = document.querySelector(%s);'
                             ' return !!e && e.getClientRects().length > 0; })()' % json.dumps(selector))

    def page_state(self):
        return self.evaluate('[document.body.dataset.state, Number(document.body.dataset.waits), '
                             'Number(document.body.dataset.tones)]')

    def wait_for(self, condition, what, timeout=None):
        """Polls the page until condition(state, waits, tones) holds."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            try:
                state = self.page_state()
            except ProtocolError:  # a page being replaced (Start again) has no document to ask
                state = [None, 0, 0]
            if state[0] is not None and condition(*state):
                return state
            if state[0] == 'failed' or time.monotonic() > deadline:
                said = ''
                if state[0] == 'failed':  # the page's own words on why
                    said = ': ' + str(self.evaluate('(document.getElementById("ended-text") || {}).textContent'))
                raise ProtocolError('the page did not reach %s; it is %r%s' % (what, state, said))
            time.sleep(0.005)

    def canvas_rgb(self):
        """The canvas's pixels, RGB."""
        encoded = self.evaluate('''(() => {
            const c = document.getElementById('screen');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const rgb = new Uint8Array(d.length / 4 * 3);
            for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
            let s = '';
            for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
            return btoa(s);
        })()''')
        return base64.b64decode(encoded)


class Key:
    def __init__(self, key, code, virtual, text='', modifiers=0):
        self.key, self.code, self.virtual, self.text, self.modifiers = key, code, virtual, text, modifiers


_NAMED = {
    'Enter': Key('Enter', 'Enter', 13, '\r'), 'Esc': Key('Escape', 'Escape', 27),
    'Up': Key('ArrowUp', 'ArrowUp', 38), 'Down': Key('ArrowDown', 'ArrowDown', 40),
    'Left': Key('ArrowLeft', 'ArrowLeft', 37), 'Right': Key('ArrowRight', 'ArrowRight', 39),
}
for _n in range(1, 13):
    _NAMED['F%d' % _n] = Key('F%d' % _n, 'F%d' % _n, 111 + _n)


def script_keys(script):
    """The key presses of a key script made of named keys and single
    characters (TOKEN*K repeats); snap: tokens are left out."""
    keys = []
    for token in script.split():
        count = 1
        if '*' in token[1:]:
            token, count = token.rsplit('*', 1)
            count = int(count)
        if token.startswith('snap:'):
            continue
        if token in _NAMED:
            key = _NAMED[token]
        elif len(token) == 1:
            code = 'Key' + token.upper() if token.isalpha() else 'Digit' + token if token.isdigit() else ''
            shift = 8 if token.isupper() or token in '+?' else 0
            key = Key(token, code, ord(token.upper()), token, shift)
        else:
            raise ValueError('no key for ' + token)
        keys += [key] * count
    return keys
