// The page's half of the browser back end (browser.cpp). The page loads it
// in parts, in this order: this one, what they all share (the page's
// elements and state, the address, the sound and the picture's size);
// page_practice.js, the practice and worksheet buttons; page_keys.js, the
// keyboard and the on-screen key pad; page_tools.js, the tool bar's other
// buttons and full screen; and page_start.js, which loads the program
// (faultblock.js and faultblock.wasm) with a progress bar, plays a link's
// script and shows the end. Together they keep the keys pressed while the
// program loads, draw the frames on the canvas, queue the keys, sound the
// tones, size the picture to the room it has, and say in a live region what
// the program hands them to say.
//
// For tests and embedding they keep the page's state in document.body.dataset:
// state ("loading", "running", "waiting" for a key, "ended", "failed"),
// waits (key waits so far), tones (tones started), scale (device pixels per
// program pixel). Inside a frame they post messages to the embedding page:
// {source: "faultblock", type: "ready" | "focus" | "said" | "ended", ...}.
//
// The parts share window.faultblockPage while the page loads them; the last
// takes it away again.
(function () {
  'use strict';
  const kWidth = 640, kHeight = 480;
  const kRoom = 5;                // CSS pixels kept around the picture for its focus outline
  const kWholeScaleLoss = 0.15;   // a whole scale may be this much smaller than the largest fit

  const body = document.body;
  const byId = function (id) { return document.getElementById(id); };
  const canvas = byId('screen');
  const stage = byId('stage');
  const messageLine = byId('message');
  const context = canvas.getContext('2d', { alpha: false });
  const covers = { loading: byId('loading'), playing: byId('playing'), ended: byId('ended'), focus: byId('focus-hint') };

  const embedded = (function () { try { return window.self !== window.top; } catch (e) { return true; } })();

  // What the parts share: the page's elements, its state and the functions
  // one part offers the others (each part adds its own).
  const fb = window.faultblockPage = {
    body: body,
    byId: byId,
    canvas: canvas,
    stage: stage,
    app: byId('app'),  // what full screen shows: the picture, its bar and key pad
    messageLine: messageLine,
    keypad: byId('keypad'),
    covers: covers,
    embedded: embedded,
    chromebook: /\bCrOS\b/.test(navigator.userAgent),
    ready: false,          // the program is loaded: keys can be mapped
    ended: false,
    failed: false,
    playingLink: false,    // a link's script is being played
  };

  body.dataset.state = 'loading';
  body.dataset.waits = '0';
  body.dataset.tones = '0';

  // The page's words in the reader's language (lang.js), for texts put together here.
  fb.tr = function (text) { return window.faultblockTranslate ? window.faultblockTranslate(text) : text; };

  // A message stays until the next key for the program or the next control.
  fb.message = function (text) { messageLine.textContent = text; };
  fb.clearMessage = function () { if (!fb.ended && !fb.failed) messageLine.textContent = ''; };

  // What a frame's sandbox keeps from the page, where the embedding page
  // lets it see the frame: true when the sandbox lacks the keyword.
  fb.sandboxLacks = function (keyword) {
    try {
      const frame = window.frameElement;
      return !!frame && frame.hasAttribute('sandbox') && !frame.sandbox.contains(keyword);
    } catch (e) {
      return false;
    }
  };
  // $1 is the sandbox's keyword.
  fb.kAllow = 'The page that embeds faultblock does not allow this: its frame needs "$1" in its sandbox.';

  // Messages to the embedding page: to its origin where known (below),
  // else to any; the score only to a known one (page_practice.js). What the screen says
  // goes only when the embedding page asks for it (?said=1, or a message
  // {type: "faultblock-said"} from it).
  fb.saidWanted = false;
  fb.post = function (type, more) {
    if (!embedded || (type === 'said' && !fb.saidWanted)) return;
    try {
      window.parent.postMessage(Object.assign({ source: 'faultblock', type: type }, more || {}), fb.parentOrigin || '*');
    } catch (e) { /* a parent that takes no messages */ }
  };
  window.addEventListener('message', function (e) {
    if (e.source === window.parent && e.data && e.data.type === 'faultblock-said') fb.saidWanted = e.data.said !== false;
  });

  fb.giveFocusBack = function () { if (!fb.ended && !fb.failed) canvas.focus({ preventScroll: true }); };

  // --- the address: ?keys= or #keys= -------------------------------------
  fb.query = new URLSearchParams(window.location.search);
  const fragment = new URLSearchParams(window.location.hash.slice(1));
  fb.linkKeys = fb.query.has('keys') ? fb.query.get('keys') : fragment.has('keys') ? fragment.get('keys') : null;
  fb.saidWanted = fb.query.get('said') === '1';
  // The embedding page's origin: the address's ?parent=, else the page
  // that opened this one; null when it is not known.
  fb.parentOrigin = (function () {
    const given = fb.query.get('parent') || document.referrer;
    if (!embedded || !given) return null;
    try {
      const origin = new URL(given).origin;
      return /^https?:/.test(origin) ? origin : null;
    } catch (e) {
      return null;
    }
  })();

  // This address without its key script.
  fb.addressWithoutKeys = function () {
    const url = new URL(window.location.href);
    url.searchParams.delete('keys');
    const rest = new URLSearchParams(url.hash.slice(1));
    rest.delete('keys');
    url.hash = rest.toString();
    return url.href.replace(/#$/, '');
  };

  // --- sound --------------------------------------------------------------
  // Made at a key press or touch, as browsers allow; resumed only when a tone
  // is about to sound, as asking on every key costs the key its time.
  let audio = null;           // the AudioContext, made at the first key press
  let oscillator = null;      // the tone that sounds
  let toneHertz = 0;
  fb.muted = false;

  fb.resumeAudio = function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      if (!audio && Context) audio = new Context();
    } catch (e) {
      audio = null;  // no sound here; the program goes on without
    }
  };

  function startTone(hertz) {
    fb.stopTone();
    toneHertz = hertz;
    if (fb.muted || !audio) return;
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

  fb.stopTone = function () {
    if (oscillator) { oscillator.stop(); oscillator.disconnect(); oscillator = null; }
  };

  fb.tone = function (hertz) {
    if (hertz > 0) {
      if (hertz !== toneHertz || !oscillator) startTone(hertz);
    } else {
      fb.stopTone();
      toneHertz = 0;
    }
  };

  // --- the picture --------------------------------------------------------
  // The frame's pixels in the program's memory, taken anew when that grows;
  // the canvas takes only the rectangle (x, y, w, h) that changed.
  let image = null;
  fb.present = function (pointer, width, height, x, y, w, h) {
    const heap = Module.HEAPU8.buffer;
    if (!image || image.data.buffer !== heap || image.data.byteOffset !== pointer) {
      image = new ImageData(new Uint8ClampedArray(heap, pointer, width * height * 4), width, height);
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    covers.loading.hidden = true;
  };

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
  fb.rescale = function () {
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
  };

  // Inside a frame, keys reach the page only while it has the focus.
  fb.showFocusHint = function () {
    covers.focus.hidden = !embedded || fb.ended || fb.failed || document.hasFocus();
  };
})();
