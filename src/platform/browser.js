// The page's half of the browser back end (browser.cpp). The page loads this
// script first; it loads the program (faultblock.js and faultblock.wasm)
// with a progress bar, keeps the keys pressed meanwhile, draws the frames on
// the canvas, queues the keys of the keyboard and the on-screen key pad,
// sounds the tones, sizes the picture to the room it has, and says in a
// live region what the program hands it to say.
//
// For tests and embedding it keeps the page's state in document.body.dataset:
// state ("loading", "running", "waiting" for a key, "ended", "failed"),
// waits (key waits so far), tones (tones started), scale (device pixels per
// program pixel). Inside a frame it posts messages to the embedding page:
// {source: "faultblock", type: "ready" | "focus" | "said" | "ended", ...}.
(function () {
  'use strict';
  const kWidth = 640, kHeight = 480;
  const kQueueCapacity = 64;
  const kKeyNameSize = 32;        // as browser.cpp
  const kMuteKey = 'faultblock.mute';
  const kRoom = 5;                // CSS pixels kept around the picture for its focus outline
  const kWholeScaleLoss = 0.15;   // a whole scale may be this much smaller than the largest fit
  const kRepeatDelay = 500, kRepeatInterval = 1000 / 30;  // a held pad button
  const kPictureFile = '/faultblock.png';  // where the program writes "Save picture"

  // A Chromebook's top row sends browser keys; while the program runs they
  // are the function keys in their places. Brightness and volume stay the
  // system's.
  const kTopRow = {
    BrowserBack: 'F1', BrowserForward: 'F2', BrowserRefresh: 'F3', ZoomToggle: 'F4',
    LaunchApplication1: 'F5', LaunchApp1: 'F5', ShowAllWindows: 'F5',
  };

  // The key pad's names: what each button does in each of the program's
  // waits (its trace's names), in all of them ("all"), or just the key ("_").
  const kPadNames = {
    ArrowLeft: { _: 'Left', move: 'Left: move along the strike, towards you' },
    ArrowUp: { _: 'Up', help: 'Up: the page before', dip: 'Up: dip angle smaller', move: 'Up: move up the fault plane' },
    ArrowDown: { _: 'Down', help: 'Down: the next page', dip: 'Down: dip angle larger', move: 'Down: move down the fault plane' },
    ArrowRight: { _: 'Right', move: 'Right: move along the strike, away from you' },
    Enter: { _: 'Enter', dip: 'Enter: dip done', move: 'Enter: name the fault' },
    '+': { _: 'Plus', move: 'Plus: larger step' },
    '-': { _: 'Minus', move: 'Minus: smaller step' },
    F1: { _: 'F1', all: 'F1 Help' },
    F2: { _: 'F2', move: 'F2: hidden edges on or off' },
    F3: { _: 'F3', move: 'F3: bedding on or off' },
    F4: { _: 'F4', move: 'F4: back to setting the dip' },
    F5: { _: 'F5', dip: 'F5: blocks larger' },
    F6: { _: 'F6', dip: 'F6: blocks smaller' },
    F7: { _: 'F7', move: 'F7: labels on or off' },
    F8: { _: 'F8', move: 'F8: the full description' }, F9: { _: 'F9' },
    F10: { _: 'F10', all: 'F10 Quit', quit: 'F10' },
    PageUp: { _: 'Page Up', help: 'Page Up: the page before' },
    PageDown: { _: 'Page Down', help: 'Page Down: the next page' },
    Escape: { _: 'Esc', quit: 'Esc: go back' },
    y: { _: 'Y', quit: 'Y: quit' },
    n: { _: 'N', quit: 'N: go back' },
  };
  // Waits in which any key goes on.
  const kAnyKey = { title: 'start', report: 'close the report', description: 'close the description',
                    mark: 'go on', score: 'back to setting the dip' };
  // Waits in which the digit buttons answer (practice).
  const kDigitWaits = { practiceSet: true, question: true };
  // Waits in which the keys not named close what is open.
  const kOtherKeys = { help: 'close the help page' };

  const body = document.body;
  const byId = function (id) { return document.getElementById(id); };
  const canvas = byId('screen');
  const stage = byId('stage');
  const app = byId('app');  // what full screen shows: the picture, its bar and key pad
  const messageLine = byId('message');
  const muteSwitch = byId('mute');
  const fullscreenButton = byId('fullscreen');
  const keypad = byId('keypad');
  const keysButton = byId('keys-button');
  const live = byId('live');
  const context = canvas.getContext('2d', { alpha: false });
  const covers = { loading: byId('loading'), playing: byId('playing'), ended: byId('ended'), focus: byId('focus-hint') };

  const embedded = (function () { try { return window.self !== window.top; } catch (e) { return true; } })();
  const chromebook = /\bCrOS\b/.test(navigator.userAgent);

  const queue = [];           // key characters typed, not yet read
  const early = [];           // keys pressed before the program was ready: [key, code, flags]
  let wakeReader = null;      // settles the read that waits for a key
  let ready = false;          // the program is loaded: keys can be mapped
  let ended = false;
  let failed = false;
  let waitName = '';          // the program's present wait, when it says
  let playingLink = false;    // a link's script is being played
  let saidFresh = true;       // the next line said starts the live region afresh
  let stopRequested = false;
  let audio = null;           // the AudioContext, made at the first key press
  let oscillator = null;      // the tone that sounds
  let toneHertz = 0;
  let muted = false;

  body.dataset.state = 'loading';
  body.dataset.waits = '0';
  body.dataset.tones = '0';

  function message(text) { messageLine.textContent = text; }

  function post(type, more) {
    if (!embedded) return;
    try {
      window.parent.postMessage(Object.assign({ source: 'faultblock', type: type }, more || {}), '*');
    } catch (e) { /* a parent that takes no messages */ }
  }

  function giveFocusBack() { if (!ended && !failed) canvas.focus({ preventScroll: true }); }

  // --- the address: ?keys= or #keys= -------------------------------------
  const query = new URLSearchParams(window.location.search);
  const fragment = new URLSearchParams(window.location.hash.slice(1));
  const linkKeys = query.has('keys') ? query.get('keys') : fragment.has('keys') ? fragment.get('keys') : null;

  // This address without its key script.
  function addressWithoutKeys() {
    const url = new URL(window.location.href);
    url.searchParams.delete('keys');
    const rest = new URLSearchParams(url.hash.slice(1));
    rest.delete('keys');
    url.hash = rest.toString();
    return url.href.replace(/#$/, '');
  }

  // --- practice: ?practice=SET (alone: ask for the number), ?worksheet=SET ---
  // The buttons stand in for F12, which browsers keep for their developer tools.
  function programArguments() {
    const list = ['--lang=' + (window.faultblockLanguage || 'en')].concat(linkKeys === null ? [] : [linkKeys]);
    if (query.has('practice')) list.push(query.get('practice') ? '--practice=' + query.get('practice') : '--practice');
    if (query.has('worksheet')) list.push('--worksheet=' + query.get('worksheet'));
    return list;
  }

  // A set number asked for by the page: null when the user gave up.
  function askSet(question) {
    const answer = window.prompt(window.faultblockTranslate ? window.faultblockTranslate(question) : question, '');
    if (answer === null) return null;
    if (answer.trim() === '') return '';
    if (!/^[0-9]{1,5}$/.test(answer.trim()) || Number(answer) < 1) {
      message('A practice set is numbered 1 to 99999.');
      return null;
    }
    return String(Number(answer));
  }

  byId('practice').addEventListener('click', function () {
    const set = askSet('Practice set number (empty: choose in the program):');
    if (set === null) return giveFocusBack();
    const url = new URL(addressWithoutKeys());
    url.searchParams.delete('worksheet');
    url.searchParams.set('practice', set);
    window.location.assign(url.href);
  });
  byId('worksheet').addEventListener('click', function () {
    const set = askSet('Worksheet for practice set number (1 to 99999):');
    if (set === null || set === '') return giveFocusBack();
    const url = new URL(addressWithoutKeys());
    url.searchParams.delete('practice');
    url.searchParams.set('worksheet', set);
    window.open(url.href, '_blank');
  });

  // The score of a finished set: shown beside the picture, and posted to an
  // embedding page as {type: "faultblock-practice", set, score, of, tasks}.
  function practice(text) {
    const result = JSON.parse(text);
    byId('score').textContent = 'Practice set ' + result.set + ': ' + result.score + ' of ' + result.of + ' right';
    body.dataset.score = result.score + '/' + result.of;
    post(result.type, { set: result.set, score: result.score, of: result.of, tasks: result.tasks });
  }

  // A set's worksheet and answers, made by the program: shown in place of the
  // picture, with links to open or save each.
  function worksheets(set, worksheet, answers) {
    messageLine.textContent = 'Practice set ' + set + ': ';
    const documents = [{ name: 'worksheet', html: worksheet }, { name: 'answers', html: answers }];
    for (const doc of documents) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([doc.html], { type: 'text/html' }));
      link.target = '_blank';
      link.download = doc.name + '-' + set + '.html';
      link.id = doc.name + '-link';
      link.textContent = doc.name === 'worksheet' ? 'the worksheet' : 'the answers';
      if (doc.name === 'answers') messageLine.append(' and ');
      messageLine.append(link);
    }
    messageLine.append(' (open to print, or save).');
    const sheet = document.createElement('iframe');
    sheet.id = 'sheet';
    sheet.title = 'Worksheet, practice set ' + set;
    sheet.src = byId('worksheet-link').href;
    sheet.style.cssText = 'width: 100%; height: 100%; border: 0; background: #fff;';
    stage.replaceChildren(sheet);
    body.dataset.worksheet = 'ready';
    body.dataset.state = 'ended';
  }

  window.addEventListener('hashchange', function () {
    const now = new URLSearchParams(window.location.hash.slice(1));
    if (!query.has('keys') && now.get('keys') !== linkKeys) window.location.reload();
  });

  // --- keys ---------------------------------------------------------------
  function modifierFlags(e) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (altGraph ? 8 : 0) | (e.metaKey ? 16 : 0);
  }

  // Maps a key through the program's key table and queues its characters;
  // returns whether the key is the program's.
  function takeKey(key, code, flags) {
    const names = Module._fb_key_names();
    Module.stringToUTF8(key, names, kKeyNameSize);
    Module.stringToUTF8(code, names + kKeyNameSize, kKeyNameSize);
    const packed = Module._fb_map_key(flags);
    const length = (packed >> 16) & 3;
    if (packed & (1 << 19)) toggleFullscreen();
    if (length > 0 && !ended && queue.length + length <= kQueueCapacity) {
      queue.push(packed & 0xFF);
      if (length > 1) queue.push((packed >> 8) & 0xFF);
      if (wakeReader) { const wake = wakeReader; wakeReader = null; wake(); }
    }
    return (packed & (1 << 18)) !== 0;
  }

  // Enter and Space on a control the keyboard went to work that control;
  // every control gives the focus back to the picture once it has acted.
  function isForAControl(e) {
    const target = e.target;
    if (!target || target === canvas) return false;
    if (target.id === 'link-out') return !(e.key in kTopRow);
    const tag = target.tagName;
    return (tag === 'BUTTON' || tag === 'INPUT' || tag === 'A') && (e.key === 'Enter' || e.key === ' ');
  }

  document.addEventListener('keydown', function (e) {
    if (ended || failed || isForAControl(e)) return;
    const flags = modifierFlags(e);
    const topRow = kTopRow[e.key] || kTopRow[e.code];
    const key = topRow && !(flags & ~1) ? topRow : e.key;
    const code = topRow && !(flags & ~1) ? topRow : e.code;
    resumeAudio();
    if (playingLink) {
      // Esc stops the link; the other keys wait for it to end.
      if (key === 'Escape') stopLink();
      if (!e.ctrlKey && !e.metaKey && key !== 'Tab') e.preventDefault();
      return;
    }
    if (!ready) {
      // Kept in order for the program; what it does not take it drops then.
      if (e.ctrlKey || e.metaKey || key === 'Tab') return;
      if (early.length < kQueueCapacity) early.push([key, code, flags]);
      e.preventDefault();
      return;
    }
    if (takeKey(key, code, flags)) e.preventDefault();
  });

  // A tap or click on the title screen goes on as a key would.
  function onTitle() {
    return waitName === 'title' || (waitName === '' && linkKeys === null && body.dataset.waits === '1');
  }
  canvas.addEventListener('pointerdown', function () { canvas.focus({ preventScroll: true }); resumeAudio(); });
  canvas.addEventListener('click', function () {
    if (ready && !ended && body.dataset.state === 'waiting' && onTitle()) takeKey('Enter', 'Enter', 0);
  });

  // The key pad: a button sends its key when pressed, and again and again
  // while it is held (the keys marked data-repeat). A click that no pointer
  // made (the keyboard's Enter or Space on a focused button) sends it once.
  function padKey(button) {
    if (!ready || ended || playingLink) return;
    resumeAudio();
    takeKey(button.dataset.key, '', 0);
  }
  let repeatTimer = 0;
  function stopRepeat() { clearTimeout(repeatTimer); clearInterval(repeatTimer); repeatTimer = 0; }
  for (const button of keypad.querySelectorAll('button[data-key]')) {
    let pressedByPointer = false;
    button.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();  // keeps the focus on the picture
      pressedByPointer = true;
      stopRepeat();
      padKey(button);
      if ('repeat' in button.dataset) {
        repeatTimer = setTimeout(function () {
          repeatTimer = setInterval(function () { padKey(button); }, kRepeatInterval);
        }, kRepeatDelay);
      }
      giveFocusBack();
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, stopRepeat);
    button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    button.addEventListener('click', function () {
      if (!pressedByPointer) padKey(button);
      pressedByPointer = false;
      giveFocusBack();
    });
  }
  window.addEventListener('blur', stopRepeat);

  // The pad's names for the program's present wait.
  function nameThePad() {
    const anyKey = kAnyKey[waitName];
    for (const button of keypad.querySelectorAll('button[data-key]')) {
      const names = kPadNames[button.dataset.key] || { _: button.textContent };
      const other = kOtherKeys[waitName];
      const name = anyKey ? names._ + ': ' + anyKey
                          : names[waitName] || (other ? names._ + ': ' + other : names.all || names._);
      button.setAttribute('aria-label', name);
      if (button.classList.contains('when-practice')) button.hidden = !kDigitWaits[waitName];
    }
  }
  nameThePad();

  // --- sound --------------------------------------------------------------
  // Made at a key press or touch, as browsers allow; resumed only when a tone
  // is about to sound, as asking on every key costs the key its time.
  function resumeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      if (!audio && Context) audio = new Context();
    } catch (e) {
      audio = null;  // no sound here; the program goes on without
    }
  }

  function startTone(hertz) {
    stopTone();
    toneHertz = hertz;
    if (muted || !audio) return;
    if (audio.state === 'suspended') audio.resume().catch(function () { /* stays silent */ });
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    const gain = audio.createGain();
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    body.dataset.tones = String(Number(body.dataset.tones) + 1);
  }

  function stopTone() {
    if (oscillator) { oscillator.stop(); oscillator.disconnect(); oscillator = null; }
  }

  function tone(hertz) {
    if (hertz > 0) {
      if (hertz !== toneHertz || !oscillator) startTone(hertz);
    } else {
      stopTone();
      toneHertz = 0;
    }
  }

  try { muted = window.localStorage.getItem(kMuteKey) === '1'; } catch (e) { muted = false; }
  muteSwitch.checked = muted;
  muteSwitch.addEventListener('change', function () {
    muted = muteSwitch.checked;
    try { window.localStorage.setItem(kMuteKey, muted ? '1' : '0'); } catch (e) { /* storage refused */ }
    if (muted) stopTone();
    giveFocusBack();
  });

  // --- the picture --------------------------------------------------------
  // The frame's pixels in the program's memory, taken anew when that grows;
  // the canvas takes only the rectangle (x, y, w, h) that changed.
  let image = null;
  function present(pointer, width, height, x, y, w, h) {
    const heap = Module.HEAPU8.buffer;
    if (!image || image.data.buffer !== heap || image.data.byteOffset !== pointer) {
      image = new ImageData(new Uint8ClampedArray(heap, pointer, width * height * 4), width, height);
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    covers.loading.hidden = true;
  }

  // The smallest whole number of CSS pixels that is a whole number of device
  // pixels too (4 at a ratio of 1.25), at most 16.
  function alignment(ratio) {
    for (let step = 1; step < 16; step++) {
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
    }
    return 16;
  }

  // The picture fills the room at 4:3: a whole number of device pixels per
  // program pixel when that is at most 15% smaller than the largest size
  // that fits, else that largest size, drawn with square pixels; below one
  // device pixel per program pixel, smoothed, so that thin lines stay. It
  // starts on a pixel that is whole in CSS and in device pixels, where
  // browsers draw it as it is.
  function rescale() {
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    const fit = Math.max(Math.min((room.width - 2 * kRoom) / kWidth, (room.height - 2 * kRoom) / kHeight), 0.05) * ratio;
    const whole = Math.floor(fit);
    const scale = whole >= 1 && whole >= fit * (1 - kWholeScaleLoss) ? whole : fit;
    const width = Math.floor(kWidth * scale) / ratio, height = Math.floor(kHeight * scale) / ratio;
    const step = alignment(ratio);
    const place = function (start, extent, size) {
      return Math.round((start + (extent - size) / 2) / step) * step - start;
    };
    // A transform, not a size: browsers round a size to whole CSS pixels.
    canvas.style.transform = 'translate(' + place(room.left, room.width, width) + 'px, ' +
                             place(room.top, room.height, height) + 'px) scale(' + width / kWidth + ')';
    canvas.classList.toggle('smooth', scale < 1);
    body.dataset.scale = String(scale);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () { /* already left */ });
    } else if (app.requestFullscreen) {
      app.requestFullscreen().catch(function () { message('Full screen is not available here.'); });
    } else {
      message('Full screen is not available here.');
    }
  }

  if (window.ResizeObserver) new ResizeObserver(rescale).observe(stage);
  window.addEventListener('resize', rescale);
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    rescale();
  });
  fullscreenButton.addEventListener('click', function () { toggleFullscreen(); giveFocusBack(); });

  function showKeypad(shown) {
    keypad.hidden = !shown;
    keysButton.setAttribute('aria-pressed', shown ? 'true' : 'false');
    rescale();
  }
  keysButton.addEventListener('click', function () { showKeypad(keypad.hidden); giveFocusBack(); });
  byId('chromebook-note').hidden = !chromebook;
  showKeypad(chromebook || (window.matchMedia && window.matchMedia('(pointer: coarse)').matches));

  // Inside a frame, keys reach the page only while it has the focus.
  function showFocusHint() {
    covers.focus.hidden = !embedded || ended || failed || document.hasFocus();
  }
  window.addEventListener('focus', function () { showFocusHint(); post('focus', { focused: true }); });
  window.addEventListener('blur', function () { showFocusHint(); post('focus', { focused: false }); });
  covers.focus.addEventListener('pointerdown', function (e) { e.preventDefault(); window.focus(); canvas.focus(); });

  // --- copy link, save picture --------------------------------------------
  byId('copy-link').addEventListener('click', function () {
    if (!ready || typeof Module._fb_scene_keys !== 'function') return giveFocusBack();
    const keys = Module.UTF8ToString(Module._fb_scene_keys());
    const url = new URL(addressWithoutKeys());
    url.search = (url.search ? url.search + '&' : '?') + 'keys=' + encodeURIComponent(keys);
    const link = url.href;
    const out = byId('link-out');
    out.value = link;
    byId('link-box').hidden = false;
    body.dataset.link = link;
    const copied = navigator.clipboard && window.isSecureContext ? navigator.clipboard.writeText(link) : Promise.reject();
    copied.then(function () { message('The link to this scene is copied.'); },
                function () { message('Copy the link to this scene from the box below.'); });
    giveFocusBack();
  });

  byId('save-picture').addEventListener('click', function () {
    if (!ready || typeof Module._fb_save_picture !== 'function') return giveFocusBack();
    if (Module._fb_save_picture() !== 0) {
      message('The picture could not be made.');
      return giveFocusBack();
    }
    const bytes = Module.FS.readFile(kPictureFile);
    Module.FS.unlink(kPictureFile);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'faultblock.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    giveFocusBack();
  });

  // --- a link's script ----------------------------------------------------
  function stopLink() { stopRequested = true; }
  byId('stop').addEventListener('click', function () { stopLink(); giveFocusBack(); });
  const yieldChannel = new MessageChannel();
  const yielded = [];
  yieldChannel.port1.onmessage = function () { const resolve = yielded.shift(); if (resolve) resolve(); };

  // How far the link's script has played: done of total presses; done >= total
  // when it has ended.
  function playing(done, total) {
    playingLink = done < total;
    covers.playing.hidden = !playingLink;
    if (playingLink) {
      byId('playing-text').textContent = 'Playing the link: ' + Math.floor(100 * done / total) + '%';
    } else {
      stopRequested = false;
      giveFocusBack();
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
    const address = addressWithoutKeys();
    if (address === window.location.href) window.location.reload();
    else window.location.assign(address);
  });
  replayButton.addEventListener('click', function () { window.location.reload(); });

  function showEnd(title, text, state) {
    stopTone();
    stopRepeat();
    covers.loading.hidden = true;
    covers.playing.hidden = true;
    covers.focus.hidden = true;
    byId('ended-title').textContent = title;
    byId('ended-text').textContent = text;
    replayButton.hidden = linkKeys === null || state === 'failed';
    covers.ended.hidden = false;
    for (const button of keypad.querySelectorAll('button')) button.disabled = true;
    body.dataset.state = state;
    restartButton.focus();
  }

  function ended_(code) {
    if (ended || failed) return;
    ended = true;
    const text = code === 0 ? '' : messageLine.textContent || 'It stopped with exit code ' + code + '.';
    showEnd(code === 0 ? 'faultblock has ended' : 'faultblock stopped', text, 'ended');
    post('ended', { code: code });
  }

  // One plain message for whatever keeps the program from running.
  function fail(text) {
    if (ended || failed) return;
    failed = true;
    showEnd('faultblock could not go on', text, 'failed');
    post('ended', { code: -1 });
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
    arguments: programArguments(),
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
      ready = true;
      body.dataset.state = 'running';
      for (const [key, code, flags] of early.splice(0)) takeKey(key, code, flags);
    },
    page: {
      present: present,
      message: message,
      tone: tone,
      ended: ended_,
      keyWait: function () {
        saidFresh = true;
        body.dataset.waits = String(Number(body.dataset.waits) + 1);
        if (body.dataset.waits === '1') post('ready');
      },
      readKey: function () {
        if (queue.length > 0) return Promise.resolve(queue.shift());
        body.dataset.state = 'waiting';
        return new Promise(function (resolve) {
          wakeReader = function () {
            body.dataset.state = 'running';
            resolve(queue.shift());
          };
        });
      },
      sleep: function (milliseconds) {
        return new Promise(function (resolve) { setTimeout(resolve, milliseconds); });
      },
      // What the screen says, a line at a time, for the live region: the
      // lines said between two key waits are read together.
      say: function (line) {
        line = line.trim();
        if (!line) return;
        live.textContent = saidFresh ? line : live.textContent + '\n' + line;
        saidFresh = false;
        post('said', { text: line });
      },
      // The picture's description: the present state of the scene.
      describe: function (text) { byId('scene').textContent = text; },
      // The program's present wait (title, dip, move, quit, help, report, ...).
      wait: function (name) {
        if (name === waitName) return;
        waitName = name;
        nameThePad();
      },
      playing: playing,
      yieldToBrowser: yieldToBrowser,
      practice: practice,
      worksheets: worksheets,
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
                function (error) { if (!failed) fail('faultblock could not be started here: ' + error.message); });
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

  rescale();
  // Inside a frame the embedding page keeps the focus until the picture is clicked.
  if (!embedded) canvas.focus({ preventScroll: true });
  showFocusHint();
})();
