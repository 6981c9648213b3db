// The program's start and end on the page, the last of its parts: a link's
// script played at full speed with its progress and Stop, the end and
// whatever keeps the program from running (one plain message and "Start
// again"), and loading the program (faultblock.js and faultblock.wasm) with
// a progress bar.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const body = fb.body;
  const byId = fb.byId;
  const canvas = fb.canvas;
  const covers = fb.covers;
  const message = fb.message;
  let stopRequested = false;

  // --- a link's script ----------------------------------------------------
  fb.stopLink = function () { stopRequested = true; };
  byId('stop').addEventListener('click', function () { fb.stopLink(); fb.giveFocusBack(); });
  const yieldChannel = new MessageChannel();
  const yielded = [];
  yieldChannel.port1.onmessage = function () { const resolve = yielded.shift(); if (resolve) resolve(); };

  // How far the link's script has played: done of total presses; done >= total
  // when it has ended.
  function playing(done, total) {
    fb.playingLink = done < total;
    covers.playing.hidden = !fb.playingLink;
    if (fb.playingLink) {
      byId('playing-text').textContent = 'Playing the link: ' + Math.floor(100 * done / total) + '%';
    } else {
      stopRequested = false;
      fb.giveFocusBack();
    }
  }

  // Lets the browser run (a task, not a timer, so no 4 ms clamp); 1 when
  // Stop was asked for.
  function yieldToBrowser() {
    return new Promise(function (resolve) {
      yielded.push(function () { resolve(stopRequested ? 1 : 0); });
      yieldChannel.port2.postMessage(0);
    });
  }

  // --- the end and failures -----------------------------------------------
  const restartButton = byId('restart');
  const replayButton = byId('replay');
  restartButton.addEventListener('click', function () {
    const address = fb.addressWithoutKeys();
    if (address === window.location.href) window.location.reload();
    else window.location.assign(address);
  });
  replayButton.addEventListener('click', function () { window.location.reload(); });

  function showEnd(title, text, state) {
    fb.stopTone();
    fb.stopRepeat();
    covers.loading.hidden = true;
    covers.playing.hidden = true;
    covers.focus.hidden = true;
    byId('ended-title').textContent = title;
    byId('ended-text').textContent = text;
    replayButton.hidden = fb.linkKeys === null || state === 'failed';
    covers.ended.hidden = false;
    for (const button of fb.keypad.querySelectorAll('button')) button.disabled = true;
    body.dataset.state = state;
    restartButton.focus();
  }

  function ended(code) {
    if (fb.ended || fb.failed) return;
    fb.ended = true;
    const text = code === 0 ? '' : fb.messageLine.textContent || tr('It stopped with exit code $1.').replace('$1', code);
    showEnd(code === 0 ? 'faultblock has ended' : 'faultblock stopped', text, 'ended');
    fb.post('ended', { code: code });
  }

  // One plain message for whatever keeps the program from running.
  function fail(text) {
    if (fb.ended || fb.failed) return;
    fb.failed = true;
    showEnd('faultblock could not go on', text, 'failed');
    fb.post('ended', { code: -1 });
  }

  const tr = fb.tr;
  const kServeIt = 'Serve the folder with a web server: "make serve" in faultblock\'s source folder, or any local ' +
                   'web server in this folder (for instance "python3 -m http.server"), then open the address it gives.';
  window.addEventListener('error', function (e) {
    if (e.error && e.error.name === 'ExitStatus') return;
    console.error(e.error || e.message);
    fail('An error in the page stopped faultblock. Start again; if it happens again, reload the page.');
  });
  window.addEventListener('unhandledrejection', function (e) {
    console.error(e.reason);
    fail('An error in the page stopped faultblock. Start again; if it happens again, reload the page.');
  });

  // --- offline use and new versions ---------------------------------------
  // Offline use after the first visit, where the browser allows a service
  // worker (https, or this machine); elsewhere the page works as it is. The
  // worker is registered once the program's files have arrived, so that it
  // takes them from the browser's cache instead of fetching them again. A
  // worker that replaces the one this page came from brings a new version:
  // the page says so, with a button that reloads it.
  let workerAsked = false;
  function registerWorker() {
    // Inside a package for a learning platform (?scorm=), none: the platform serves it.
    if (workerAsked || !('serviceWorker' in navigator) || !window.isSecureContext || fb.query.has('scorm')) return;
    workerAsked = true;
    const cameFromOne = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (cameFromOne) byId('update').hidden = false;
    });
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (cameFromOne) registration.update().catch(function () { /* offline: the next visit looks again */ });
    }, function () { /* runs without */ });
  }
  byId('reload').addEventListener('click', function () { window.location.reload(); });

  // --- loading the program ------------------------------------------------
  const progress = byId('progress');

  // The bytes of a file of the site, with the progress shown as it comes.
  function download(url) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) {
        throw new Error(tr('$1 is missing on the server ($2). Copy the whole folder to the server.')
                        .replace('$1', url).replace('$2', response.status + ' ' + response.statusText));
      }
      const total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !total) return response.arrayBuffer();
      const reader = response.body.getReader();
      const parts = [];
      let received = 0;
      const pump = function () {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            const bytes = new Uint8Array(received);
            let at = 0;
            for (const part of parts) { bytes.set(part, at); at += part.length; }
            return bytes.buffer;
          }
          parts.push(chunk.value);
          received += chunk.value.length;
          progress.value = Math.min(99, Math.floor(100 * received / total));  // compressed: may pass the length
          return pump();
        });
      };
      return pump();
    }, function () {
      throw new Error(tr('The program\'s files did not arrive (no network, or the server has stopped). Start again to retry.') +
                      ' ' + tr(kServeIt));
    });
  }

  // The program's messages about the link in the page's words: its key
  // script refused, or too long for a page.
  function pageWords(text) {
    const script = text.match(/^faultblock: key script: (.*)$/);
    if (script) return tr('The link\'s keys were not played: $1').replace('$1', tr(script[1]));
    const long = text.match(/^faultblock: the link's key script has (\d+) key presses; a page plays at most (\d+)$/);
    if (long) return tr('The link has $1 key presses; a page plays at most $2.').replace('$1', long[1]).replace('$2', long[2]);
    return text;
  }

  let aborted = false;
  window.Module = {
    arguments: fb.programArguments(),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (!aborted) message(pageWords(text));
    },
    onAbort: function (what) {
      aborted = true;
      console.error(what);
      fail('faultblock stopped because of an internal error. Start again.');
    },
    onRuntimeInitialized: function () {
      fb.ready = true;
      body.dataset.state = 'running';
      fb.takeEarlyKeys();
    },
    page: {
      present: fb.present,
      message: function (text) { message(pageWords(text)); },
      tone: fb.tone,
      ended: ended,
      keyWait: function () {
        fb.heardAtWait();
        body.dataset.waits = String(Number(body.dataset.waits) + 1);
        if (body.dataset.waits === '1') {
          fb.post('ready');
          registerWorker();
        }
      },
      readKey: fb.readKey,
      sleep: function (milliseconds) {
        return new Promise(function (resolve) { setTimeout(resolve, milliseconds); });
      },
      // What the screen says, for the live region and the page's text (page_speech.js, page_text.js).
      say: fb.say,
      heard: fb.heard,
      describe: fb.describe,
      // The program's present wait (title, dip, move, quit, help, report, ...).
      wait: fb.wait,
      playing: playing,
      yieldToBrowser: yieldToBrowser,
      practice: fb.practice,
      worksheets: fb.worksheets,
    },
  };

  if (window.location.protocol === 'file:') {
    fail(tr('This page was opened from the disk, and browsers run faultblock only from a web server.') + ' ' + tr(kServeIt));
  } else {
    const wasm = download('faultblock.wasm');
    wasm.catch(function (error) { fail(error.message); });
    Module.instantiateWasm = function (imports, receive) {
      wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { receive(result.instance); },
                function (error) { if (!fb.failed) fail(tr('faultblock could not be started here: $1').replace('$1', error.message)); });
      return {};
    };
    const script = document.createElement('script');
    script.src = 'faultblock.js';
    script.onerror = function () {
      fail(tr('faultblock.js did not arrive (missing on the server, or no network). Start again to retry.') + ' ' + tr(kServeIt));
    };
    document.body.appendChild(script);
  }

  fb.rescale();
  // Inside a frame the embedding page keeps the focus until the picture is clicked.
  if (!fb.embedded) canvas.focus({ preventScroll: true });
  fb.showFocusHint();

  // Every part has what it needs from the others: the page keeps no name of theirs.
  delete window.faultblockPage;
})();
