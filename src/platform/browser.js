// The page's half of the browser back end (browser.cpp), put in front of the
// program's JavaScript. It draws the frames on the canvas, queues the keys of
// the keyboard and the on-screen key pad, sounds the tones, keeps the canvas
// scaled to the page, and keeps the page's state in document.body.dataset:
// state ("waiting" for a key, "running", "ended"), waits (key waits so far)
// and tones (tones started).
Module.page = (function () {
  'use strict';
  const kQueueCapacity = 64;
  const kKeyNameSize = 32;  // as browser.cpp
  const kMuteKey = 'faultblock.mute';
  const body = document.body;
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const app = document.getElementById('app');  // what full screen shows: the picture, its bar and key pad
  const messageLine = document.getElementById('message');
  const muteSwitch = document.getElementById('mute');
  const restartButton = document.getElementById('restart');
  const context = canvas.getContext('2d', { alpha: false });

  const queue = [];           // key characters typed, not yet read
  let wakeReader = null;      // settles the read that waits for a key
  let ready = false;          // the program is loaded: keys can be mapped
  let ended = false;
  let audio = null;           // the AudioContext, made at the first key press
  let oscillator = null;      // the tone that sounds
  let toneHertz = 0;
  let muted = false;

  body.dataset.state = 'running';
  body.dataset.waits = '0';
  body.dataset.tones = '0';

  function message(text) { messageLine.textContent = text; }

  // --- keys ---------------------------------------------------------------
  function modifierFlags(e) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (altGraph ? 8 : 0) | (e.metaKey ? 16 : 0);
  }

  // Maps a key through the program's key table; returns whether the key is the program's.
  function takeKey(key, code, flags) {
    const names = Module._fb_key_names();
    stringToUTF8(key, names, kKeyNameSize);
    stringToUTF8(code, names + kKeyNameSize, kKeyNameSize);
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

  // Enter and Space on a focused button or switch work that control.
  function isControlActivation(e) {
    const tag = e.target && e.target.tagName;
    return (tag === 'BUTTON' || tag === 'INPUT' || tag === 'A') && (e.key === 'Enter' || e.key === ' ');
  }

  document.addEventListener('keydown', function (e) {
    if (!ready || ended || isControlActivation(e)) return;
    resumeAudio();
    if (takeKey(e.key, e.code, modifierFlags(e))) e.preventDefault();
  });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); resumeAudio(); });
  for (const button of document.querySelectorAll('#keypad button[data-key]')) {
    button.addEventListener('click', function () {
      if (!ready) return;
      resumeAudio();
      takeKey(button.dataset.key, '', 0);
      canvas.focus({ preventScroll: true });
    });
  }

  // --- sound --------------------------------------------------------------
  function resumeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      if (!audio && Context) audio = new Context();
      if (audio && audio.state === 'suspended') audio.resume().catch(function () { /* stays silent */ });
    } catch (e) {
      audio = null;  // no sound here; the program goes on without
    }
  }

  function startTone(hertz) {
    stopTone();
    toneHertz = hertz;
    if (muted || !audio) return;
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
  });

  // --- screen -------------------------------------------------------------
  function present(pointer, width, height) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
  }

  // The largest whole factor of device pixels that fits the stage; below one,
  // whatever fraction fits.
  function rescale() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / canvas.width, stage.clientHeight * ratio / canvas.height);
    const factor = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = (canvas.width * factor / ratio) + 'px';
    canvas.style.height = (canvas.height * factor / ratio) + 'px';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (app.requestFullscreen) {
      app.requestFullscreen().catch(function () { message('Full screen is not available here.'); });
    }
  }

  window.addEventListener('resize', rescale);
  document.addEventListener('fullscreenchange', rescale);
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  const keypad = document.getElementById('keypad');
  const keysButton = document.getElementById('keys-button');
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keysButton.setAttribute('aria-pressed', shown ? 'true' : 'false');
    rescale();
  }
  keysButton.addEventListener('click', function () { showKeypad(keypad.hidden); });
  showKeypad(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  restartButton.addEventListener('click', function () { window.location.reload(); });
  canvas.focus();

  // --- the program --------------------------------------------------------
  function ended_(code) {
    ended = true;
    stopTone();
    if (code !== 0 && !messageLine.textContent) message('faultblock stopped with exit code ' + code + '.');
    else if (code === 0) message('faultblock has ended.');
    restartButton.hidden = false;
    body.dataset.state = 'ended';
    restartButton.focus();
  }

  Module.onRuntimeInitialized = function () { ready = true; };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); message(text); };
  Module.onAbort = function (what) {
    if (ended) return;
    // Browsers load no WebAssembly into a page opened straight from the disk.
    if (window.location.protocol === 'file:') message('faultblock must be opened through a web server (make serve).');
    else if (!messageLine.textContent) message('faultblock stopped: ' + what);
    ended_(-1);
  };
  const params = new URLSearchParams(window.location.search);
  Module.arguments = params.has('keys') ? [params.get('keys')] : [];

  return {
    present: present,
    message: message,
    tone: tone,
    ended: ended_,
    keyWait: function () { body.dataset.waits = String(Number(body.dataset.waits) + 1); },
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
  };
})();
