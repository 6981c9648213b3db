// The page's keys (after browser.js): the keyboard's keys mapped through the
// program's key table and queued for it, the keys pressed while it loads
// kept in order, a tap on the title screen, and the on-screen key pad with
// its names for the program's present wait; the language menu keeps its keys.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const body = fb.body;
  const canvas = fb.canvas;
  const keypad = fb.keypad;
  const kQueueCapacity = 64;
  const kKeyNameSize = 32;        // as browser.cpp
  const kRepeatDelay = 500, kRepeatInterval = 1000 / 30;  // a held pad button

  // A Chromebook's top row sends browser keys; while the program runs they
  // are the function keys in their places. Brightness and volume stay the
  // system's.
  const kTopRow = {
    BrowserBack: 'F1', BrowserForward: 'F2', BrowserRefresh: 'F3', ZoomToggle: 'F4',
    LaunchApplication1: 'F5', LaunchApp1: 'F5', ShowAllWindows: 'F5',
  };

  // The key pad's names: what each button does in each of the program's
  // waits (its trace's names) or practice's tasks (nameIt, makeIt), in all
  // of them ("all"), or just the key ("_").
  const kMove = { ArrowLeft: 'Move left', ArrowUp: 'Move up', ArrowDown: 'Move down', ArrowRight: 'Move right',
                  '+': 'Larger step', '-': 'Smaller step', F2: 'F2 Hidden edges', F3: 'F3 Bedding' };
  const kPadNames = {
    ArrowLeft: { _: 'Left', move: kMove.ArrowLeft, makeIt: kMove.ArrowLeft },
    ArrowUp: { _: 'Up', help: 'Up: the page before', dip: 'Dip smaller', move: kMove.ArrowUp, makeIt: kMove.ArrowUp },
    ArrowDown: { _: 'Down', help: 'Down: the next page', dip: 'Dip larger', move: kMove.ArrowDown,
                 makeIt: kMove.ArrowDown },
    ArrowRight: { _: 'Right', move: kMove.ArrowRight, makeIt: kMove.ArrowRight },
    Enter: { _: 'Enter', dip: 'Dip done', move: 'Name the fault', makeIt: 'Answer' },
    '+': { _: 'Plus', move: kMove['+'], makeIt: kMove['+'] },
    '-': { _: 'Minus', move: kMove['-'], makeIt: kMove['-'] },
    F1: { _: 'F1', all: 'F1 Help' },
    F2: { _: 'F2', move: kMove.F2, makeIt: kMove.F2 },
    F3: { _: 'F3', move: kMove.F3, makeIt: kMove.F3 },
    F4: { _: 'F4', move: 'F4 Set dip' },
    F5: { _: 'F5', dip: 'F5 Larger blocks' },
    F6: { _: 'F6', dip: 'F6 Smaller blocks' },
    F7: { _: 'F7', move: 'F7 Labels' },
    F8: { _: 'F8', move: 'F8 Describe' },
    F9: { _: 'F9', dip: 'F9 Views', move: 'F9 Views' },
    F10: { _: 'F10', all: 'F10 Quit', quit: 'F10' },
    PageUp: { _: 'Page Up', help: 'Page Up: the page before' },
    PageDown: { _: 'Page Down', help: 'Page Down: the next page' },
    Escape: { _: 'Esc', quit: 'Esc: go back', nameIt: 'Esc End practice', makeIt: 'Esc End practice' },
    y: { _: 'Y', quit: 'Y: quit' },
    n: { _: 'N', quit: 'N: go back' },
  };
  // Waits in which any key goes on.
  const kAnyKey = { title: 'start', report: 'close the report', description: 'close the description',
                    mark: 'go on', score: 'back to setting the dip' };
  // Waits in which the digit buttons answer (practice's set number and its questions).
  const kDigitWaits = { practiceSet: true, nameIt: true };
  // Waits in which the keys not named close what is open.
  const kOtherKeys = { help: 'close the help page' };

  const queue = [];           // key characters typed, not yet read
  const early = [];           // keys pressed before the program was ready: [key, code, flags]
  let wakeReader = null;      // settles the read that waits for a key
  let waitName = '';          // the program's present wait, when it says
  let practiceTask = 'nameIt';  // the kind of practice task its legend last named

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
    if (packed & (1 << 19)) fb.toggleFullscreen();
    if (length > 0 && !fb.ended && queue.length + length <= kQueueCapacity) {
      queue.push(packed & 0xFF);
      if (length > 1) queue.push((packed >> 8) & 0xFF);
      if (wakeReader) { const wake = wakeReader; wakeReader = null; wake(); }
    }
    return (packed & (1 << 18)) !== 0;
  }

  // The keys pressed before the program was ready, now that it is.
  fb.takeEarlyKeys = function () {
    for (const [key, code, flags] of early.splice(0)) takeKey(key, code, flags);
  };

  // The next key character for the program, waiting for one if need be.
  fb.readKey = function () {
    if (queue.length > 0) return Promise.resolve(queue.shift());
    body.dataset.state = 'waiting';
    return new Promise(function (resolve) {
      wakeReader = function () {
        body.dataset.state = 'running';
        resolve(queue.shift());
      };
    });
  };

  // Enter and Space on a control the keyboard went to work that control;
  // every control gives the focus back to the picture once it has acted.
  function isForAControl(e) {
    const target = e.target;
    if (!target || target === canvas) return false;
    if (target.id === 'link-out' || target.id === 'set-number') return !(e.key in kTopRow);
    const tag = target.tagName;
    if (tag === 'SELECT') return !(e.key in kTopRow);  // the language menu takes its own keys
    return (tag === 'BUTTON' || tag === 'INPUT' || tag === 'A') && (e.key === 'Enter' || e.key === ' ');
  }

  document.addEventListener('keydown', function (e) {
    if (fb.ended || fb.failed || isForAControl(e)) return;
    const flags = modifierFlags(e);
    const topRow = kTopRow[e.key] || kTopRow[e.code];
    const key = topRow && !(flags & ~1) ? topRow : e.key;
    const code = topRow && !(flags & ~1) ? topRow : e.code;
    fb.resumeAudio();
    if (fb.playingLink) {
      // Esc stops the link; the other keys wait for it to end.
      if (key === 'Escape') fb.stopLink();
      if (!e.ctrlKey && !e.metaKey && key !== 'Tab') e.preventDefault();
      return;
    }
    if (!fb.ready) {
      // Kept in order for the program; what it does not take it drops then.
      if (e.ctrlKey || e.metaKey || key === 'Tab') return;
      if (early.length < kQueueCapacity) early.push([key, code, flags]);
      e.preventDefault();
      return;
    }
    if (takeKey(key, code, flags)) {
      e.preventDefault();
      fb.clearMessage();
    }
  });

  // A tap or click on the title screen goes on as a key would.
  function onTitle() {
    return waitName === 'title' || (waitName === '' && fb.linkKeys === null && body.dataset.waits === '1');
  }
  canvas.addEventListener('pointerdown', function () { canvas.focus({ preventScroll: true }); fb.resumeAudio(); });
  canvas.addEventListener('click', function () {
    if (fb.ready && !fb.ended && body.dataset.state === 'waiting' && onTitle()) takeKey('Enter', 'Enter', 0);
  });

  // The key pad: a button sends its key when pressed, and again and again
  // while it is held (the keys marked data-repeat). A click that no pointer
  // made (the keyboard's Enter or Space on a focused button) sends it once.
  function padKey(button) {
    if (!fb.ready || fb.ended || fb.playingLink) return;
    fb.resumeAudio();
    takeKey(button.dataset.key, '', 0);
  }
  let repeatTimer = 0;
  fb.stopRepeat = function () { clearTimeout(repeatTimer); clearInterval(repeatTimer); repeatTimer = 0; };
  // A pointer's press on one button, then its click on another (the pad's
  // names change with the wait, and the buttons move): the click sends nothing.
  let pressedByPointer = false;
  for (const button of keypad.querySelectorAll('button[data-key]')) {
    button.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();  // keeps the focus on the picture
      pressedByPointer = true;
      fb.stopRepeat();
      padKey(button);
      if ('repeat' in button.dataset) {
        repeatTimer = setTimeout(function () {
          repeatTimer = setInterval(function () { padKey(button); }, kRepeatInterval);
        }, kRepeatDelay);
      }
      fb.giveFocusBack();
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, fb.stopRepeat);
    button.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    button.addEventListener('click', function () {
      if (!pressedByPointer) padKey(button);
      pressedByPointer = false;
      fb.giveFocusBack();
    });
  }
  keypad.addEventListener('keydown', function () { pressedByPointer = false; });  // a key's click is its own
  window.addEventListener('blur', fb.stopRepeat);

  // The pad's names for the program's present wait: each button shows
  // what it does, and the digits show only while a question waits.
  function nameThePad() {
    const mode = waitName === 'question' ? practiceTask : waitName;
    const anyKey = kAnyKey[mode];
    const other = kOtherKeys[mode];
    for (const button of keypad.querySelectorAll('button[data-key]')) {
      const names = kPadNames[button.dataset.key] || { _: button.dataset.key.toUpperCase() };
      // Where any key goes on, Enter says so and the rest show their keys (F10 asks to quit at a mark).
      const key = button.dataset.key;
      const atAnyKey = key === 'Enter' ? names._ + ': ' + anyKey : mode === 'mark' && key === 'F10' ? names.all : names._;
      const name = anyKey ? atAnyKey : names[mode] || (other ? names._ + ': ' + other : names.all || names._);
      if (button.dataset.name !== name) {
        button.dataset.name = name;
        button.textContent = name;
        button.setAttribute('aria-label', name);
      }
      if (button.classList.contains('when-practice')) button.hidden = !kDigitWaits[mode];
    }
  }
  nameThePad();

  // The program's present wait (title, dip, move, quit, help, report, ...).
  fb.wait = function (name) {
    if (name === waitName) return;
    waitName = name;
    nameThePad();
  };

  // The legend the program last drew: a practice task's tells its kind.
  fb.padMode = function (legend) {
    if ((legend !== 'nameIt' && legend !== 'makeIt') || legend === practiceTask) return;
    practiceTask = legend;
    nameThePad();
  };
})();
