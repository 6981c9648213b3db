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
    const text = code === 0 ? '' : fb.messageLine.textContent || 'It stopped with exit code ' + code + '.';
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

  // --- loading the program ------------------------------------------------
  const progress = byId('progress');

  // The bytes of a file of the site, with the progress shown as it comes.
  function download(url) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ' is missing on the server (' + response.status + ' ' + response.statusText +
                        '). Copy the whole folder to the server.');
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
      throw new Error('The program\'s files did not arrive (no network, or the server has stopped). ' +
                      'Start again to retry. ' + kServeIt);
    });
  }

  let aborted = false;
  window.Module = {
    arguments: fb.programArguments(),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (!aborted) message(text);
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
      message: message,
      tone: fb.tone,
      ended: ended,
      keyWait: function () {
        fb.heardAtWait();
        body.dataset.waits = String(Number(body.dataset.waits) + 1);
        if (body.dataset.waits === '1') fb.post('ready');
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
    fail('This page was opened from the disk, and browsers run faultblock only from a web server. ' + kServeIt);
  } else {
    const wasm = download('faultblock.wasm');
    wasm.catch(function (error) { fail(error.message); });
    Module.instantiateWasm = function (imports, receive) {
      wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
          .then(function (result) { receive(result.instance); },
                function (error) { if (!fb.failed) fail('faultblock could not be started here: ' + error.message); });
      return {};
    };
    const script = document.createElement('script');
    script.src = 'faultblock.js';
    script.onerror = function () {
      fail('faultblock.js did not arrive (missing on the server, or no network). Start again to retry. ' + kServeIt);
    };
    document.body.appendChild(script);
    // Offline use after the first visit, where the browser allows a service
    // worker (https, or this machine); elsewhere the page works as it is.
    if ('serviceWorker' in navigator && window.isSecureContext) {
      window.addEventListener('load', function () {
        navigator.serviceWorker.register('sw.js').catch(function () { /* runs without */ });
      });
    }
  }

  fb.rescale();
  // Inside a frame the embedding page keeps the focus until the picture is clicked.
  if (!fb.embedded) canvas.focus({ preventScroll: true });
  fb.showFocusHint();

  // Every part has what it needs from the others: the page keeps no name of theirs.
  delete window.faultblockPage;
})();
