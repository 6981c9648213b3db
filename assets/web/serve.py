"""Serves the web page's folder on 127.0.0.1 for `make serve`, as a
school's web server should: .wasm, .js, .html, .webmanifest and .txt
compressed with gzip for browsers that take it (Content-Encoding: gzip,
Vary: Accept-Encoding), .wasm as application/wasm, and every file with
Cache-Control: no-cache, so that browsers ask whether a file has changed
(and get 304 Not Modified while it has not).
Usage: serve.py FOLDER PORT"""

import gzip
import http.server
import os
import sys

COMPRESSED = ('.wasm', '.js', '.html', '.webmanifest', '.txt', '.css', '.svg')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                             '.js': 'text/javascript'})
    packed = {}  # path -> (mtime, size, gzip bytes)

    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser no longer wants it

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or not path.endswith(COMPRESSED) or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        tag = '"%x-%x-gz"' % (int(stat.st_mtime), stat.st_size)
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        kept = self.packed.get(path)
        if not kept or kept[:2] != (stat.st_mtime, stat.st_size):
            with open(path, 'rb') as f:
                kept = (stat.st_mtime, stat.st_size, gzip.compress(f.read(), 9))
            self.packed[path] = kept
        body = kept[2]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
        self.end_headers()
        return _Body(body)


class _Body:
    """The compressed bytes, read as send_head's file is."""

    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *args, **kwargs: Handler(*args, directory=folder, **kwargs)  # noqa: E731
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('faultblock is served at http://127.0.0.1:%d/ (Ctrl+C stops it)' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
